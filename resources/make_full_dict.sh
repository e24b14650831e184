#!/bin/sh
# Writes the words of $1 made only of the letters a to z to $2, one a line, CR line ends.
set -e
LC_ALL=C grep -E '^[a-z]+$' "$1" | tr '\n' '\r' > "$2.tmp"
mv "$2.tmp" "$2"
