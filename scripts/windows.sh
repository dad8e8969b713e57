#!/usr/bin/env bash
# Cross-builds the Windows programs with MinGW-w64, for x86_64 and for i686, and puts each set with
# the generated assets (from the native build) into a folder ready to be zipped:
#   <out>/dist/veldrun-win64/  and  <out>/dist/veldrun-win32/
# Usage: scripts/windows.sh NATIVE_BUILD_DIR OUT_DIR
set -euo pipefail

native=$(realpath "$1")
out=$(realpath -m "$2")
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
mkdir -p "$out"

for asset in bitmaps sounds maps; do
    if [ ! -d "$native/run/$asset" ]; then
        echo "windows.sh: $native/run/$asset is missing: build the native tree first" >&2
        exit 1
    fi
done

for arch in x86_64 i686; do
    build="$out/$arch"
    # Warnings are errors here: the Windows build must stay as clean as the native one.
    CXXFLAGS=-Werror cmake -S "$root" -B "$build" \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-$arch.cmake" -DCMAKE_BUILD_TYPE=Release \
        > "$out/$arch-configure.log" ||
        { cat "$out/$arch-configure.log" >&2; exit 1; }
    cmake --build "$build" -j"$jobs" --target veldrun veldrun-server

    case $arch in
        x86_64) dist="$out/dist/veldrun-win64" ;;
        i686) dist="$out/dist/veldrun-win32" ;;
    esac
    rm -rf "$dist"
    mkdir -p "$dist"
    cp "$build/bin/veldrun.exe" "$build/bin/veldrun-server.exe" "$dist/"
    cp -r "$native/run/bitmaps" "$native/run/sounds" "$native/run/maps" "$dist/"
    echo "windows.sh: $dist"
done
