#!/usr/bin/env bash
# Builds the benchmarks (RelWithDebInfo, in ./build-bench or $BENCH_BUILD_DIR, apart from the
# test build) and runs the set the README's figures table shows, at sizes that finish in a few
# minutes on two cores; then prints that table in Markdown: per bench its figure beside the
# reference it measured in the same run, how the two compare, and the command that gives it.
# Each bench's whole output is kept in <build>/bench-logs/; progress goes to stderr, the table
# to stdout.
#
#   scripts/bench.sh [--no-build] [bench_name ...]     (names: only those benches)
#
# JOBS sets the compile jobs (default: every core). The files the benches make go to TMPDIR,
# whose file system is the one measured. The LAN road's bench needs a network namespace of
# its own (unshare, as root or with user namespaces); without one its row says so.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}
jobs=${JOBS:-$(nproc)}

build_first=1
only=()
for arg in "$@"; do
    case $arg in
        --no-build) build_first=0 ;;
        -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) only+=("$arg") ;;
    esac
done

# The benches of the table and their sizes, in the order of the table. The LAN road's bench
# keeps its least roads, in fewer rounds than a long run. Beside the table stand the tools:
# bench_lanprofile (where a LAN record's time goes, for a profiler), bench_testindexes (weighs
# sets of indexes) and bench_import (the LAN road in the bench's own process, its two files
# measured minutes apart; bench_lanroad takes the road in turns with its references).
benches=(
    "bench_recordparser"
    "bench_recordimport 1000"
    "bench_lanroad 500 5 100000"
    "bench_database 100000"
    "bench_search 100000"
    "bench_startup 100000"
    "bench_patientlist 1000000"
    "bench_qc 20000"
    "bench_patientreport 300000 500 5000"
    "bench_backup 100000"
    "bench_lisstall 50"
)

wanted() {
    [ ${#only[@]} -eq 0 ] && return 0
    local name
    for name in "${only[@]}"; do
        [ "$name" = "$1" ] && return 0
    done
    return 1
}

if [ "$build_first" -eq 1 ]; then
    # A bench's target builds what it starts too (the LAN road's: the program and its driver).
    targets=()
    for entry in "${benches[@]}"; do
        name=${entry%% *}
        wanted "$name" && targets+=("$name")
    done
    if [ ${#targets[@]} -eq 0 ]; then
        echo "bench.sh: no bench of the table is named ${only[*]}" >&2
        exit 1
    fi
    start=$(date +%s)
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j "$jobs" --target "${targets[@]}" >&2
    echo "bench.sh: built in $(( $(date +%s) - start )) s" >&2
fi

logs=$build/bench-logs
mkdir -p "$logs"
# The command as the reader runs it from the top of the tree.
shown_bin=${build#"$root"/}/bench
[ "$shown_bin" = "$build/bench" ] || shown_bin=./$shown_bin

rows=()
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
started=$(date +%s)
for entry in "${benches[@]}"; do
    read -r name args <<<"$entry"
    wanted "$name" || continue
    log=$logs/$name.log
    command="$shown_bin/$name${args:+ $args}"
    echo "bench.sh: $name${args:+ $args} ..." >&2
    bench_start=$(date +%s)
    status=0
    # shellcheck disable=SC2086 # the sizes are words of their own
    (cd "$logs" && "$build/bench/$name" $args) >"$log" 2>&1 || status=$?
    seconds=$(( $(date +%s) - bench_start ))
    # A bench that misses its target still printed its figures (it exits 2); one that could
    # not run printed none.
    figure=$(grep -a -m1 $'^figure\t' "$log" || true)
    if [ -n "$figure" ]; then
        IFS=$'\t' read -r _ what value reference ratio <<<"$figure"
        rows+=("| \`$name\`: $what | $value | $reference | $ratio | \`$command\` |")
    else
        why=$(grep -a -v '^\s*$' "$log" | tail -n 1 | tr '|' '/' | cut -c1-160)
        rows+=("| \`$name\` | no figure (exit $status): ${why:-no output} | | | \`$command\` |")
    fi
    echo "bench.sh: $name done in $seconds s (exit $status), output in $log" >&2
done
elapsed=$(( $(date +%s) - started ))
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

echo "| bench | figure | same-run reference | ratio | command |"
echo "|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
echo
printf 'Run by `scripts/bench.sh` on %s: %d cores, %d min %02d s (the build not counted), ' \
    "$(date +%Y-%m-%d)" "$(nproc)" $((elapsed / 60)) $((elapsed % 60))
echo "load average ${load_before// /, } before and ${load_after// /, } after."
