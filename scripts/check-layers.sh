#!/usr/bin/env bash
# Keeps the source layers one-way. From the bottom up:
#   core/      foundation, protocol, param (the page kit), unit (the unit object)
#   pages/     the page families, built on core/
#   setup/     the steps that read pages to set a unit up (controller selection,
#              microprogram check, discovery, alert check, the API-function frame)
#   features/  the API functions by area, on top
# The Java bridge (bridge/) sits beside them and sees only the public headers
# (include/) and its own folder.
# Inside two layers the folders form a ladder too:
#   core/foundation/  below the rest of core/: it includes no other core/ folder
#   features/common/  the bases the areas share, below every area: it includes
#                     no area; an area may include another whose functions it is
#                     built on, but never so that the areas include each other
#                     in a cycle.
# A layer includes only layers below it. Prints every offending include as
# "file:line: include" with the rule it breaks and exits 1 when there is one;
# exits 0 otherwise. Checks the tree named as the argument (the project by
# default).
set -euo pipefail
if [ $# -gt 0 ]; then
    cd "$1"
else
    cd "$(dirname "$0")/.."
fi

include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]'
found=0

# Every include in folder $1 of a folder listed in $2 (blank-separated).
refuse() {
    local folder=$1 above=$2 pattern hit
    [ -d "$folder" ] && [ -n "$above" ] || return 0
    pattern=$(printf '%s/\\|' $above)
    pattern="${include_re}\\(${pattern%\\|}\\)"
    while IFS= read -r hit; do
        [ -n "$hit" ] || continue
        echo "layer violation: $hit (${folder}/ must not include ${above// //, }/)" >&2
        found=1
    done < <(grep -rn --include='*.h' --include='*.cpp' --include='*.c' -e "$pattern" "$folder" || true)
}

# The subfolders of $1 but $2.
others() {
    local parent=$1 except=$2 d
    for d in "$parent"/*/; do
        d=${d%/}
        [ -d "$d" ] && [ "$d" != "$except" ] && printf '%s ' "$d"
    done
}

# The layers and the folders each must not include.
refuse core "pages setup features"
refuse pages "setup features"
refuse setup "features"
refuse bridge "core pages setup features sim"
# The ladders inside core/ and features/.
[ -d core/foundation ] && refuse core/foundation "$(others core core/foundation)"
[ -d features/common ] && refuse features/common "$(others features features/common)"

# No cycle between the areas of features/: an include of area B from area A is
# refused when B, through its own includes, reaches A again.
if [ -d features ]; then
    cycles=$(grep -rn --include='*.h' --include='*.cpp' --include='*.c' \
                 -e "${include_re}features/[A-Za-z0-9_]*/" features 2>/dev/null |
             awk '
        {
            split($0, at, ":");
            file = at[1]; line = at[2];
            split(file, parts, "/"); from = parts[2];
            text = substr($0, length(file) + length(line) + 3);
            match(text, /features\/[A-Za-z0-9_]+\//);
            to = substr(text, RSTART + 9, RLENGTH - 10);
            if (from == to || from == "common" || to == "common") next;
            n++; hitFile[n] = file; hitLine[n] = line; hitText[n] = text;
            hitFrom[n] = from; hitTo[n] = to;
            if (!((from, to) in edge)) { edge[from, to] = 1; out[from] = out[from] " " to; }
            area[from] = 1; area[to] = 1;
        }
        # The path from a to b through the include edges, or "".
        function path(a, b,    queue, head, tail, seen, prev, cur, k, nb, list, p) {
            delete seen; delete prev;
            head = 1; tail = 1; queue[1] = a; seen[a] = 1;
            while (head <= tail) {
                cur = queue[head++];
                if (cur == b) {
                    p = b;
                    while (p != a) { p = prev[p]; list = p " -> " list; }
                    return list b;
                }
                k = split(out[cur], nb, " ");
                for (; k > 0; k--) {
                    if (nb[k] in seen) continue;
                    seen[nb[k]] = 1; prev[nb[k]] = cur; queue[++tail] = nb[k];
                }
            }
            return "";
        }
        END {
            for (i = 1; i <= n; i++) {
                back = path(hitTo[i], hitFrom[i]);
                if (back == "") continue;
                printf "layer violation: %s:%s:%s (features/%s/ and features/%s/ include each other: %s -> %s)\n",
                       hitFile[i], hitLine[i], hitText[i], hitFrom[i], hitTo[i], hitFrom[i], back;
            }
        }')
    if [ -n "$cycles" ]; then
        echo "$cycles" >&2
        found=1
    fi
fi

if [ "$found" -ne 0 ]; then
    echo "check-layers: a folder includes one above it, or feature areas include each other (see above)" >&2
    exit 1
fi
echo "check-layers: core < pages < setup < features, one way; core/foundation below core/, features/common below the areas, no cycle between areas; bridge/ on include/ only"
