#!/usr/bin/env bash
# Builds one fuzz target with clang and runs it for a short while from its seed corpus.
# Usage: tests/fuzz/run_fuzz.sh TARGET CORPUS [seconds] [extra libFuzzer flags...]
#   TARGET: hm_world_file_fuzz, hm_script_fuzz or hm_data_file_fuzz
#   CORPUS: the folder under tests/fuzz/corpus (world_file, script, data_file)
# A crash leaves its input in the build folder and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/../.."

target=${1:?usage: run_fuzz.sh TARGET CORPUS [seconds] [flags...]}
corpusName=${2:?usage: run_fuzz.sh TARGET CORPUS [seconds] [flags...]}
seconds=${3:-20}
shift 3 || shift $#
build=${HM_FUZZ_BUILD:-build/worldfile-fuzz}

CC=${CC:-clang-14} CXX=${CXX:-clang++-14} cmake -S . -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHM_FUZZ=ON -DHM_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target "$target"

corpus="$build/fuzz-corpus/$corpusName"
mkdir -p "$corpus" "$build/fuzz-artifacts/$corpusName"
"$build/tests/fuzz/$target" -max_total_time="$seconds" -max_len=8192 \
    -artifact_prefix="$build/fuzz-artifacts/$corpusName/" "$@" "$corpus" \
    "tests/fuzz/corpus/$corpusName"
