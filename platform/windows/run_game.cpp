#include "platform/windows/run_game.h"

#include "platform/windows/win32.h"

#include <mmsystem.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/entry.h"
#include "platform/windows/wide_text.h"

namespace {

// The command line as the system keeps it, in UTF-16, as UTF-8 arguments: the C library's
// own arguments lose every character outside the system's code page. An argument that is
// no valid UTF-16 stays empty, and so names no file.
std::vector<std::string> Arguments() {
    std::vector<std::string> arguments;
    int count = 0;
    if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i) arguments.push_back(Utf8(wide[i]));
        LocalFree(wide);
    }
    if (arguments.empty()) arguments.push_back("Corvelane");
    return arguments;
}

}  // namespace

int RunGameMain() {
    std::vector<std::string> arguments = Arguments();
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    timeBeginPeriod(1);
    const int status = GameMain(int(arguments.size()), argv.data());
    std::fflush(stdout);
    std::fflush(stderr);
    timeEndPeriod(1);
    return status;
}
