#!/bin/sh
# Compiles the umbrella header, and each public header on its own, as strict
# C99 and as C++17, with every warning an error.
#   header_test.sh INCLUDE_DIR C_COMPILER CXX_COMPILER
set -eu
include=$1
cc=$2
cxx=$3

fail=0
check() {
    header=$1
    src="#include <brelmox/$header>
int brelmox_header_check;"
    if ! printf '%s\n' "$src" | "$cc" -std=c99 -Wall -Wextra -Werror -pedantic -fsyntax-only \
            -I "$include" -x c -; then
        echo "FAILED as C: brelmox/$header"
        fail=1
    fi
    if ! printf '%s\n' "$src" | "$cxx" -std=c++17 -Wall -Wextra -Werror -pedantic -fsyntax-only \
            -I "$include" -x c++ -; then
        echo "FAILED as C++: brelmox/$header"
        fail=1
    fi
}

check brelmox.h
for h in "$include"/brelmox/*.h; do
    check "$(basename "$h")"
done

# Every public header is reached through the umbrella header.
for h in "$include"/brelmox/*.h; do
    name=$(basename "$h")
    [ "$name" = brelmox.h ] && continue
    grep -q "#include \"brelmox/$name\"" "$include/brelmox/brelmox.h" || {
        echo "not included by brelmox.h: brelmox/$name"
        fail=1
    }
done
[ "$fail" = 0 ] && echo "ok"
exit "$fail"
