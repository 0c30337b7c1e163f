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
# The helpers and converters are exported with C linkage under their names, and the
# unload hook that gives the kept buffers back; nothing else (no C++ symbol) is.
helpers="find_class throw_new classNotFoundThrow errorThrow jni_new_object new_object_array jni_get_int
jni_set_int jni_get_double_from_short jni_set_short_from_double jni_get_object jni_set_object jni_set_string
jni_get_string jni_jstring_to_char_array jni_set_string_unicode jni_set_str_array jni_get_str_array
jni_get_int_array jni_get_int_2array jni_get_int_3array jni_set_int_array jni_create_int_array_from_char
jni_char_array_from_int_array jni_get_byte_array jni_set_byte_array jni_get_byte_2array
make_QVSessionInfo make_java_QVSessionInfo JNI_OnUnload"
symbols=$(nm -D --defined-only "$lib" | awk '$2 ~ /^[TDBWV]$/ {print $3}')
for h in $helpers; do
    # A here-string, not a pipe: grep -q stops reading early, and under pipefail
    # the writer's broken pipe would fail the check.
    grep -qx "$h" <<<"$symbols" || { echo "not exported: $h"; exit 1; }
done
other=$(printf '%s\n' "$symbols" | grep -v "^$prefix" | grep -v '^make_' |
    grep -vxF -f <(printf '%s\n' $helpers) | grep -v '^_init$\|^_fini$' || true)
[ -z "$other" ] || { echo "exported beyond the natives, helpers and converters:"; echo "$other"; exit 1; }
echo "$(printf '%s\n' "$declared" | sed '/^$/d' | wc -l) natives bound"
