#!/bin/sh
# Runs a Windows program under wine and passes on its output and its exit
# status. usage: run_under_wine.sh WINE PROGRAM [ARGUMENT...]
#
# The first program of a wine session starts wine's own background processes
# (services.exe, winedevice.exe, ...), which inherit its standard output and
# error and can outlive it by minutes. Given the pipes of CTest, they keep a
# test that has ended waiting until the session ends; here they get files,
# which are passed on once the program has ended.
out=$(mktemp) || exit 1
err=$(mktemp) || { rm -f "$out"; exit 1; }
trap 'rm -f "$out" "$err"' EXIT
trap 'exit 130' INT TERM HUP
"$@" >"$out" 2>"$err"
status=$?
cat "$out"
cat "$err" >&2
if [ "$status" -ne 0 ] && [ ! -s "$out" ] && [ ! -s "$err" ]; then
  echo "run_under_wine.sh: $* ended with status $status, saying nothing" >&2
fi
exit "$status"
