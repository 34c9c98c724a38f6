#!/bin/sh
# Checks that a Windows program or DLL imports each named function by name from the named
# DLL, as its import table says:
#   imports.sh OBJDUMP FILE DLL:FUNCTION...
# Prints the imports that are missing and fails when any is.
set -eu
objdump=$1
file=$2
shift 2

# One "dll:function" line for each import by name, the DLL's name in lower case.
imports=$("$objdump" -p "$file" | awk '
  /^\tDLL Name: / { dll = tolower($3); next }
  /^$/ { dll = ""; next }
  dll != "" && $2 ~ /^[0-9]+$/ && NF == 3 { print dll ":" $3 }')

missing=0
for wanted in "$@"; do
  dll=$(echo "${wanted%%:*}" | tr 'A-Z' 'a-z')
  if ! echo "$imports" | grep -qx "$dll:${wanted#*:}"; then
    echo "$file does not import ${wanted#*:} from ${wanted%%:*}"
    missing=1
  fi
done
exit $missing
