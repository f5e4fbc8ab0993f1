#!/usr/bin/env bash
# One entry point for a fresh machine: installs what is missing, builds, then plays or tests.
#   ./setup.sh play   build the release game (only what it needs) and start it at the menu
#   ./setup.sh test   build the sanitized dev tree and run every test
#   ./setup.sh web    build the browser page into build/web and serve it on this machine
set -euo pipefail
cd "$(dirname "$0")"

BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libsqlite3-dev nlohmann-json3-dev libglm-dev
                zlib1g-dev libsdl2-dev libepoxy-dev libstb-dev fonts-dejavu-core libgtest-dev
                libgmock-dev libbenchmark-dev)
TEST_PACKAGES=(emscripten nodejs clang-14 libclang-rt-14-dev libgl1-mesa-dri libegl-mesa0)
# The browser build and its test: the toolchain, the page's compression script, chromium.
WEB_PACKAGES=(emscripten nodejs node-pako chromium python3)

install_missing() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 2)

# playwright-core, at the version the lock file names, for the browser test.
install_web_test_tools() {
    [ -f tests/web/node_modules/playwright-core/package.json ] && return 0
    # Some builds of nodejs bring npm themselves and conflict with Debian's package.
    command -v npm >/dev/null || install_missing npm
    npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
}

case "${1:-}" in
play)
    shift
    install_missing "${BUILD_PACKAGES[@]}"
    cmake --preset release >/dev/null
    # Only the game and the data it makes at build time; tests and benchmarks are not needed
    # to play. The compiler's output goes to a log, shown only when the build fails.
    mkdir -p build
    echo "Building the game (log: build/play-build.log)..."
    if ! cmake --build --preset release --parallel "$jobs" --target hollowmere hollowmere-sim \
        > build/play-build.log 2>&1; then
        tail -n 40 build/play-build.log
        echo "the build failed; the whole log is build/play-build.log" >&2
        exit 1
    fi
    if [ -x build/release/src/app/hollowmere ]; then
        exec build/release/src/app/hollowmere "$@"
    fi
    exec build/release/src/app/hollowmere-sim --seconds 5 --dump "$@"
    ;;
test)
    install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
    install_web_test_tools
    cmake --preset dev -DHM_WERROR=ON >/dev/null
    cmake --build --preset dev --parallel "$jobs"
    # The whole game for the browser (it also proves every source takes the web toolchain),
    # then played in headless chromium as a phone.
    tools/web_build.sh build/dev/generated
    node -e "globalThis.pako = require('/usr/share/nodejs/pako');
             require('./build/web/check/raw_deflate_check.js')"
    node tests/web/browser_test.mjs build/web
    # A short fuzzing run of the world-file reader; a crash fails the run and keeps its input.
    mkdir -p build
    if ! tests/fuzz/run_world_file_fuzz.sh 15 > build/fuzz.log 2>&1; then
        tail -n 40 build/fuzz.log
        echo "world-file fuzzing found a fault (input kept under build/worldfile-fuzz)" >&2
        exit 1
    fi
    echo "world-file fuzzing: $(grep -c 'pulse\|NEW' build/fuzz.log) progress lines, no fault"
    # The script reader and the data-file readers the same way, each for a short run.
    for fuzz in "hm_script_fuzz script" "hm_data_file_fuzz data_file"; do
        set -- $fuzz
        if ! tests/fuzz/run_fuzz.sh "$1" "$2" 15 > "build/fuzz-$2.log" 2>&1; then
            tail -n 40 "build/fuzz-$2.log"
            echo "$2 fuzzing found a fault (input kept under build/worldfile-fuzz/fuzz-artifacts/$2)" >&2
            exit 1
        fi
        echo "$2 fuzzing: $(grep -c 'pulse\|NEW' "build/fuzz-$2.log") progress lines, no fault"
    done
    exec ctest --preset dev --parallel "$jobs"
    ;;
web)
    shift
    install_missing "${BUILD_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
    cmake --preset release >/dev/null
    # Only the generated pictures and sounds come from the desktop tree.
    cmake --build --preset release --parallel "$jobs" --target hm_generated_textures hm_generated_sounds
    tools/web_build.sh build/release/generated
    exec python3 tools/web_serve.py "$@"
    ;;
*)
    echo "usage: ./setup.sh play [game flags...] | ./setup.sh test | ./setup.sh web [port]" >&2
    exit 2
    ;;
esac
