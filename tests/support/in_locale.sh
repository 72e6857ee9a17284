#!/bin/sh
# Runs a command in a locale such as fr_FR.UTF-8, compiled for the run into a
# folder of its own, so that the system needs only the locale's sources (the
# locales package) and not the locale itself generated.
# usage: in_locale.sh LOCALE COMMAND [ARGUMENT...]
locale=$1
shift
folder=$(mktemp -d) || exit 1
trap 'rm -rf "$folder"' EXIT
# localedef warns, and says so in its status, about details of some sources.
localedef -i "${locale%%.*}" -f "${locale#*.}" "$folder/$locale" >"$folder/why" 2>&1
if [ ! -f "$folder/$locale/LC_CTYPE" ]; then
  echo "SKIPPED: the locale $locale cannot be compiled here: $(cat "$folder/why")"
  exit 0
fi
LOCPATH=$folder LC_ALL=$locale LANG=$locale LANGUAGE= "$@"
