#!/bin/sh
# Runs a command inside a pseudo-terminal, which gives wine a console, and
# passes on its output as plain text and its exit status.
# usage: in_pseudo_terminal.sh COMMAND [ARGUMENT...]   (no blanks in them)
log=$(mktemp) || exit 1
script -qec "$* >'$log' 2>&1" /dev/null >/dev/null
status=$?
cat "$log"
rm -f "$log"
exit "$status"
