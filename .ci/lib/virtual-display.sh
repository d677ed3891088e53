# Sourced by .ci/play-check (and by its test, tests/ci/virtual-display-test.sh, which puts a
# fake Xvfb first on PATH): the virtual display's start and the wait until it is ready.

# Running, not ended: an ended child stays a zombie until it is waited for, and kill -0 still
# finds a zombie.
alive() { local st; st=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null) && [ "${st%% *}" != Z ]; }

# start_display FOLDER: starts the display server in the background; its pid is in xvfb. It
# writes its display number to FOLDER/display once it takes clients, and what it prints to
# FOLDER/xvfb.txt.
# The display server picks a free display number itself (-displayfd): another server on this
# host, even one in another root whose lock files are not visible here, cannot collide with it.
start_display() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$1/display" 2>"$1/xvfb.txt" &
  xvfb=$!
}

# wait_for_display FOLDER: waits until the server started by start_display is ready, and sets
# display (":N"). On a loaded machine a server takes tens of seconds to start (16.5 s was seen
# on two busy cores at load 30), so the wait lasts as long as the server lives, up to
# DISPLAY_WAIT_SECONDS (default 180; a server that lives on without a display by then is hung).
# A server that ends, or one that hangs, fails the wait: it says which, and what the server
# printed.
wait_for_display() {
  local folder=$1 limit=${DISPLAY_WAIT_SECONDS:-180} start=$SECONDS
  while [ ! -s "$folder/display" ] && alive "$xvfb" && [ $((SECONDS - start)) -lt "$limit" ]; do
    sleep 0.1
  done
  # The number is written once the server is ready: a server that ended right after it still
  # printed it whole.
  if [ -s "$folder/display" ]; then
    display=":$(tr -dc 0-9 <"$folder/display")"
    return 0
  fi
  if alive "$xvfb"; then
    echo "play-check: the virtual display did not start within $limit s (the display server still runs)"
  else
    local rc=0
    wait "$xvfb" || rc=$?
    xvfb=""
    echo "play-check: the display server ended (exit $rc) after $((SECONDS - start)) s without a display"
  fi
  show_display_output "$folder"
  return 1
}

# What the display server printed, or that it printed nothing.
show_display_output() {
  if [ -s "$1/xvfb.txt" ]; then
    echo "play-check: what the display server printed:"
    tail -n 20 "$1/xvfb.txt" | sed 's/^/  | /'
  else
    echo "play-check: the display server printed nothing"
  fi
}
