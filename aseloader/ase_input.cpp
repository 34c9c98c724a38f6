#include "aseloader/ase_scanner.h"
#include "aseloader/loader_internal.h"

#include <climits>
#include <cstring>

#include "platform/files.h"

int ase_input_line = 0;
FILE* ase_input_file = nullptr;
const char* ase_input_memory = nullptr;
int ase_input_length = 0;
int ase_input_position = 0;

int ase_read_input(char* buf, int max_size)
{
    if (ase_input_file)
        return (int)fread(buf, 1, (size_t)max_size, ase_input_file);
    int left = ase_input_length - ase_input_position;
    int n = left < max_size ? left : max_size;
    if (n <= 0 || !ase_input_memory)
        return 0;
    memcpy(buf, ase_input_memory + ase_input_position, (size_t)n);
    ase_input_position += n;
    return n;
}

long long ase_input_left()
{
    long long left = ase_buffered_input();
    if (ase_input_file) {
        long long rest = FileBytesLeft(ase_input_file);
        return rest < 0 ? LLONG_MAX : left + rest;
    }
    return left + (ase_input_length > ase_input_position ? ase_input_length - ase_input_position : 0);
}

void ase_scanner_fatal(const char* message)
{
    // A damaged model is a failed load like any other, never the end of the game: the
    // message goes to the log and the load returns no scene. The next load starts with
    // the scanner's buffer emptied.
    ase_error("%s\n", message);
}
