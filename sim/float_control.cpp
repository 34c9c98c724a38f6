#include "sim/float_control.h"

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#else
#include <cfenv>
#endif

void ResetFloatControl() {
#if defined(__x86_64__) || defined(__i386__)
    // SSE: every exception masked, round to nearest, no flush-to-zero, no denormals-are-zero.
    _mm_setcsr(0x1F80);
    // x87: every exception masked, round to nearest, 64-bit precision.
    const unsigned short x87 = 0x037F;
    __asm__ volatile("fldcw %0" : : "m"(x87));
#else
    std::fesetenv(FE_DFL_ENV);
#endif
}
