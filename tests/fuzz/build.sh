#!/usr/bin/env bash
# Builds the libFuzzer targets with Debian's clang, under AddressSanitizer and UndefinedBehaviorSanitizer,
# into build-fuzz/ from the same CMake targets as the program (TAVELIN_LIBFUZZER), and runs one for long
# fuzzing. The test command replays every target's seed corpus itself; this script is for long runs.
#   bash tests/fuzz/build.sh                        build every target
#   bash tests/fuzz/build.sh 60                     build, then fuzz the property-list reader for 60 seconds
#   bash tests/fuzz/build.sh 600 document 3         build, then fuzz one target for 600 seconds with 3 jobs
#   bash tests/fuzz/build.sh build template         build one target only
# The targets are the fuzz_<name>.cpp files of this folder; a run reads the seeds of <name>_corpus and
# keeps what it finds in build-fuzz/<name>_corpus, and a crashing input as build-fuzz/<name>-crash-….
# CMAKE_BUILD_PARALLEL_LEVEL limits the build's jobs.
set -euo pipefail
cd "$(dirname "$0")/../.."

out=build-fuzz
targets=()
for source in tests/fuzz/fuzz_*.cpp; do
    name=${source#tests/fuzz/fuzz_}
    targets+=("${name%.cpp}")
done

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DTAVELIN_CORE_ONLY=ON -DTAVELIN_SANITIZE=ON -DTAVELIN_LIBFUZZER=ON \
    "${launcher[@]}" >/dev/null

if [ $# -ge 2 ]; then
    build=("fuzz_$2")
else
    build=("${targets[@]/#/fuzz_}")
fi
cmake --build "$out" --target "${build[@]}"

if [ $# -ge 1 ] && [ "$1" != build ]; then
    target=${2:-plist}
    jobs=${3:-1}
    case $target in
    plist | document | template | clue_files | preferences) dict=(-dict=tests/fuzz/plist.dict) ;;
    *) dict=() ;;
    esac
    mkdir -p "$out/${target}_corpus"
    # New inputs go to build-fuzz/; the seed corpora in the source tree are only read.
    # One job runs in the foreground and reports here; more write fuzz-<n>.log in the current folder.
    parallel=()
    [ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs")
    "$out/bin/fuzz_$target" -max_total_time="$1" "${parallel[@]}" "${dict[@]}" -max_len=8192 \
        -artifact_prefix="$out/$target-" "$out/${target}_corpus" "tests/fuzz/${target}_corpus"
fi
