#!/usr/bin/env bash
# What this machine can run, found by trying rather than guessed from its
# architecture's name. Sourced by the other scripts; each probe prints one
# line of its own words and answers with its exit status.
#
#   probe_x86_64   can the kernel run 64-bit x86 programs?
#   probe_i386     can it run 32-bit x86 programs?
#   probe_wine64   do the 64-bit Windows programs run under Wine here?
#   probe_wine32   do the 32-bit ones?
#   pick_build     win32 where it runs, else win64 (prints the reason to stderr)
#   probe_web      can the page be built to WebAssembly and tested in chromium?
#
# MX_NO_WIN32=1, MX_NO_WIN64=1 or MX_NO_WEB=1 makes the matching probe answer
# no, so that the skipping paths can be tried on any machine.

# Wine's two loaders, WINE32_LOADER and WINE64_LOADER, and why the scripts
# call them by name.
. "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh"

# Runs a minimal static ELF program of the given class, written here byte by
# byte: it only calls exit(0). Whether the kernel starts it is the answer.
run_tiny_elf() {
    local class=$1 file
    file=$(mktemp "${TMPDIR:-/tmp}/mx-probe.XXXXXX")
    if [ "$class" = i386 ]; then
        # ELF32 header, one PT_LOAD program header mapping just the code, then
        # mov eax,1 / xor ebx,ebx / int 0x80.
        printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00' >"$file"
        printf '\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00' >>"$file"
        printf '\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00' >>"$file"
        printf '\x00\x00\x00\x00\x01\x00\x00\x00\x54\x00\x00\x00\x54\x80\x04\x08' >>"$file"
        printf '\x54\x80\x04\x08\x09\x00\x00\x00\x09\x00\x00\x00\x05\x00\x00\x00' >>"$file"
        printf '\x01\x00\x00\x00\xb8\x01\x00\x00\x00\x31\xdb\xcd\x80' >>"$file"
    else
        # ELF64 header, one PT_LOAD program header, then
        # mov eax,60 / xor edi,edi / syscall.
        printf '\x7fELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00' >"$file"
        printf '\x02\x00\x3e\x00\x01\x00\x00\x00\x78\x00\x40\x00\x00\x00\x00\x00' >>"$file"
        printf '\x40\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00' >>"$file"
        printf '\x00\x00\x00\x00\x40\x00\x38\x00\x01\x00\x00\x00\x00\x00\x00\x00' >>"$file"
        printf '\x01\x00\x00\x00\x05\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00' >>"$file"
        printf '\x00\x00\x40\x00\x00\x00\x00\x00\x00\x00\x40\x00\x00\x00\x00\x00' >>"$file"
        printf '\x81\x00\x00\x00\x00\x00\x00\x00\x81\x00\x00\x00\x00\x00\x00\x00' >>"$file"
        printf '\x00\x10\x00\x00\x00\x00\x00\x00' >>"$file"
        printf '\xb8\x3c\x00\x00\x00\x31\xff\x0f\x05' >>"$file"
    fi
    chmod +x "$file"
    local words status=0
    words=$("$file" 2>&1) || status=$?
    rm -f "$file"
    if [ "$status" -ne 0 ]; then
        # The shell names the program, then gives the kernel's reason.
        words=${words##*"$file": }
        echo "${words:-exit status $status}"
        return 1
    fi
}

probe_x86_64() {
    local why
    if why=$(run_tiny_elf x86_64); then
        echo "64-bit x86 programs run here"
    else
        echo "64-bit x86 programs do not run here ($why)"
        return 1
    fi
}

probe_i386() {
    local why
    if why=$(run_tiny_elf i386); then
        echo "32-bit x86 programs run here"
    else
        echo "32-bit x86 programs do not run here ($why)"
        return 1
    fi
}

# Asks a Wine loader its version: that starts the loader itself.
probe_loader() {
    local loader=$1 package=$2 words
    if [ ! -x "$loader" ]; then
        echo "$loader is missing (Debian package $package)"
        return 1
    fi
    if ! words=$("$loader" --version 2>&1); then
        echo "$loader does not start: $(echo "$words" | tail -n 1)"
        return 1
    fi
    echo "$words runs here ($loader)"
}

probe_wine64() {
    if [ -n "${MX_NO_WIN64:-}" ]; then
        echo "MX_NO_WIN64 is set"
        return 1
    fi
    probe_x86_64 >/dev/null || { probe_x86_64; return 1; }
    probe_loader "$WINE64_LOADER" wine64
}

probe_wine32() {
    if [ -n "${MX_NO_WIN32:-}" ]; then
        echo "MX_NO_WIN32 is set"
        return 1
    fi
    probe_i386 >/dev/null || { probe_i386; return 1; }
    probe_loader "$WINE32_LOADER" wine32:i386
}

# The build to run here: the 32-bit program where it can run, else the
# 64-bit one. Prints the build's name, and why, on standard error.
pick_build() {
    local why why64
    if why=$(probe_wine32); then
        echo "Using the 32-bit MX.EXE: $why." >&2
        echo win32
    elif why64=$(probe_wine64); then
        echo "Using the 64-bit MX.EXE, as the 32-bit one cannot run here: $why." >&2
        echo win64
    else
        echo "Neither Windows build can run here: 32-bit: $why; 64-bit: $why64." >&2
        return 1
    fi
}

# Builds a tiny module with the core's needs (the C++ library's number
# reading and writing) for WebAssembly, runs it in Node as the page runs the
# core, then has chromium show a page headless.
probe_web() {
    if [ -n "${MX_NO_WEB:-}" ]; then
        echo "MX_NO_WEB is set"
        return 1
    fi
    local root dir words
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    for tool in clang++-22:clang-22 node:nodejs chromium:chromium; do
        if ! command -v "${tool%%:*}" >/dev/null; then
            echo "${tool%%:*} is missing (Debian package ${tool#*:})"
            return 1
        fi
    done
    if [ ! -d "$root/tests/web/node_modules/playwright-core" ]; then
        echo "playwright-core is not installed in tests/web (npm ci there)"
        return 1
    fi
    dir=$(mktemp -d "${TMPDIR:-/tmp}/mx-probe.XXXXXX")
    cat >"$dir/probe.cpp" <<'CODE'
#include <charconv>
extern "C" __attribute__((export_name("probe"))) int probe()
{
    char text[32];
    double value = 0;
    std::from_chars("2.5", "2.5" + 3, value);
    return static_cast<int>(std::to_chars(text, text + sizeof text, value * 2).ptr - text);
}
CODE
    if ! words=$(clang++-22 --target=wasm32-wasi -mexec-model=reactor -Wno-deprecated -O2 \
                 -o "$dir/probe.wasm" "$dir/probe.cpp" 2>&1); then
        rm -rf "$dir"
        echo "clang++-22 cannot build for wasm32-wasi: $(echo "$words" | grep -m1 error)"
        return 1
    fi
    if ! words=$(node -e 'const fs = require("fs");
        WebAssembly.instantiate(fs.readFileSync(process.argv[1]), {}).then(({ instance }) => {
            instance.exports._initialize();
            console.log(instance.exports.probe() === 1 ? "ok" : "wrong answer");
        });' "$dir/probe.wasm" 2>&1) || [ "$words" != ok ]; then
        rm -rf "$dir"
        echo "Node does not run the module: $(echo "$words" | tail -n 1)"
        return 1
    fi
    words=$(chromium --headless --no-sandbox --disable-gpu --no-first-run \
            --disable-background-networking --disable-component-update --disable-sync \
            --user-data-dir="$dir/profile" --dump-dom 'data:text/html,<p>page%20shown</p>' 2>&1)
    rm -rf "$dir"
    if ! grep -q 'page shown' <<<"$words"; then
        echo "chromium does not show a page headless: $(echo "$words" | grep -v 'unexpected operator' | tail -n 1)"
        return 1
    fi
    echo "clang++-22 builds for WebAssembly, $(node --version) runs it and $(chromium --version 2>/dev/null | head -n 1) shows pages"
}
