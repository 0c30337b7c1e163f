#!/bin/sh
# The layer check passes on the project and refuses, naming file and line, an
# include that breaks each ladder, planted into a temporary copy of the source
# folders (the project itself is never changed).
# Arguments: the project's source folder.
set -u
src=$1
script=$src/scripts/check-layers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A copy of the source layers in $work/tree.
mkdir "$work/tree"
for d in core pages setup features bridge; do
    [ -d "$src/$d" ] && cp -R "$src/$d" "$work/tree/$d"
done

# Puts back the file planted last.
fresh() {
    if [ -n "${planted:-}" ]; then
        cp "$work/saved" "$work/tree/$planted"
        planted=
    fi
}

# Runs the check on the copy: expects exit code $1 and, when given, an output
# line holding $2.
expect() {
    want=$1
    shift
    bash "$script" "$work/tree" >"$work/out" 2>&1
    got=$?
    if [ "$got" -ne "$want" ]; then
        fail "exit $got, expected $want"
        cat "$work/out"
        return
    fi
    if [ $# -gt 0 ] && ! grep -qF "$1" "$work/out"; then
        fail "no line with: $1"
        cat "$work/out"
    fi
}

# Appends line $2 to file $1 of the copy (kept to be put back by fresh);
# sets n to its line number.
plant() {
    cp "$work/tree/$1" "$work/saved"
    planted=$1
    printf '%s\n' "$2" >>"$work/tree/$1"
    n=$(wc -l <"$work/tree/$1" | tr -d ' ')
}

# The project as it stands passes.
bash "$script" "$src" >"$work/out" 2>&1 || { fail "the project does not pass"; cat "$work/out"; }

# The copy passes before anything is planted.
fresh
expect 0

# features/common including an area.
fresh
plant features/common/DriveGrid.h '#include "features/status/UnitInformationConverter.h"'
expect 1 "features/common/DriveGrid.h:$n:#include \"features/status/UnitInformationConverter.h\""

# Two areas including each other: host is below configfiles already.
fresh
plant features/host/HostFrame.h '#include "features/configfiles/FileFrame.h"'
expect 1 "features/host/HostFrame.h:$n:#include \"features/configfiles/FileFrame.h\" (features/host/ and features/configfiles/ include each other: host -> configfiles -> host)"

# The other include form, indented, is found as well: status includes host.
fresh
plant features/host/HostFrame.h '#  include <features/status/UnitInformationConverter.h>'
expect 1 "features/host/HostFrame.h:$n:#  include <features/status/UnitInformationConverter.h> (features/host/ and features/status/ include each other: host -> status -> host)"

# An include of one area from another that closes no cycle is accepted.
fresh
plant features/copy/PoolInformationConverter.h '#include "features/host/LuMapping.h"'
expect 0

# core/foundation including the rest of core/.
fresh
plant core/foundation/Bytes.h '#include "core/unit/Unit.h"'
expect 1 "core/foundation/Bytes.h:$n:#include \"core/unit/Unit.h\" (core/foundation/ must not include"

# A lower layer including a higher one.
fresh
plant setup/ApiFrame.h '#include "features/common/StatusFrame.h"'
expect 1 "setup/ApiFrame.h:$n:#include \"features/common/StatusFrame.h\" (setup/ must not include features/)"

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "check-layers: passes on the project, refuses every planted include"
