#!/usr/bin/env bash
# Keeps the source layers one-way. From the bottom up:
#   core/      foundation, protocol, param (the page kit), unit (the unit object)
#   pages/     the page families, built on core/
#   setup/     the steps that read pages to set a unit up (controller selection,
#              microprogram check, discovery, alert check, the API-function frame)
#   features/  the API functions by area, on top
# The Java bridge (bridge/) sits beside them and sees only the public headers
# (include/) and its own folder.
# A layer includes only layers below it. Prints every offending include as
# "file:line: include" and exits 1 when there is one; exits 0 otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."

# layer and the folders it must not include
rules=(
    "core:pages setup features"
    "pages:setup features"
    "setup:features"
    "bridge:core pages setup features sim"
)

found=0
for rule in "${rules[@]}"; do
    layer=${rule%%:*}
    above=${rule#*:}
    [ -d "$layer" ] || continue
    pattern=$(printf '%s/\\|' $above)
    pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]\\(${pattern%\\|}\\)"
    while IFS= read -r hit; do
        [ -n "$hit" ] || continue
        echo "layer violation: $hit (${layer}/ must not include ${above// //, }/)" >&2
        found=1
    done < <(grep -rn --include='*.h' --include='*.cpp' --include='*.c' -e "$pattern" "$layer" || true)
done

if [ "$found" -ne 0 ]; then
    echo "check-layers: a lower layer includes a higher one (see above)" >&2
    exit 1
fi
echo "check-layers: core < pages < setup < features, one way; bridge/ on include/ only"
