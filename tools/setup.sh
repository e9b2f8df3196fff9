#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build and the tests need and
# this machine lacks; given package names, whichever of those it lacks. Does
# nothing when everything is already there. Wine's 32-bit part is left out
# where the machine cannot run 32-bit x86 code. The browser tests' npm
# packages come from tests/web/package-lock.json.
#   setup.sh [PACKAGE...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/probe.sh"

packages=(cmake g++ make libgtest-dev libbenchmark-dev
          mingw-w64 g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
          wine wine64 fonts-wine xvfb x11-utils imagemagick zsh fish
          dpkg-dev file zip lintian openssl osslsigncode)
with_i386=
if [ $# -gt 0 ]; then
    packages=("$@")
elif probe_i386 >/dev/null; then
    with_i386=yes
    packages+=(wine32:i386)
fi

sudo_if_needed() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

updated=
install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing: ${missing[*]}"
    if [ -n "$with_i386" ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
        sudo_if_needed dpkg --add-architecture i386
    fi
    export DEBIAN_FRONTEND=noninteractive
    [ -n "$updated" ] || sudo_if_needed apt-get update -qq
    updated=yes
    sudo_if_needed apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

install_missing "${packages[@]}"
[ $# -gt 0 ] && exit 0

# The page: clang-22 and the WASI libraries build it, Debian's chromium and
# Node (with playwright-core and axe-core from npm) test it, Python serves it. Where they cannot
# be installed the web tests are skipped, with the probe's words.
web_packages=(clang-22 lld-22 libc++-22-dev-wasm32 libc++abi-22-dev-wasm32
              libclang-rt-22-dev-wasm32 wasi-libc chromium python3)
command -v node >/dev/null && command -v npm >/dev/null || web_packages+=(nodejs npm)
install_missing "${web_packages[@]}" \
    || echo "Could not install the page's tools; the web tests will be skipped."
web_tests="$root/tests/web"
if command -v npm >/dev/null &&
   [ ! "$web_tests/node_modules/.package-lock.json" -nt "$web_tests/package-lock.json" ]; then
    echo "Installing the browser tests' npm packages"
    (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error >/dev/null) \
        || echo "Could not install the browser tests' npm packages; the web tests will be skipped."
fi
