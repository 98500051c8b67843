#!/bin/sh
# A window without its font says so once and exits 1:
# missing_font_test.sh BRENKO SCRIPT WORKDIR
set -u
brenko=$1 script=$2 dir=$3
mkdir -p "$dir"
message=$(BRENKO_FONT=/nonexistent/font.ttf timeout 60 xvfb-run -a -f "$dir/missing_font.Xauthority" \
  "$brenko" play --script "$script" 2>&1)
status=$?
echo "$message"
[ "$status" -eq 1 ] || { echo "expected exit 1, got $status" >&2; exit 1; }
echo "$message" | grep -q "cannot open the font /nonexistent/font.ttf" || { echo "no font message" >&2; exit 1; }
