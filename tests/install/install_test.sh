#!/bin/sh
# Installs the build tree into a temporary prefix, then builds the C consumer
# against the installed files twice, through pkg-config and through a CMake
# project with find_package(brelmox), and runs both.
#   install_test.sh BUILD_DIR LIBDIR C_COMPILER SANITIZE_FLAGS CMAKE GENERATOR
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=$1
libdir=$2
cc=$3
san=$4
cmake=$5
generator=$6

work=$(mktemp -d "${TMPDIR:-/tmp}/brelmox-install-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
prefix=$work/prefix

step() { printf '== %s\n' "$*"; }

step "install into $prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
    cat "$work/install.log"
    exit 1
}
for f in include/brelmox/brelmox.h include/brelmox/api.h "$libdir/pkgconfig/brelmox.pc" \
         "$libdir/cmake/brelmox/brelmoxConfig.cmake" \
         "$libdir/cmake/brelmox/brelmoxConfigVersion.cmake"; do
    [ -f "$prefix/$f" ] || { echo "missing after install: $f"; exit 1; }
done
ls "$prefix/$libdir"/libbrelmox.so* >/dev/null

# A home directory with the marker file and one without.
mkdir -p "$work/home-with" "$work/home-without"
: >"$work/home-with/org.txt"

# Runs a consumer against the installed library in the three home states.
run_consumer() {
    exe=$1
    step "run $exe"
    LD_LIBRARY_PATH="$prefix/$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
    export LD_LIBRARY_PATH
    BRELMOX_HOME=$work/home-with "$exe" 0
    BRELMOX_HOME=$work/home-without "$exe" 271
    (unset BRELMOX_HOME; "$exe" 268)
}

step "build through pkg-config"
PKG_CONFIG_LIBDIR=$prefix/$libdir/pkgconfig
PKG_CONFIG_PATH=
export PKG_CONFIG_LIBDIR PKG_CONFIG_PATH
pcflags=$(pkg-config --cflags brelmox)
pclibs=$(pkg-config --libs brelmox)
echo "cflags: $pcflags"
echo "libs:   $pclibs"
# shellcheck disable=SC2086  # the flag lists are word lists
"$cc" -std=c99 -Wall -Wextra -Werror -pedantic $san $pcflags "$here/consumer.c" \
    -o "$work/consumer-pc" $pclibs
run_consumer "$work/consumer-pc"

step "build through find_package(brelmox)"
"$cmake" -S "$here/consumer" -B "$work/cmake-build" -G "$generator" \
    -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER="$cc" \
    -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$san" \
    -DCMAKE_EXE_LINKER_FLAGS="$san" >"$work/configure.log" 2>&1 || {
    cat "$work/configure.log"
    exit 1
}
"$cmake" --build "$work/cmake-build" >"$work/build.log" 2>&1 || {
    cat "$work/build.log"
    exit 1
}
run_consumer "$work/cmake-build/consumer"

step "ok"
