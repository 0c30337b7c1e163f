#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs brelmoxtest.LibraryTest against
# the installed libbrelmoxj.so and brelmoxj.jar (the library found beside it).
#   install-check.sh <build dir> <java> <brelmoxj-tests.jar> <arraysim>
set -euo pipefail
build=$1 java=$2 tests=$3 sim=$4
prefix=$(mktemp -d "${TMPDIR:-/tmp}/brelmoxj-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
lib=$(find "$prefix" -name libbrelmoxj.so -print -quit)
jar=$(find "$prefix" -name brelmoxj.jar -print -quit)
[ -n "$lib" ] || { echo "libbrelmoxj.so not installed"; exit 1; }
[ -n "$jar" ] || { echo "brelmoxj.jar not installed"; exit 1; }
[ -e "$(dirname "$lib")/libbrelmox.so" ] || { echo "libbrelmox.so not beside libbrelmoxj.so"; exit 1; }
echo "installed: ${lib#$prefix/} ${jar#$prefix/}"
"$java" -Xcheck:jni -cp "$jar:$tests" -Dbrelmoxj.lib="$lib" -Dbrelmox.arraysim="$sim" \
    brelmoxtest.Runner brelmoxtest.LibraryTest
