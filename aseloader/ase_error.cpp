#include "aseloader/ase_error.h"

#include "aseloader/ase_loader.h"
#include "aseloader/ase_scanner.h"

#include <cerrno>
#include <csetjmp>
#include <cstdarg>
#include <cstring>

#include "platform/files.h"

namespace {

FILE* ase_log = nullptr;
jmp_buf ase_error_jump;
// Why the last load returned no scene.
char ase_failure_text[320] = "";

} // namespace

void ase_open_log()
{
    if (ase_log)
        fclose(ase_log);
    ase_log = OpenFile("log.txt", "wt");
}

bool ase_run_guarded(void (*parse)())
{
    if (setjmp(ase_error_jump))
        return false;
    parse();
    return true;
}

void ase_error_at(const char* file, int line, const char* format, ...)
{
    char message[256];
    va_list args;
    va_start(args, format);
    vsnprintf(message, sizeof message, format, args);
    va_end(args);

    // Loads from a stream or memory have no log of their own until an error needs one.
    if (!ase_log)
        ase_open_log();
    FILE* out = ase_log ? ase_log : stderr;
    size_t length = strlen(message);
    // Every error is one whole line, even for messages without a line end.
    fprintf(out, "(%s:%i) input line %i: %s%s", file, line, ase_input_line, message,
            length > 0 && message[length - 1] == '\n' ? "" : "\n");
    fflush(out);
    // The input line counts every load's lines since the start: it stays in the log.
    if (length > 0 && message[length - 1] == '\n')
        message[--length] = '\0';
    snprintf(ase_failure_text, sizeof ase_failure_text, "damaged%s%s", length > 0 ? ": " : "", message);
    longjmp(ase_error_jump, 1);
}

void ase_scanner_fatal(const char* message)
{
    // A damaged model is a failed load like any other, never the end of the game: the
    // message goes to the log and the load returns no scene. The next load starts with
    // the scanner's buffer emptied.
    ase_error("%s\n", message);
}

void ase_cannot_open(int error)
{
    snprintf(ase_failure_text, sizeof ase_failure_text, "cannot be opened: %s", strerror(error));
}

const char* ase_failure() { return ase_failure_text; }
