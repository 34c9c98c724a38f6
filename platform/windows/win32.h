#pragma once

// The system's headers for the Windows platform files, included first in each of them.
// The whole build defines WINGDIAPI and APIENTRY, so that OpenGL's headers need not bring
// in the system's; these files do want them, with their own definitions.
#undef WINGDIAPI
#undef APIENTRY
#include <winsock2.h>
#include <windows.h>

// The system's headers turn these into their "A" functions; the platform's own functions
// of these names are meant wherever the platform's headers use them.
#undef PeekMessage
#undef DispatchMessage
#undef PostMessage
#undef CreateFont
#undef ReplaceFile
