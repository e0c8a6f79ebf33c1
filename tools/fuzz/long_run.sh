#!/usr/bin/env bash
# Long fuzz runs of the targets in tests/fuzz: each target for a given time (or number of inputs),
# starting from its committed corpus and what earlier runs found, then one summary line per target:
# inputs run, and whether anything was found (crash files land in the working folder of the run).
#   tools/fuzz/long_run.sh [--build DIR] [--seconds N | --runs N] [--jobs N] [TARGET...]
# Without targets, every target runs. With both --seconds and --runs, a run stops at whichever comes
# first. The fuzzers run under nice, at most --jobs (3) at a time: the machine is shared. The fuzzer
# is built by the dev build (target fuzz_build).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build/dev"
seconds=""
runs=""
jobs=3
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
fuzzer="$build/tests/fuzz/tumbleyard_fuzzer"
if [ ! -x "$fuzzer" ]; then
  echo "long_run: $fuzzer not built (cmake --build --preset dev --target fuzz_build)" >&2
  exit 1
fi
if [ ${#targets[@]} -eq 0 ]; then
  targets=(word_save_data json_text weapon_data formula_data templates base64 native_ad language_table png store_file)
fi
dict_of() {
  case "$1" in
    word_save_data) echo word_save_data.dict ;;
    png) echo png.dict ;;
    store_file) echo store_file.dict ;;
    base64 | native_ad) echo "" ;;
    *) echo json.dict ;;
  esac
}
out="$build/tests/fuzz/long"
mkdir -p "$out"
run_one() {
  local t="$1" dict limit
  dict="$(dict_of "$t")"
  limit=()
  [ -n "$seconds" ] && limit+=(-max_total_time="$seconds")
  [ -n "$runs" ] && limit+=(-runs="$runs")
  [ ${#limit[@]} -eq 0 ] && limit=(-max_total_time=600)
  mkdir -p "$out/$t/found" "$out/$t/crashes"
  (cd "$out/$t/crashes" &&
    TY_FUZZ_TARGET="$t" nice -n 10 "$fuzzer" "${limit[@]}" -max_len=8192 -rss_limit_mb=4096 -print_final_stats=1 \
      ${dict:+-dict="$root/tests/fuzz/$dict"} "$out/$t/found" "$root/tests/fuzz/corpus/$t" >"$out/$t/log" 2>&1) || true
  local inputs crashes secs
  inputs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$t/log" | grep -o '[0-9]*$' || echo '?')"
  crashes="$(find "$out/$t/crashes" -type f | wc -l)"
  secs="$(grep -o 'Done [0-9]* runs in [0-9]* second' "$out/$t/log" | grep -o 'in [0-9]*' | grep -o '[0-9]*' || echo '?')"
  echo "$t: ${inputs} inputs in ${secs} s, ${crashes} finding(s) (log: $out/$t/log)"
}
export -f run_one dict_of
export out fuzzer seconds runs root
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'
