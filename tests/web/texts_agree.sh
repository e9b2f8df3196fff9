#!/usr/bin/env bash
# The page's Convert texts of a Windows build, run under Wine, against the
# native build's, on every request of tests/web/face_texts.cpp: the same
# engine gives the same texts on every build (the Node tests hold the
# WebAssembly module and mensurix to the native ones).
#   texts_agree.sh NATIVE_FACE_TEXTS WINE_STATE WINDOWS_FACE_TEXTS
set -euo pipefail
native=$1 state=$2 windows=$3
if [ ! -x "$native" ]; then
    echo "texts_agree: $native is missing: build the native configuration first (tools/build.sh native)" >&2
    exit 1
fi
mine=$("$(dirname "$0")/../../tools/wine-run" "$state" "$windows" --all | tr -d '\r')
if ! diff <("$native" --all) <(printf '%s\n' "$mine") >&2; then
    echo "texts_agree: the Windows build's texts differ from the native build's (<: native, >: Windows)" >&2
    exit 1
fi
echo "texts_agree: $(printf '%s\n' "$mine" | wc -l) requests, the same texts"
