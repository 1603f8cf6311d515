# shellcheck shell=bash
# The viewer started on a private Xvfb and watched from outside: its window
# appears, one of the committed frames is on screen, and Esc ends it with
# status 0. Shared by scripts/check-deb (the installed package) and
# scripts/check-fresh-root (scripts/run-viewer in a fresh root).
# Needs Xvfb, xdotool and ImageMagick (import, compare, identify).

# shellcheck source=scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# Every caption starts with this; the window is found by it.
viewer_caption='DornavelVVA VelkantridVersion'

xvfb_pid=
viewer_pid=
viewer_log=

# Starts an Xvfb on a display number it picks itself (-displayfd: no guess
# that could collide with a server already there) and exports DISPLAY for it.
start_xvfb() {
  local fifo_dir display_number=''
  fifo_dir=$(mktemp -d)
  mkfifo "$fifo_dir/displayfd"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$fifo_dir/displayfd" >/dev/null 2>&1 &
  xvfb_pid=$!
  at_exit stop_xvfb
  read -r -t 10 display_number <"$fifo_dir/displayfd" || true
  rm -rf "$fifo_dir"
  [ -n "$display_number" ] || fail "Xvfb did not start"
  export DISPLAY=:$display_number
}

stop_xvfb() {
  [ -n "$xvfb_pid" ] || return 0
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
  return 0
}

# A display for the viewer, with the pointer parked off the picture: over
# it, the pointer sets the speed.
start_display() {
  start_xvfb
  xdotool mousemove 1200 1000
}

# start_viewer LOG COMMAND...: starts the viewer in the background; its output
# goes to LOG, or where this script's goes when LOG is empty.
start_viewer() {
  viewer_log=$1
  shift
  if [ -n "$viewer_log" ]; then
    "$@" >"$viewer_log" 2>&1 &
  else
    "$@" &
  fi
  viewer_pid=$!
  at_exit stop_viewer
}

stop_viewer() {
  [ -n "$viewer_pid" ] || return 0
  kill "$viewer_pid" 2>/dev/null || true
  viewer_pid=
  return 0
}

# The end of the viewer's log, when it has one: why it failed.
show_viewer_log() {
  [ -z "$viewer_log" ] || tail -n 30 "$viewer_log" >&2
}

# wait_for_window SECONDS: prints the viewer's window once it is mapped;
# fails when the viewer ends first or SECONDS pass.
wait_for_window() {
  local seconds=$1 deadline window
  deadline=$((SECONDS + seconds))
  while :; do
    window=$(xdotool search --onlyvisible --name "^$viewer_caption" 2>/dev/null | head -n 1 || true)
    if [ -n "$window" ]; then
      echo "$window"
      return 0
    fi
    if ! kill -0 "$viewer_pid" 2>/dev/null; then
      show_viewer_log
      fail "the viewer ended before its window appeared"
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      show_viewer_log
      fail "no window after ${seconds}s"
    fi
    sleep 0.5
  done
}

# expect_frame_on_screen WINDOW FRAMES: a frame is on screen when the picture
# area matches one of the committed frames in the folder FRAMES (decoded here
# by ImageMagick, so a little decoder difference is allowed) and is not one
# flat colour. The window is 386 high: 382 of the picture's 384 rows show,
# below its 2-pixel edge. The frames are cut to those rows as they are read
# ("[512x382+0+0]").
expect_frame_on_screen() {
  local window=$1 frames=$2
  local scratch shot attempt frame distance spread='' nearest='' found=''
  scratch=$(mktemp -d)
  shot=$scratch/shot.ppm
  for ((attempt = 0; attempt < 10; attempt++)); do
    sleep 0.5
    import -window "$window" -crop 512x382+2+2 +repage "$shot" 2>/dev/null || continue
    spread=$(identify -colorspace Gray -format '%[fx:standard_deviation]' "$shot")
    nearest=1
    for frame in "$frames"/*.jpg; do
      # RMSE prints "absolute (normalised)"; compare exits 1 when the images differ.
      distance=$(compare -metric RMSE "$shot" "${frame}[512x382+0+0]" null: 2>&1 |
        sed -n 's/.*(\(.*\))/\1/p' || true)
      [ -z "$distance" ] ||
        nearest=$(awk -v a="$distance" -v b="$nearest" 'BEGIN { print (a < b) ? a : b }')
    done
    if awk -v s="$spread" -v b="$nearest" 'BEGIN { exit !(s > 0.02 && b < 0.01) }'; then
      found=1
      break
    fi
  done
  rm -rf "$scratch"
  [ -n "$spread" ] || fail "no capture of window $window could be taken"
  [ -n "$found" ] ||
    fail "no frame on screen (picture spread $spread, nearest committed frame RMSE $nearest)"
  say "a frame is on screen: nearest committed frame RMSE $nearest of full scale, spread $spread"
}

# expect_esc_ends_viewer WINDOW SECONDS: Esc must end the viewer within
# SECONDS, with status 0.
expect_esc_ends_viewer() {
  local window=$1 seconds=$2 status=0
  xdotool windowfocus --sync "$window" key Escape
  timeout "$seconds" tail --pid="$viewer_pid" -f /dev/null || fail "Esc did not end the viewer"
  wait "$viewer_pid" || status=$?
  viewer_pid=
  if [ "$status" -ne 0 ]; then
    show_viewer_log
    fail "exit status $status after Esc"
  fi
  say "Esc ended the viewer with status 0"
}

# expect_frame_then_esc WINDOW FRAMES SECONDS: what a user sees first and
# does last: a frame shows, and Esc ends the viewer with status 0.
expect_frame_then_esc() {
  expect_frame_on_screen "$1" "$2"
  expect_esc_ends_viewer "$1" "$3"
}
