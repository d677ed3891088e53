#!/usr/bin/env bash
# The play check's wait for its virtual display (.ci/lib/virtual-display.sh), with a fake Xvfb
# first on PATH: a server that takes 20 s to start is waited for (a loaded machine starts the
# real one that slowly), one that ends says so with what it printed, and one that hangs is
# given up at the bound. The real play check is not run: it would install and build the game.
# Usage: virtual-display-test.sh SOURCE-TREE
set -euo pipefail
tree=$1
. "$tree/.ci/lib/virtual-display.sh"

work=$(mktemp -d)
xvfb=""
# Only the fake servers this test started, each by its pid.
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/bin"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# fake NAME BODY: the fake server for one case (the display's descriptor is 3, as -displayfd
# gives it). Each ends as one process (exec), so that stopping it leaves no child behind.
fake() {
  printf '#!/usr/bin/env bash\n%s\n' "$2" >"$work/bin/Xvfb"
  chmod +x "$work/bin/Xvfb"
  rm -f "$work"/display "$work"/xvfb.txt
  echo "== $1"
}

# waits CASE: runs start_display and wait_for_display as play-check does; the output in
# $work/said, the status in rc.
waits() {
  rc=0
  PATH="$work/bin:$PATH" start_display "$work"
  wait_for_display "$work" >"$work/said" || rc=$?
  sed 's/^/  /' "$work/said"
}
says() { grep -qF -- "$1" "$work/said" || fail "$2: does not say '$1'"; }
stop_fake() {
  [ -n "$xvfb" ] || return 0
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=""
}

fake "a server that takes 20 s to start" 'sleep 20 && echo 42 >&3 && exec sleep 600'
waits
[ $rc -eq 0 ] || fail "slow server: the wait gave up"
[ "${display:-}" = ":42" ] || fail "slow server: display '${display:-}', not :42"
stop_fake

fake "a server that ends" 'sleep 1; echo "Fatal server error: no screens found" >&2; exit 7'
waits
[ $rc -ne 0 ] || fail "ended server: the wait passed"
says "the display server ended (exit 7)" "ended server"
says "Fatal server error: no screens found" "ended server"

fake "a server that hangs" 'exec sleep 600'
DISPLAY_WAIT_SECONDS=2 waits
[ $rc -ne 0 ] || fail "hung server: the wait passed"
says "did not start within 2 s (the display server still runs)" "hung server"
says "the display server printed nothing" "hung server"
stop_fake

[ $failures -eq 0 ] && echo "virtual display wait: every case passed"
exit $((failures > 0))
