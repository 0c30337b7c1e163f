#!/usr/bin/env bash
# Checks that the natives of DiskArrayUtilityJNI and the exported JNI functions of
# libbrelmoxj.so are the same set: each native is found under its JNI name, and the
# library exports no native that the class does not declare.
#   check-bindings.sh <javap> <brelmoxj.jar> <libbrelmoxj.so>
set -euo pipefail
javap=$1 jar=$2 lib=$3
prefix=Java_plenvor_str_diskarray_DiskArrayUtilityJNI_
declared=$("$javap" -p -cp "$jar" plenvor.str.diskarray.DiskArrayUtilityJNI |
    sed -n 's/.* native .* \([A-Za-z0-9_]*\)(.*/\1/p' | sed 's/_/_1/g' | sed "s/^/$prefix/" | sort)
exported=$(nm -D --defined-only "$lib" | awk '{print $3}' | grep "^$prefix" | sort || true)
missing=$(comm -23 <(printf '%s\n' "$declared" | sed '/^$/d') <(printf '%s\n' "$exported" | sed '/^$/d'))
extra=$(comm -13 <(printf '%s\n' "$declared" | sed '/^$/d') <(printf '%s\n' "$exported" | sed '/^$/d'))
[ -z "$missing" ] || { echo "natives not exported:"; echo "$missing"; }
[ -z "$extra" ] || { echo "exported natives no method declares:"; echo "$extra"; }
[ -z "$missing$extra" ] || exit 1
if nm -D --defined-only "$lib" | awk '{print $3}' | grep -qx JNI_OnLoad; then
    echo "the library has a load hook (JNI_OnLoad)"
    exit 1
fi
echo "$(printf '%s\n' "$declared" | sed '/^$/d' | wc -l) natives bound"
