#!/usr/bin/env bash
# Runs check classes of the JVM tests against a brelmoxj.jar an application changed:
# the classes named after the check class removed, and those of tests/bridge/lacking/
# (classes lacking fields) compiled in place of the originals.
#   lacking-check.sh <jdk bin> <brelmoxj.jar> <tests.jar> <fake lib> <bridge lib> <check class> <class to remove>...
set -euo pipefail
bin=$1 jar=$2 tests=$3 fake=$4 lib=$5 check=$6
shift 6
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/brelmoxj-lacking.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/classes"
(cd "$work/classes" && "$bin/jar" xf "$jar")
"$bin/javac" --release 17 -nowarn -cp "$work/classes" -d "$work/classes" \
    $(find "$here/lacking" -name '*.java')
for cls in "$@"; do rm -f "$work/classes/plenvor/str/diskarray/$cls.class"; done
"$bin/jar" cf "$work/lacking.jar" -C "$work/classes" .
"$bin/java" -Xcheck:jni -cp "$work/lacking.jar:$tests" -Dbrelmox.fake="$fake" -Dbrelmoxj.lib="$lib" \
    brelmoxtest.Runner "$check"
