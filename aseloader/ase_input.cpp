/*
 * Feeds the scanner from the stream when one is set, otherwise copies bytes from the memory block
 * and advances its position; a null block or nothing left returns 0, which is end of input.
 */
#include "aseloader/ase_scanner.h"

#include <cstring>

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
