#!/bin/sh
# Plays SCRIPT in a window under Xvfb and checks that it ends well and
# leaves its picture: play_script_test.sh BRENKO SCRIPT WORKDIR
set -eu
brenko=$1 script=$2 dir=$3
mkdir -p "$dir" && cd "$dir"
rm -f play_in_window.png
timeout 120 xvfb-run -a -f "$dir/play_script.Xauthority" -s "-screen 0 1280x720x24" "$brenko" play --script "$script"
if [ ! -s play_in_window.png ]; then
  echo "play --script left no play_in_window.png in $dir" >&2
  exit 1
fi
