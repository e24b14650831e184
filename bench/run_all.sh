#!/bin/bash
# Runs every benchmark of a build once, each under an X server of its own (xvfb-run -a), and prints each
# one's exit status and time; exits 1 when one of them did not exit 0. Run it under `taskset -c` on two
# otherwise idle cores: bench/run_all.sh [build folder, "build" when none is given]. Each benchmark's output
# goes to <name>.log in the folder TAVELIN_BENCH_LOGS names, or in a new temporary folder.
set -u
build=${1:-build}
logs=${TAVELIN_BENCH_LOGS:-$(mktemp -d)}
mkdir -p "$logs"
status=0
for bench in "$build"/bin/bench_*; do
    name=$(basename "$bench")
    # The plain window is a floor that other benchmarks start.
    [ "$name" = bench_plain_window ] && continue
    start=$(date +%s)
    xvfb-run -a "$bench" >"$logs/$name.log" 2>&1
    code=$?
    printf '%-28s exit %3d  %5d s\n' "$name" "$code" $(($(date +%s) - start))
    [ "$code" -eq 0 ] || status=1
done
echo "output in $logs"
exit $status
