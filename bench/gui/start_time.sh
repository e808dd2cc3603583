#!/usr/bin/env bash
# The application's start measured as a user sees it: from the command to the
# main window mapped on an Xvfb display, and the resident memory then. Runs
# the program RUNS times (default 10) and prints the median and the resident
# size, twice: a returning user's start (one scratch home, its settings
# written by a first run before the runs measured) and a first start (a new
# scratch home each run, so the settings are made from nothing). Needs Xvfb and xwininfo
# (x11-utils).
# Usage: bench/gui/start_time.sh PATH/TO/quandrel [RUNS]
set -euo pipefail
program=$(realpath "$1")
runs=${2:-10}
display=:93
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1

# Starts the program with the given home, returns the microseconds until its
# main window was mapped in $took and its resident size in $rss (kB).
start_once() {
  local home=$1
  local start shown pid
  start=$(date +%s%N)
  HOME=$home XDG_RUNTIME_DIR=$home DISPLAY=$display "$program" > /dev/null 2>&1 &
  pid=$!
  # The main window's title names the program; poll until it is mapped.
  until xwininfo -display "$display" -root -tree 2>/dev/null | grep -q '"Quandrel!'; do
    kill -0 "$pid" 2>/dev/null || { echo "the program ended before its window showed" >&2; exit 1; }
  done
  shown=$(date +%s%N)
  took=$(((shown - start) / 1000))
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

report() {
  local median
  median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
  echo "$1: start to main window shown, median $((median / 1000)) ms of $runs runs" \
    "(each: $(printf '%s ' "${times[@]}")us); resident then $((rss / 1024)) MB"
}

returning=$(mktemp -d)
start_once "$returning"
times=()
for ((run = 0; run < runs; run++)); do
  start_once "$returning"
  times+=("$took")
done
rm -rf "$returning"
report "returning user"

times=()
for ((run = 0; run < runs; run++)); do
  home=$(mktemp -d)
  start_once "$home"
  times+=("$took")
  rm -rf "$home"
done
report "first start"
