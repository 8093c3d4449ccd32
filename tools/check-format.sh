#!/bin/bash
# Fails when a C++ file of ours differs from what clang-format makes of it
# under .clang-format. Lists the files; run clang-format -i on them to fix.
# It uses the machine's clang-format and says which: Debian 12 has 14, Debian
# 13 has 19, and no version is in both. The two format our code alike as
# long as a lambda is not written inline between other arguments of a call
# (they wrap that differently): name it first. Both releases run this check.
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(clang-format --version | sed -n 's/.*clang-format version \([0-9.]*\).*/\1/p')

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
    echo "Not formatted as .clang-format says to clang-format $version (clang-format -i FILE...):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
fi
echo "check-format: ${#files[@]} files formatted as clang-format $version formats them"
