#!/usr/bin/env bash
# Makes the release in build/release: a zip of each Windows build's programs
# and read-me (mensurix-VERSION-win32.zip, -win64.zip), mensurix as a Debian
# package (mensurix_VERSION_ARCH.deb), the page (mensurix-VERSION-web.zip,
# where its toolchain can be installed), and SHA256SUMS of them all.
#
# Every archive is reproducible: the sources are built again, without the
# tests, in a copy elsewhere (build/release-check), and the two sets must
# agree byte for byte. Times inside the archives are the commit's (SOURCE_DATE_EPOCH). When
# MX_SIGN_CERT names a certificate (see tools/sign.sh), the Windows programs
# are then signed before they are zipped; signatures carry their own time,
# so the signed zips differ from run to run, and `osslsigncode
# remove-signature` gives back the reproducible programs.
#   release.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/probe.sh"
"$root/tools/setup.sh"

SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct)
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C
commit=$(git -C "$root" rev-parse --short HEAD)
if [ -n "$(git -C "$root" status --porcelain)" ]; then
    echo "release.sh: the work tree differs from commit $commit; this release is not of that commit"
fi

# The archives, in order; pack_NAME SOURCES OUT SIGN makes each from the
# sources in SOURCES into the folder OUT, its Windows programs signed when
# SIGN is yes. One more archive is one more name and function.
archives=(win32 win64 deb web)

# Zips a folder as itself: names in a fixed order, every time the
# commit's, no owners or other extra fields.
zip_folder() {
    local folder=$1 zip=$2
    find "$folder" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
    rm -f "$zip"
    (cd "$(dirname "$folder")" &&
        find "$(basename "$folder")" -type f | sort | zip -q -X -D -9 "$zip" -@)
}

# A Windows build's programs and read-me, as the build's install rules lay
# them out.
pack_windows() {
    local sources=$1 out=$2 sign=$3 build=$4
    local name stage
    "$sources/tools/build.sh" "$build" mx mensurix >/dev/null
    name=mensurix-$(cat "$sources/build/$build/version.txt")-$build
    stage="$out/stage/$name"
    rm -rf "$stage"
    cmake --install "$sources/build/$build" --prefix "$stage" >/dev/null
    if [ "$sign" = yes ]; then
        "$root/tools/sign.sh" "$stage/MX.EXE" "$stage/mensurix.exe"
    fi
    zip_folder "$stage" "$out/$name.zip"
}
pack_win32() { pack_windows "$@" win32; }
pack_win64() { pack_windows "$@" win64; }

# mensurix for Debian and Ubuntu, from the native build's install rules.
pack_deb() {
    local sources=$1 out=$2
    "$sources/tools/build.sh" native >/dev/null
    (cd "$sources/build/native" && cpack -G DEB -B "$out/stage" >/dev/null)
    mv "$out/stage/"*.deb "$out/"
}

# The page's folder, as any static server serves it.
pack_web() {
    local sources=$1 out=$2 name stage why
    if ! why=$(probe_web); then
        echo "release.sh: no web zip: $why"
        return
    fi
    "$sources/tools/build.sh" web >/dev/null
    name=mensurix-$(cat "$sources/build/web/version.txt")-web
    stage="$out/stage/$name"
    rm -rf "$stage"
    mkdir -p "$stage"
    cp "$sources/build/web/site/"* "$stage/"
    zip_folder "$stage" "$out/$name.zip"
}

# Makes every archive from SOURCES into OUT, and their SHA256SUMS.
release() {
    local sources=$1 out=$2 sign=$3
    rm -rf "$out"
    mkdir -p "$out"
    for archive in "${archives[@]}"; do
        "pack_$archive" "$sources" "$out" "$sign"
    done
    rm -rf "$out/stage"
    (cd "$out" && sha256sum -- * >SHA256SUMS)
}

out="$root/build/release"
check="$root/build/release-check"
echo "release.sh: building commit $commit twice (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH)"
release "$root" "$out" no
rm -rf "$check"
mkdir -p "$check/sources"
# The work tree's sources as they are, committed or not, and nothing else.
git -C "$root" ls-files -z --cached --others --exclude-standard | (cd "$root" && tar --null --ignore-failed-read -T - -cf -) | tar -xf - -C "$check/sources"
MX_TESTS=OFF release "$check/sources" "$check/out" no
if ! diff "$out/SHA256SUMS" "$check/out/SHA256SUMS"; then
    echo "release.sh: the two builds differ (<: $out, >: $check/out)" >&2
    exit 1
fi
echo "release.sh: both builds agree byte for byte"

# The package as Debian's own checker sees it; the tags it may show are
# explained in the README.
lintian --fail-on error,warning "$out"/*.deb

if [ -n "${MX_SIGN_CERT:-}" ]; then
    release "$root" "$out" yes
else
    echo "release.sh: unsigned: MX_SIGN_CERT names no certificate"
fi
cat "$out/SHA256SUMS"
