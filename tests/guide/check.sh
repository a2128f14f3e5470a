#!/usr/bin/env bash
# Checks the user's guide as it ships:  check.sh TQ.HTM HELP_TEXTS.H
# valid HTML (tidy, not a warning), one self-contained page (no scripts,
# nothing loaded from elsewhere), its language, title and character set
# declared, every help context the program asks for an anchor in it, and
# every link inside it leading somewhere.
set -uo pipefail
page=$1
texts=$2
source "$(dirname "${BASH_SOURCE[0]}")/../check.sh"

check "tidy finds nothing to say" "" "$(tidy -q -e -utf8 "$page" 2>&1)"
check "no script" 0 "$(grep -ci '<script' "$page")"
check "nothing loaded from elsewhere" 0 \
  "$(grep -Eci '<(link|img|iframe|object|embed)\b|@import|url\(|src="(https?:)?//' "$page")"
check "language" 1 "$(grep -c '<html lang="en">' "$page")"
check "character set" 1 "$(grep -c '<meta charset="utf-8">' "$page")"
check "title" 1 "$(grep -c "<title>TQ user's guide</title>" "$page")"
check "zooms with the window" 1 "$(grep -c '<meta name="viewport" content="width=device-width, initial-scale=1">' "$page")"

ids=$(grep -o ' id="[^"]*"' "$page" | sed 's/ id="\(.*\)"/\1/' | sort)
contexts="1001 1003 $(sed -n 's/^ *X(\([0-9]*\),.*/\1/p' "$texts" | tr '\n' ' ')"
missing=""
for context in $contexts; do
  grep -qx "$context" <<<"$ids" || missing+=" $context"
done
check "an anchor for every help context" "" "$missing"
check "contexts of the buttons, the menu and the controls" yes "$([ "$(wc -w <<<"$contexts")" -ge 27 ] && echo yes)"
broken=""
for target in $(grep -o 'href="#[^"]*"' "$page" | sed 's/href="#\(.*\)"/\1/' | sort -u); do
  grep -qx "$target" <<<"$ids" || broken+=" $target"
done
check "every link inside the page leads somewhere" "" "$broken"
check "no anchor twice" "" "$(uniq -d <<<"$ids" | tr '\n' ' ')"
finish_checks /dev/null
