#!/usr/bin/env bash
# Builds both Windows builds and packs each into a zip of its programs and a
# short read-me: build/release/mensurix-VERSION-win32.zip and -win64.zip;
# and the page's folder into mensurix-VERSION-web.zip.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
for build in win32 win64; do
    "$root/tools/build.sh" "$build" >/dev/null
    (cd "$root/build/$build" && cpack -B "$root/build/release" >/dev/null)
done
rm -rf "$root/build/release/_CPack_Packages"

# The page's files in name order, each with the same time (SOURCE_DATE_EPOCH
# where set) and mode, so that the same sources give the same zip.
if "$root/tools/build.sh" web >/dev/null; then
    version=$(sed -n 's/^#define MX_VERSION *"\(.*\)"/\1/p' "$root/resources/ids.h")
    python3 - "$root/build/web/site" "$root/build/release/mensurix-$version-web.zip" <<'PY'
import os, sys, time, zipfile
site, out = sys.argv[1:]
stamp = time.gmtime(max(int(os.environ.get('SOURCE_DATE_EPOCH', 315532800)), 315532800))[:6]
with zipfile.ZipFile(out, 'w') as archive:
    for name in sorted(os.listdir(site)):
        entry = zipfile.ZipInfo(f'mensurix-web/{name}', date_time=stamp)
        entry.external_attr = 0o644 << 16
        with open(os.path.join(site, name), 'rb') as f:
            archive.writestr(entry, f.read(), zipfile.ZIP_DEFLATED, 9)
PY
else
    echo "No web zip: the page does not build here."
fi
ls -l "$root/build/release/"*.zip
