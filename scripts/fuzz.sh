#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/ and runs each for FUZZ_SECONDS
# (default 60) on a copy of its seed corpus, so fuzz/corpus never grows. Any
# crash, leak, timeout or memory blow-up fails the run; what the fuzzer found
# is kept in build-fuzz/findings/. FUZZ_TARGETS picks targets by name.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
build=${FUZZ_BUILD:-build-fuzz}
read -r -a targets <<<"${FUZZ_TARGETS:-jpeg png tiff tga pcx webp gif bmp heic avif list ini save remote}"

ZORVIK_FUZZ=1 scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVIK_FUZZ=ON \
  -DZORVIK_WITH_QT=OFF -DZORVIK_WITH_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" -- $(printf 'fuzz_%s ' "${targets[@]}")

# The inputs the targets write go to memory, into a folder removed at the end.
work=$(mktemp -d /dev/shm/zorvik3-fuzz.XXXXXX 2>/dev/null || mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZORVIK_FUZZ_SCRATCH="$work"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The decodes run with a small budget of their own (kFuzzDecodeBudget), so
# the allocator is not capped; one that says no still gives null, not a
# crash, as on a machine short of memory.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}allocator_may_return_null=1
mkdir -p "$build/findings"

failed=()
for t in "${targets[@]}"; do
  corpus="$work/corpus-$t"
  mkdir -p "$corpus"
  cp fuzz/corpus/"$t"/* "$corpus"/
  log="$build/fuzz-$t.log"
  if "$build/bin/fuzz_$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$t-" "$corpus" >"$log" 2>&1; then
    runs=$(awk '/stat::number_of_executed_units/ {print $2}' "$log")
    printf 'fuzz_%-5s %10s executions in %s s\n' "$t" "$runs" "$seconds"
  else
    failed+=("$t")
    printf 'fuzz_%-5s FINDING (log: %s)\n' "$t" "$log"
    grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -n 5 || true
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Findings in: ${failed[*]}; the inputs are in $build/findings/"
  exit 1
fi
