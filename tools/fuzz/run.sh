#!/usr/bin/env bash
# Builds every libFuzzer target (tools/fuzz/fuzz_*.cpp) with clang into build/fuzz and runs each
# for a bounded time (QM_FUZZ_SECONDS, default 20) from its committed seed corpus
# tools/fuzz/corpus/<target>/. New inputs go to build/fuzz/corpus/<target>, never into the tree.
# Any crash, sanitizer report, leak or timeout fails the run; the input is kept in
# build/fuzz/artifacts/. Usage: tools/fuzz/run.sh [TARGET...]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build/fuzz"
seconds=${QM_FUZZ_SECONDS:-20}

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for src in "$root"/tools/fuzz/fuzz_*.cpp; do
    [ -e "$src" ] && targets+=("$(basename "$src" .cpp)")
  done
fi
[ ${#targets[@]} -gt 0 ] || { echo "fuzz: no targets"; exit 0; }

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
    -DQM_FUZZ=ON >/dev/null
fi
cmake --build "$build" --target "${targets[@]}"

mkdir -p "$build/artifacts"
failed=()
for t in "${targets[@]}"; do
  work="$build/corpus/$t"
  mkdir -p "$work"
  seeds="$root/tools/fuzz/corpus/$t"
  [ -d "$seeds" ] || seeds=""
  exe=$(find "$build" -name "$t" -type f -perm -u+x | head -n 1)
  echo "== fuzz $t (${seconds} s)"
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1 \
       "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
       -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" "$work" $seeds \
       >"$build/$t.log" 2>&1; then
    tail -n 40 "$build/$t.log"
    failed+=("$t")
  else
    grep -E '^stat::number_of_executed_units|^#[0-9]+ *DONE' "$build/$t.log" | tail -n 2 || true
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]} (inputs in $build/artifacts)" >&2
  exit 1
fi
echo "fuzz: no findings"
