#!/usr/bin/env bash
# Fresh machine to a running program: installs what is missing, builds and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${GLEBAR_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
exec "$build/bin/glebar" "$@"
