#!/bin/sh
# The C library's functions that the simulation library calls are the ones whose results
# are pinned on every system (game/sim_math's tests): the exact square root and remainder,
# rounding to an integer under the tick's rounding mode, and memory and string copies; the
# formatted print is the readable dump's. A new one fails here until its results are
# pinned too. The names are those the library's objects use and none of them defines;
# xxHash (the same on every system by design), the C++ library's (mangled) names and the
# compiler's run-time support are left out.
#   c_functions.sh NM LIBRARY
set -eu
nm=$1
library=$2
pinned="sqrt sqrtf fmod nearbyint memcpy memmove memset strlen snprintf __mingw_vsnprintf"
runtime="_GLOBAL_OFFSET_TABLE_ _Unwind_Resume __cxa_atexit __cxa_throw_bad_array_new_length __dso_handle
  __gxx_personality_v0 __gxx_personality_seh0 ___chkstk_ms atexit malloc free"

names=$("$nm" "$library") || { echo "$nm cannot read $library" >&2; exit 1; }
others=$(echo "$names" | awk -v allowed="$pinned $runtime" '
  BEGIN { n = split(allowed, a, /[ \n]+/); for (i = 1; i <= n; i++) ok[a[i]] = 1 }
  NF == 2 && $1 == "U" { used[$2] = 1; next }
  NF == 3 { defined[$3] = 1 }
  END { for (s in used) if (!(s in defined) && !(s in ok) && s !~ /^_Z/ && s !~ /^XXH/) print s }')
[ -n "$(echo "$names" | awk 'NF == 2 && $1 == "U"')" ] || { echo "no calls found in $library" >&2; exit 1; }
if [ -n "$others" ]; then
  echo "the simulation calls functions whose results are not pinned:" $others >&2
  exit 1
fi
echo "the simulation calls only the pinned C functions"
