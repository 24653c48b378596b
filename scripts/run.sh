#!/usr/bin/env bash
# Fresh machine to a running program: installs what is missing, builds, creates
# the default register database when there is none, and starts the program on
# it with the embedded engine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${GLEBAR_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
# The build speaks only when it fails: a current build starts the program in
# silence, a broken one shows its log and stops here.
if [ ! -x "$build/bin/glebar" ]; then
  echo "Building the program; the first build takes several minutes."
fi
build_log=$(mktemp)
if ! "$root/scripts/build.sh" >"$build_log" 2>&1; then
  cat "$build_log" >&2
  rm -f "$build_log"
  echo "The build failed; the program was not started." >&2
  exit 1
fi
rm -f "$build_log"

bin="$build/bin"
data_home=${XDG_DATA_HOME:-$HOME/.local/share}
db=${GLEBAR_DATABASE:-$data_home/Glebar/registru.fdb}
if [ ! -f "$db" ] && [[ "$db" == /* ]]; then
  mkdir -p "$(dirname "$db")"
  # The chapter structure the program knows ends with the forms of 2010-2014.
  # The seat of the town hall (GLEBAR_LOCALITATE, GLEBAR_JUDET) is its first
  # locality, so that positions can be entered at once.
  seat=(--localitate "${GLEBAR_LOCALITATE:-Localitatea de resedinta}")
  [ -n "${GLEBAR_JUDET:-}" ] && seat+=(--judet "$GLEBAR_JUDET")
  "$bin/glebar-createdb" "$db" "${GLEBAR_YEAR:-2014}" "${seat[@]}"
fi

# The program itself reads GLEBAR_DATABASE; nothing is written beside it, so
# users sharing one build each open their own database.
export GLEBAR_DATABASE="$db"
exec "$bin/glebar" "$@"
