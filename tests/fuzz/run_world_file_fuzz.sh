#!/usr/bin/env bash
# Builds the world file fuzz target with clang and runs it for a short while from the seed
# corpus. Usage: tests/fuzz/run_world_file_fuzz.sh [seconds] [extra libFuzzer flags...]
# A crash leaves its input in the build folder and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-20}
shift || true
build=${HM_FUZZ_BUILD:-build/worldfile-fuzz}

CC=${CC:-clang-14} CXX=${CXX:-clang++-14} cmake -S . -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHM_FUZZ=ON -DHM_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target hm_world_file_fuzz

corpus="$build/fuzz-corpus/world_file"
mkdir -p "$corpus" "$build/fuzz-artifacts"
"$build/tests/fuzz/hm_world_file_fuzz" -max_total_time="$seconds" -max_len=8192 \
    -artifact_prefix="$build/fuzz-artifacts/" "$@" "$corpus" tests/fuzz/corpus/world_file
