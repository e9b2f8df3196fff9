#!/usr/bin/env bash
# Sets up what is missing, builds the page and serves it on this machine
# only, at http://127.0.0.1:PORT/ (8000 unless given), until interrupted.
#   serve-web.sh [PORT]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
port=${1:-8000}
"$root/tools/setup.sh"
"$root/tools/build.sh" web >/dev/null
echo "Serving the page: open http://127.0.0.1:$port/ in a browser (Ctrl+C stops)."
exec python3 -m http.server --bind 127.0.0.1 --directory "$root/build/web/site" "$port"
