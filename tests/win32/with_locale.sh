#!/usr/bin/env bash
# Runs a command in a generated locale, which under Wine sets the system's
# code page: en_US 1252, ru_RU 1251, ja_JP 932.  The locales are made once
# into the build tree (only C locales come with the machine).
#   with_locale.sh LOCALE COMMAND...
set -euo pipefail
locale=$1
shift
locales="$(pwd)/locales"
if [ ! -d "$locales/$locale.UTF-8" ]; then
  mkdir -p "$locales"
  (
    flock 9
    [ -d "$locales/$locale.UTF-8" ] || localedef -i "$locale" -f UTF-8 "$locales/$locale.UTF-8"
  ) 9>"$locales.lock"
fi
LOCPATH="$locales" LC_ALL="$locale.UTF-8" exec "$@"
