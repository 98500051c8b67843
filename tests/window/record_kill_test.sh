#!/bin/sh
# The game killed with SIGKILL while it records: the recording replays up to
# the last frame it reached. record_kill_test.sh BRENKO WORKDIR
set -eu
brenko=$1 dir=$2
mkdir -p "$dir" && cd "$dir"
rm -f killed.scn killed.db brenko.pid
# Killed once it has counted some frames (a slow machine may take long to
# open the window), or after 40 s at most.
timeout 60 xvfb-run -a -f "$dir/record_killed.Xauthority" -s "-screen 0 1280x720x24" sh -c \
  "'$brenko' play --store killed.db --record killed.scn & echo \$! > brenko.pid
   for i in \$(seq 1 400); do grep -q '^frames [1-9]' killed.scn 2>/dev/null && break; sleep 0.1; done
   sleep 0.5; kill -9 \$(cat brenko.pid); wait" || true
head -n 1 killed.scn | grep -qx "seed 1" || { echo "killed.scn does not start with its seed" >&2; exit 1; }
grep -q "^frames [0-9]" killed.scn || { echo "killed.scn counts no frames" >&2; exit 1; }
"$brenko" run killed.scn
