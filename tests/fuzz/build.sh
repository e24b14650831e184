#!/usr/bin/env bash
# Builds the libFuzzer targets with Debian's clang, under AddressSanitizer and UndefinedBehaviorSanitizer,
# into build-fuzz/. Not part of the CMake build or of ctest.
#   bash tests/fuzz/build.sh                        build every target
#   bash tests/fuzz/build.sh 60                     build, then fuzz the property-list reader for 60 seconds
#   bash tests/fuzz/build.sh 600 document 3         build, then fuzz one target for 600 seconds with 3 jobs
#   bash tests/fuzz/build.sh build template         build one target only
# Targets: plist, document, template, word_list, clue_files, toolbar_file, apple_double.
set -euo pipefail
cd "$(dirname "$0")/../.."

out=build-fuzz
storage=(
    src/storage/XMLDictionary.cpp src/storage/XMLDictionaryExport.cpp src/storage/XmlTree.cpp
    src/storage/PlistFastReader.cpp src/storage/PlistValueText.cpp src/storage/PlistValue.cpp
    src/storage/PlistDict.cpp src/storage/PlistNumbers.cpp
    src/framework/SafeFile.cpp src/framework/MacFileCodes.cpp src/framework/BoundedFile.cpp
)
model=(src/model/*.cpp src/storage/CrosswordDocument.cpp src/framework/Picture.cpp src/framework/MacRomanText.cpp)
flags=(-std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
    -Wall -Wextra -Werror -Isrc -Itests/fuzz)

# build <target> <pkg-config modules> <sources...>
build() {
    local name=$1 modules=$2
    shift 2
    clang++ "${flags[@]}" $(pkg-config --cflags $modules) "tests/fuzz/fuzz_$name.cpp" "$@" \
        $(pkg-config --libs $modules) -o "$out/fuzz_$name"
}

targets=(plist document template word_list clue_files toolbar_file apple_double)
mkdir -p "$out"
for target in "${targets[@]}"; do mkdir -p "$out/${target}_corpus"; done

build_one() {
    case $1 in
    plist) build plist_reader Qt6Core "${storage[@]}" && mv "$out/fuzz_plist_reader" "$out/fuzz_plist" ;;
    document) build document "Qt6Core Qt6Gui" "${storage[@]}" "${model[@]}" ;;
    template) build template "Qt6Core Qt6Gui" "${storage[@]}" "${model[@]}" src/templates/TemplateFile.cpp \
        src/word_fill/ThemeFiles.cpp ;;
    word_list) build word_list "Qt6Core Qt6Gui" src/framework/BoundedFile.cpp src/framework/SafeFile.cpp \
        src/framework/MacRomanText.cpp src/dictionaries/WordListFile.cpp src/dictionaries/WordListStore.cpp \
        src/dictionaries/WordOrder.cpp src/word_fill/WordSearch.cpp src/word_fill/SearchPattern.cpp \
        src/word_fill/LineIndex.cpp src/framework/TextLines.cpp src/word_fill/ThemeFiles.cpp src/model/*.cpp \
        src/framework/Picture.cpp src/framework/MemoryPages.cpp ;;
    clue_files) build clue_files "Qt6Core Qt6Gui" "${storage[@]}" src/clue_library/ClueStore.cpp \
        src/clue_library/ClueLibrary.cpp src/clue_library/ClueRules.cpp ;;
    toolbar_file) build toolbar_file "Qt6Core Qt6Gui" src/platform/CFPreferences.cpp src/framework/BoundedFile.cpp \
        src/platform/CFStringRuntime.cpp src/platform/CFRuntime.cpp ;;
    apple_double) build apple_double Qt6Core src/platform/AppleDouble.cpp src/platform/FileManager.cpp \
        src/framework/BoundedFile.cpp src/framework/SafeFile.cpp ;;
    *) echo "unknown target $1" >&2; return 1 ;;
    esac
}

if [ $# -ge 2 ]; then
    build_one "$2"
else
    for target in "${targets[@]}"; do build_one "$target"; done
fi

if [ $# -ge 1 ] && [ "$1" != build ]; then
    target=${2:-plist}
    jobs=${3:-1}
    seeds=tests/fuzz/${target}_corpus
    [ "$target" = plist ] && seeds=tests/fuzz/corpus
    case $target in toolbar_file | apple_double | word_list) dict=() ;; *) dict=(-dict=tests/fuzz/plist.dict) ;; esac
    # New inputs go to build-fuzz/; the seed corpora in the source tree are only read.
    # One job runs in the foreground and reports here; more write fuzz-<n>.log in the current folder.
    parallel=()
    [ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs")
    "$out/fuzz_$target" -max_total_time="$1" "${parallel[@]}" "${dict[@]}" -max_len=8192 \
        -artifact_prefix="$out/$target-" "$out/${target}_corpus" "$seeds"
fi
