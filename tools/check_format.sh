#!/usr/bin/env bash
# Fails, naming each place, when a C++ source or header under src/, tests/ or bench/ is not formatted
# as the .clang-format at the root says. The formatting is that of Debian 12's clang-format 14; other
# versions format some constructs differently, so another version is refused.
set -euo pipefail
cd "$(dirname "$0")/.."

format=clang-format-14
command -v "$format" >/dev/null || format=clang-format
if ! command -v "$format" >/dev/null; then
    echo "check_format: clang-format is not installed (apt-get install clang-format)" >&2
    exit 1
fi
version=$("$format" --version)
if [[ "$version" != *"version 14."* ]]; then
    echo "check_format: $format is not version 14 ($version)" >&2
    exit 1
fi

mapfile -d '' files < <(find src tests bench -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if [ ${#files[@]} -eq 0 ]; then
    echo "check_format: no sources found under src, tests and bench" >&2
    exit 1
fi
"$format" --dry-run -Werror "${files[@]}"
echo "check_format: ${#files[@]} files formatted as .clang-format says"
