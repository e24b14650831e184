#!/usr/bin/env bash
# Builds the libFuzzer target of the property-list reader with Debian's clang, under AddressSanitizer and
# UndefinedBehaviorSanitizer, into build-fuzz/. Not part of the CMake build or of ctest.
#   bash tests/fuzz/build.sh            build only
#   bash tests/fuzz/build.sh 60         build, then fuzz for 60 seconds
set -euo pipefail
cd "$(dirname "$0")/../.."

out=build-fuzz
mkdir -p "$out/corpus"
sources=(
    tests/fuzz/fuzz_plist_reader.cpp
    src/storage/XMLDictionary.cpp src/storage/XMLDictionaryExport.cpp src/storage/XmlTree.cpp
    src/storage/PlistFastReader.cpp src/storage/PlistValueText.cpp src/storage/PlistValue.cpp
    src/storage/PlistDict.cpp src/storage/PlistNumbers.cpp
    src/framework/SafeFile.cpp src/framework/MacFileCodes.cpp
)
clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -Wall -Wextra -Werror -Isrc $(pkg-config --cflags Qt6Core) "${sources[@]}" $(pkg-config --libs Qt6Core) \
    -o "$out/fuzz_plist_reader"

if [ $# -ge 1 ]; then
    # New inputs go to build-fuzz/corpus; the seed corpus in the source tree is only read.
    "$out/fuzz_plist_reader" -max_total_time="$1" -dict=tests/fuzz/plist.dict -max_len=4096 \
        -artifact_prefix="$out/" "$out/corpus" tests/fuzz/corpus
fi
