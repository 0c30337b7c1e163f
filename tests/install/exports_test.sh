#!/bin/sh
# Lists the dynamic symbols that libbrelmox.so defines and fails on any that
# is not a QV_* function, a C entry point named in EXTRA, or one the toolchain
# adds. Nothing C++-mangled (_Z*) may be exported.
#   exports_test.sh LIBRARY NM EXTRA...
set -eu
lib=$1
nm=$2
shift 2
extra=" $* "

toolchain=" _init _fini __bss_start _edata _end __end__ __bss_start__ _bss_end__ __bss_end__
 __data_start data_start _IO_stdin_used __dso_handle "

symbols=$("$nm" -D --defined-only "$lib" | awk 'NF >= 3 { print $3 } NF == 2 { print $2 }')
bad=""
count=0
for s in $symbols; do
    base=${s%%@*}
    case "$base" in
        QV_*) count=$((count + 1)); continue ;;
    esac
    case "$extra$toolchain" in
        *" $base "*) continue ;;
    esac
    bad="$bad $s"
done
echo "QV_* symbols: $count"
if [ "$count" = 0 ]; then
    echo "no QV_* symbol exported"
    exit 1
fi
if [ -n "$bad" ]; then
    echo "unexpected exports:"
    for s in $bad; do echo "  $s"; done
    exit 1
fi
echo "ok"
