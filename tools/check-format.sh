#!/bin/bash
# Fails when a C++ file of ours differs from what clang-format makes of it
# under .clang-format. Lists the files; run clang-format -i on them to fix.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(find app bench data quiz tests tools ui -name '*.cpp' -o -name '*.h' | sort)
if [ ${#files[@]} -eq 0 ]; then
    echo "check-format: no sources found" >&2
    exit 1
fi
unformatted=()
for file in "${files[@]}"; do
    [ -f "$file" ] || continue
    clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ ${#unformatted[@]} -gt 0 ]; then
    echo "Not formatted as .clang-format says (clang-format -i FILE...):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
fi
echo "check-format: ${#files[@]} files formatted"
