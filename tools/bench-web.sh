#!/usr/bin/env bash
# The page's figures (tests/web/bench.mjs): its size gzipped, the time from
# navigation to its first answer against a blank page, and the time of one
# conversion as you type, in headless chromium. Run by tools/bench.sh.
#   bench-web.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/probe.sh"
if ! why=$(probe_web); then
    echo "Skipping the page's figures: $why"
    exit 0
fi
"$root/tools/build.sh" web >/dev/null
node "$root/tests/web/bench.mjs" "$root/build/web/site" "${1:-10}"
