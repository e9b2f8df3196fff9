#!/usr/bin/env bash
# The Debian package of mensurix, made by `cpack -G DEB` from the native
# build: it holds every file the install rules install (the program, its
# manual page, the bash, zsh and fish completions), and the program unpacked
# from it runs.
#   deb_test.sh NATIVE_BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

version=$(cat "$build/version.txt")
(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
debs=("$work/package/mensurix_${version}_"*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no mensurix_${version}_ARCH.deb"
dpkg-deb -x "${debs[0]}" "$work/root"

# Every file the install rules install, as the install manifest lists it.
DESTDIR="$work/installed" cmake --install "$build" --prefix /usr >/dev/null
mapfile -t installed <"$build/install_manifest.txt"
for file in "${installed[@]}"; do
    [ -f "$work/root$file" ] || fail "the package lacks $file"
done
echo "The package holds the ${#installed[@]} installed files."

mensurix="$work/root/usr/bin/mensurix"
[ "$("$mensurix" 12 inch to feet uk)" = 1 ] || fail "the unpacked mensurix does not convert"
[ "$("$mensurix" --version | head -n 1)" = "mensurix $version" ] || fail "the unpacked mensurix is not $version"
zcat "$work/root/usr/share/man/man1/mensurix.1.gz" | grep -q "^\.TH MENSURIX 1 .*\"Mensurix $version\"" \
    || fail "the manual page is missing or not of version $version"

# The completions, where each shell looks for them.
completions=(usr/share/bash-completion/completions/mensurix
             usr/share/zsh/vendor-completions/_mensurix
             usr/share/fish/vendor_completions.d/mensurix.fish)
for completion in "${completions[@]}"; do
    grep -q kilometre "$work/root/$completion" 2>/dev/null || fail "the package lacks /$completion"
    echo "Completion: /$completion"
done
echo "The unpacked mensurix $version converts; its manual page is there."
