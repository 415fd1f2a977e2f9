#!/usr/bin/env bash
# Runs each fuzz target for a set time over its seeds (built from the content and the tests'
# golden files, plus tests/fuzz/seeds) and its regression inputs (tests/fuzz/regressions).
#   run_fuzz.sh BUILD_DIR SECONDS TARGET...
# FUZZ_WORKERS=N (default 1) runs each target in libFuzzer's fork mode with N worker
# processes sharing one corpus; the executions printed are then the sum over the workers.
# A crash, a sanitizer report, a hang (one input over 10 s), a leak or running out of memory
# fails the run; the input that did it is kept as BUILD_DIR/fuzz-artifacts/<target>-* and
# belongs in tests/fuzz/regressions/<target>/ once the fault is fixed. Prints the executions
# per target.
set -euo pipefail
build=$1
seconds=$2
shift 2
root=$(cd "$(dirname "$0")/../.." && pwd)
seeds="$build/fuzz-seeds"
work="$build/fuzz-corpus"
artifacts="$build/fuzz-artifacts"
mkdir -p "$seeds" "$work" "$artifacts"

# A seed of one byte (printf escape) followed by a file's bytes.
prefixed() { { printf "$1"; cat "$2"; } > "$3"; }
hex_bytes() { xxd -r -p "$1"; }

make_seeds() {
  local t=$1 d="$seeds/$1"
  rm -rf "$d"
  mkdir -p "$d"
  [ -d "$root/tests/fuzz/seeds/$t" ] && cp "$root/tests/fuzz/seeds/$t/"* "$d/"
  case $t in
    map_layout) cp "$root"/content/layout_fixtures/*.json "$root"/content/layouts/*.json "$d/" ;;
    level_record) cp "$root/tests/gamecore/core/data/level_record.json" "$d/" ;;
    slot_text)
      local record="$root/tests/gamecore/core/data/level_record.json"
      prefixed '\x00' "$root/tests/gamecore/core/data/level_slot.txt" "$d/slot.bin"
      { printf '\x01'; gzip -c -n "$record" | base64 -w0; } > "$d/base64.bin"
      { printf '\x02'; gzip -c -n "$record"; } > "$d/gzip.bin"
      prefixed '\x03' "$record" "$d/json.bin"
      ;;
    progress_values)
      local data="$root/tests/gamecore/core/data"
      { printf '\x00'; hex_bytes "$data/nrbf_best_results.hex"; } > "$d/best.bin"
      { printf '\x01'; hex_bytes "$data/nrbf_string_list.hex"; } > "$d/strings.bin"
      { printf '\x02'; hex_bytes "$data/nrbf_int_list.hex"; } > "$d/ints.bin"
      ;;
    localization_xml) cp "$root"/content/localization/*.xml "$d/" ;;
    input_script) cp "$root"/tests/player/scripts/*.txt "$root/tests/player/sample_input.txt" "$d/" ;;
  esac
}

status=0
summary=()
workers=${FUZZ_WORKERS:-1}
mode=()
# Fork mode ignores hangs and running out of memory unless told otherwise: both stay faults.
[ "$workers" -gt 1 ] && mode=(-fork="$workers" -ignore_crashes=0 -ignore_timeouts=0 -ignore_ooms=0)
for t in "$@"; do
  exe="$build/tests/fuzz/fuzz_$t"
  make_seeds "$t"
  mkdir -p "$work/$t"
  dirs=("$work/$t" "$seeds/$t")
  [ -d "$root/tests/fuzz/regressions/$t" ] && dirs+=("$root/tests/fuzz/regressions/$t")
  log="$build/fuzz-$t.log"
  echo "== fuzz_$t for ${seconds} s, $workers worker(s)"
  if ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$exe" "${mode[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -print_final_stats=1 \
      -artifact_prefix="$artifacts/$t-" "${dirs[@]}" >"$log" 2>&1; then
    result=ok
  else
    result=FAILED
    status=1
    grep -E "ERROR|SUMMARY|fuzz:|Test unit written|timeout|leak" "$log" | head -20 || true
  fi
  if [ "$workers" -gt 1 ]; then
    runs=$(grep -oE '^#[0-9]+:' "$log" | tr -d '#:' | tail -1 || true)
  else
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1 || true)
  fi
  summary+=("fuzz_$t: ${runs:-?} executions in ${seconds} s, $result")
done
printf '%s\n' "${summary[@]}"
exit $status
