#!/usr/bin/env bash
# Builds the libFuzzer targets with Debian's clang, under AddressSanitizer and UndefinedBehaviorSanitizer,
# into build-fuzz/. Not part of the CMake build or of ctest.
#   bash tests/fuzz/build.sh                    build both targets
#   bash tests/fuzz/build.sh 60                 build, then fuzz the property-list reader for 60 seconds
#   bash tests/fuzz/build.sh 600 document 3     build, then fuzz documents for 600 seconds with 3 jobs
set -euo pipefail
cd "$(dirname "$0")/../.."

out=build-fuzz
mkdir -p "$out/corpus" "$out/document_corpus"
storage=(
    src/storage/XMLDictionary.cpp src/storage/XMLDictionaryExport.cpp src/storage/XmlTree.cpp
    src/storage/PlistFastReader.cpp src/storage/PlistValueText.cpp src/storage/PlistValue.cpp
    src/storage/PlistDict.cpp src/storage/PlistNumbers.cpp
    src/framework/SafeFile.cpp src/framework/MacFileCodes.cpp src/framework/BoundedFile.cpp
)
model=(src/model/*.cpp src/storage/CrosswordDocument.cpp src/framework/Picture.cpp src/framework/MacRomanText.cpp)
flags=(-std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
    -Wall -Wextra -Werror -Isrc)

clang++ "${flags[@]}" $(pkg-config --cflags Qt6Core) tests/fuzz/fuzz_plist_reader.cpp "${storage[@]}" \
    $(pkg-config --libs Qt6Core) -o "$out/fuzz_plist_reader"
clang++ "${flags[@]}" $(pkg-config --cflags Qt6Core Qt6Gui) tests/fuzz/fuzz_document.cpp "${storage[@]}" \
    "${model[@]}" $(pkg-config --libs Qt6Core Qt6Gui) -o "$out/fuzz_document"

if [ $# -ge 1 ]; then
    target=${2:-plist}
    jobs=${3:-1}
    # New inputs go to build-fuzz/; the seed corpora in the source tree are only read.
    if [ "$target" = document ]; then
        "$out/fuzz_document" -max_total_time="$1" -jobs="$jobs" -workers="$jobs" -dict=tests/fuzz/plist.dict \
            -max_len=8192 -artifact_prefix="$out/document-" "$out/document_corpus" tests/fuzz/document_corpus
    else
        "$out/fuzz_plist_reader" -max_total_time="$1" -jobs="$jobs" -workers="$jobs" -dict=tests/fuzz/plist.dict \
            -max_len=4096 -artifact_prefix="$out/" "$out/corpus" tests/fuzz/corpus
    fi
fi
