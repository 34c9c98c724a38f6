#pragma once

// Shared between the Windows window and OpenGL context files.

// Keeps "what (error N: the system's words)" for WindowSystemError, from GetLastError.
void RememberWindowSystemError(const char* what);
