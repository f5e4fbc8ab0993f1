#!/usr/bin/env bash
# Compiles the engine and the game code with the web toolchain (clang 14, libc++ 13), so code
# that the browser build cannot take is caught early. Sources that use SQLite, SDL or the desktop
# GL loader directly belong to the desktop platform layer and are left out; the rest of the
# renderer (mesher, model batches, text layout, pictures) is the browser build's too.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v em++ >/dev/null; then
    echo "web check: em++ not found (install the emscripten package)" >&2
    exit 1
fi
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

shim=build/web-include
mkdir -p "$shim"
ln -sfn /usr/include/nlohmann "$shim/nlohmann"
ln -sfn /usr/include/glm "$shim/glm"
# zlib headers for the world file's DEFLATE blocks; the web link takes zlib from -sUSE_ZLIB=1.
ln -sfn /usr/include/zlib.h "$shim/zlib.h"
ln -sfn /usr/include/zconf.h "$shim/zconf.h"
# The header-only stb parts the renderer's pictures and glyphs use.
ln -sfn /usr/include/stb "$shim/stb"

mapfile -t sources < <(find src -name '*.cpp' -not -path 'src/app/*' \
    | sort | xargs grep -L -E '#include <(sqlite3|SDL2?/|SDL|epoxy/)' || true)
[ ${#sources[@]} -eq 0 ] && { echo "web check: nothing to compile"; exit 0; }

printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -I{} \
    em++ -std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Werror \
         -Wno-deprecated-experimental-coroutine -Isrc -isystem "$shim" -isystem "$shim/stb" {}
echo "web check: ${#sources[@]} sources compile with em++"
