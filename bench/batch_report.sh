#!/usr/bin/env bash
# Times whole batch report runs (process start to exit) of the example
# project, `wkv5 example.kv5 /I`, against the least a process can do for the
# same job: `dd` reading a file of the report's size and writing it durably
# (conv=fsync, as the program syncs the report it writes). Both run in turns
# in one run of this script, so the machine's load falls on both alike.
# Prints the mean wall time per run of each and their ratio.
# Usage: bench/batch_report.sh [build folder] [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-200}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/data/example.kv5" "$build/data/kv5.err" "$work/"
cd "$work"
"$build/wkv5" example.kv5 /I >/dev/null 2>&1  # warm the caches
cp example.txt report_sized.txt
now() { date +%s%N; }
report=0 baseline=0
for ((i = 0; i < runs; i++)); do
  t0=$(now)
  "$build/wkv5" example.kv5 /I >/dev/null 2>&1
  t1=$(now)
  dd if=report_sized.txt of=copy.txt conv=fsync status=none
  t2=$(now)
  report=$((report + t1 - t0))
  baseline=$((baseline + t2 - t1))
done
echo "batch report run (wkv5 example.kv5 /I): $((report / runs / 1000)) µs mean over $runs runs"
echo "baseline (dd of $(stat -c %s report_sized.txt) bytes, conv=fsync): $((baseline / runs / 1000)) µs mean"
awk -v a="$report" -v b="$baseline" 'BEGIN { printf "ratio: %.2f\n", a / b }'
