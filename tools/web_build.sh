#!/usr/bin/env bash
# Builds the game for the browser into build/web/: hollowmere.js and .wasm, the packed data
# (records and generated pictures and sounds), the page and its scripts. Objects are kept under
# build/web/obj and rebuilt only when a source or a header it read changed (ninja and depfiles),
# so a second build after a small edit takes seconds.
#   tools/web_build.sh [GENERATED_DIR]   (default build/dev/generated, made by the dev build)
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v em++ >/dev/null; then
    echo "web build: em++ not found (install the emscripten package)" >&2
    exit 1
fi
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
generated=${1:-build/dev/generated}
if [ ! -f "$generated/Textures/Manifest.json" ]; then
    echo "web build: no generated assets in $generated (build the dev tree first)" >&2
    exit 1
fi
pako=/usr/share/nodejs/pako/dist/pako.es5.min.js
[ -f "$pako" ] || { echo "web build: $pako missing (install node-pako)" >&2; exit 1; }

out=build/web
shim=build/web-include
mkdir -p "$out/obj" "$out/obj-mt" "$shim"
ln -sfn /usr/include/nlohmann "$shim/nlohmann"
ln -sfn /usr/include/glm "$shim/glm"
ln -sfn /usr/include/stb "$shim/stb"

# The desktop platform layer (SDL, the desktop GL loader, SQLite, zlib) and the two desktop
# programs stay out; their browser counterparts are in src/platform/web and src/app/web_main.cpp.
mapfile -t sources < <(find src -name '*.cpp' \
    -not -name 'sim_main.cpp' -not -name 'client_main.cpp' -not -name 'driver_leak_suppressions.cpp' \
    -not -name 'sqlite_key_value_store.cpp' -not -name 'sdl_audio_backend.cpp' \
    -not -name 'render_window.cpp' -not -name 'raw_deflate.cpp' | sort)

abs=$(pwd)
{
    echo "builddir = $out"
    echo "cxxflags = -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -Wno-deprecated-experimental-coroutine -fexceptions -mtail-call -Isrc -isystem $shim -isystem $shim/stb -DHM_DATA_DIR=\\\"/data\\\" -DHM_GENERATED_DIR=\\\"/generated\\\""
    echo "rule cxx"
    echo "  command = em++ \$cxxflags -MD -MF \$out.d -c \$in -o \$out"
    echo "  depfile = \$out.d"
    echo "  deps = gcc"
    echo "  description = em++ \$in"
    echo "rule link"
    echo "  command = em++ -O2 -fexceptions -mtail-call \$in -o \$out -sWASM=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0 -sENVIRONMENT=web -lidbfs.js -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString"
    echo "  description = link \$out"
    echo "rule pack"
    echo "  command = python3 /usr/share/emscripten/tools/file_packager.py $out/hollowmere.data --preload $abs/data@/data $abs/$generated@/generated --js-output=\$out --no-node"
    echo "  description = pack the game's data"
    # Two builds of one set of sources: hollowmere.js without threads (any static server), and
    # hollowmere-mt.js whose chunk generation and meshing run on web workers over shared memory,
    # for a page served cross-origin isolated. The page picks one.
    echo "rule link_mt"
    echo "  command = em++ -O2 -fexceptions -mtail-call -pthread \$in -o \$out -sWASM=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0 -sENVIRONMENT=web,worker -lidbfs.js -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString -sPTHREAD_POOL_SIZE='Math.max(2,Math.min(navigator.hardwareConcurrency||2,8))' -sPTHREAD_POOL_SIZE_STRICT=2 --pre-js $pako -Wno-pthreads-mem-growth"
    echo "  description = link \$out"
    objects=()
    objects_mt=()
    for s in "${sources[@]}"; do
        o="$out/obj/${s%.cpp}.o"
        echo "build $o: cxx $s"
        objects+=("$o")
        o="$out/obj-mt/${s%.cpp}.o"
        echo "build $o: cxx $s"
        echo "  cxxflags = \$cxxflags -pthread"
        objects_mt+=("$o")
    done
    echo "build $out/hollowmere.js | $out/hollowmere.wasm: link ${objects[*]}"
    echo "build $out/hollowmere-mt.js | $out/hollowmere-mt.wasm $out/hollowmere-mt.worker.js: link_mt ${objects_mt[*]}"
    # The DEFLATE check runs under node, with the same script the page loads.
    echo "rule link_check"
    echo "  command = em++ -O2 -fexceptions \$in -o \$out -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sSINGLE_FILE=1"
    echo "  description = link \$out"
    echo "build $out/check/raw_deflate_check.o: cxx tests/web/raw_deflate_check.cpp"
    echo "build $out/check/raw_deflate_check.js: link_check $out/check/raw_deflate_check.o $out/obj/src/platform/voxel/world_file/detail/raw_deflate_web.o"
    # Ninja paths escape '$', ':' and blanks (the preset worlds' file names have blanks).
    echo "build $out/hollowmere-data.js | $out/hollowmere.data: pack $(find data "$generated" -type f | sort |
        sed -e 's/\$/$$/g' -e 's/:/$:/g' -e 's/ /$ /g' | tr '\n' ' ')"
} > "$out/build.ninja"

ninja -f "$out/build.ninja" -j "${HM_WEB_JOBS:-$(nproc)}"
cp src/app/web/index.html src/app/web/page.js "$out/"
cp "$pako" "$out/pako.es5.min.js"
echo "web build: $out/index.html ($(du -ch "$out"/hollowmere.wasm "$out"/hollowmere.data | tail -1 | cut -f1) of wasm and data)"
