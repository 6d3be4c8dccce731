#!/usr/bin/env bash
# Screenshots of Pelk's dialogs for the help book, taken from the real
# program under a virtual X server, so that they can be taken again whenever
# a dialog changes.
#
#   tools/help_shots.sh [BUILD [LANG [DISPLAY]]]
#
# BUILD is the build folder (default build), LANG "en" or "hu" (default en),
# DISPLAY a free X display number for the server (default 55). The pictures
# go to data/help/images/LANG/ as small palette PNGs; rebuild afterwards so
# that the help books take them up.
#
# The program runs from a copy of its folder with a home folder of its own:
# an observer KAN with her station and two scopes, a validation table of a
# dozen stars loaded through Tools > Validation table, and a night of
# estimates typed into the entry dialog. Nothing outside the temporary
# folder is touched, and the X server and the program are ended, by their
# process ids, however the script ends.
set -euo pipefail

export LANG=C.UTF-8 LC_ALL=C.UTF-8 GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 GTK_THEME=Adwaita
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)
lang=${2:-en}
display=${3:-55}
out=$source_dir/data/help/images/$lang
case $lang in
  en) lng=$source_dir/data/english.lng ;;
  hu) lng=$source_dir/data/magyar.lng ;;
  *) echo "language: en or hu" >&2; exit 2 ;;
esac
for tool in Xvfb xdotool import convert; do
  command -v $tool >/dev/null || { echo "$tool is missing (tools/setup.sh installs it)" >&2; exit 1; }
done

work=$(mktemp -d /tmp/pelk-shots-XXXXXX)
xvfb_pid=""
pelk_pid=""
stop() {
  local pid=$1
  [ -n "$pid" ] || return 0
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  fi
  wait "$pid" 2>/dev/null || true
}
cleanup() {
  stop "$pelk_pid"
  stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/pelk.log" ] && grep -v dconf "$work/pelk.log" >&2
  import -display ":$display" -window root "$work/failure.png" 2>/dev/null &&
    cp "$work/failure.png" /tmp/pelk-shots-failure.png && echo "screen: /tmp/pelk-shots-failure.png" >&2
  exit 1
}

# A text of the program's language, without its "&", as a window-name regex.
text() {  # id
  local t
  t=$(grep -m1 "^{$1," "$lng" | sed -e 's/^{[0-9]*, *"//' -e 's/"},* *$//')
  [ -n "$t" ] || t=$(grep -m1 "^{$1," "$source_dir/data/english.lng" | sed -e 's/^{[0-9]*, *"//' -e 's/"},* *$//')
  printf '%s' "${t//&/}" | sed -e 's/[][().*+?^$|\\]/\\&/g'
}
# The mnemonic letter of a label text (the character after "&"), lower case.
acc() {  # id
  grep -m1 "^{$1," "$lng" | sed -e 's/^[^"]*"//' | grep -o '&.' | head -1 | cut -c2 | tr '[:upper:]' '[:lower:]'
}

# The visible windows whose name matches, oldest first. xdotool's own name
# search misses a name with a letter beyond Latin-1 (ő, ű), so each name is
# read and matched here.
windows() {  # name-regex
  local w
  for w in $(xdotool search --onlyvisible --name '' 2>/dev/null | sort -n); do
    xdotool getwindowname "$w" 2>/dev/null | grep -qE "$1" && echo "$w"
  done
  return 0
}
win=""
wait_window() {  # name-regex [seconds]
  local deadline=$((SECONDS + ${2:-20}))
  while :; do
    win=$(windows "$1" | tail -1)
    [ -n "$win" ] && return 0
    kill -0 "$pelk_pid" 2>/dev/null || fail "Pelk ended while a window '$1' was awaited"
    [ "$SECONDS" -lt "$deadline" ] || fail "no window '$1' within ${2:-20} s"
    sleep 0.1
  done
}
wait_gone() {  # name-regex
  local deadline=$((SECONDS + 20))
  while [ -n "$(windows "$1")" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "window '$1' stays open"
    sleep 0.1
  done
}
focus() {  # name-regex
  wait_window "$1"
  xdotool windowfocus --sync "$win" || fail "cannot focus '$1'"
}
keys() { xdotool key --delay 60 "$@"; }
typed() { xdotool type --delay 40 "$1"; }
# The window, as it is on the screen, as a palette PNG of few colours.
shot() {  # name-regex file
  wait_window "$1"
  sleep 0.6  # let it finish drawing
  import -window "$win" "$work/raw.png"
  convert "$work/raw.png" -strip +dither -colors 64 "PNG8:$out/$2.png"
  echo "  $2.png"
}
click_from_right() {  # name-regex pixels-from-the-right pixels-from-the-top
  focus "$1"
  eval "$(xdotool getwindowgeometry --shell "$win")"
  xdotool mousemove --sync $((X + WIDTH - $2)) $((Y + $3)) click 1
}
main_title="^$(text 57344) \\(KAN\\)"
menu() {  # menu-id entry-id
  focus "$main_title"
  keys "alt+$(acc "$1")"
  wait_window '^pelk$'
  keys "$(acc "$2")"
}

# ------------------------------------------------------------ the setting

prog=$work/prog
home=$work/home
mkdir -p "$prog" "$home" "$home/data" "$home/reports" "$out"
cp "$build/pelk" "$build"/*.lng "$build"/pelk_*.zip "$prog/"
[ "$lang" = hu ] && language=magyar.lng || language="English (default)"
cat >"$home/.pelk" <<EOF
Users=KAN
LanguageFile=$language
[Directories]
DataPath=$home/data/
Report=$home/reports/
[Features]
UseCharts=Yes
AutoChart=Yes
UseTooltips=No
[User]
LastUsed=KAN
[User/KAN]
Name=Kovács Anna
Address=Csillag utca 12.
City=Szeged
Zip=6720
Country=Hungary
Email=kan@example.org
Longitude=E20.1
Latitude=+46.3
EOF
# A small validation file in the AAVSO layout: designation, name, type.
while read -r harvard name type; do
  printf '%-10s%-10s  %-10s\n' "$harvard" "${name//_/ }" "$type"
done >"$work/vallong.txt" <<'EOF'
0214-03 OMI_CET M
0301+40 BET_PER EA
0749+22 U_GEM UGSS
0941+11 R_LEO M
1151+58 Z_UMA SRB
1544+28 R_CRB RCB
1555+26 T_CRB NR
1745-06 RS_OPH NR
1922+50 CH_CYG ZAND
1946+32 CHI_CYG M
2138+43 SS_CYG UGSS
2353+50 R_CAS M
EOF

# The server of an earlier run may still hold the display for a moment.
export DISPLAY=:$display
for _ in $(seq 50); do
  # The server says its display number once it accepts connections.
  rm -f "$work/display"
  Xvfb ":$display" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    kill -0 "$xvfb_pid" 2>/dev/null || break
    grep -q '^[0-9]' "$work/display" 2>/dev/null && break 2
    sleep 0.1
  done
  stop "$xvfb_pid"
  xvfb_pid=""
  sleep 0.5
done
[ -n "$xvfb_pid" ] || fail "no X server on :$display ($(cat "$work/xvfb.log"))"
(cd "$home" && HOME=$home exec "$prog/pelk" >"$work/pelk.log" 2>&1) &
pelk_pid=$!
echo "shots of the $lang dialogs into $out"

# The table is empty: load the validation file now.
focus "^$(text 16585)$"
keys Return
focus "^$(text 16472)$"
keys ctrl+l
typed "$work/vallong.txt"
keys Return
sleep 1
focus "^$(text 16472)$"
keys Return
wait_gone "^$(text 16472)$"
shot "$main_title" main

# Observer properties: the three pages and two scopes.
focus "$main_title"
keys ctrl+p
shot "^$(text 16476)$" obsprop1
keys ctrl+Page_Down
shot "^$(text 16476)$" obsprop3
keys ctrl+Page_Down
focus "^$(text 16476)$"
keys "alt+$(acc 1012)"
focus "^$(text 136)$"
typed "10x50"
keys Tab Tab
typed "10x50"
shot "^$(text 136)$" newscope
keys Return
wait_gone "^$(text 136)$"
focus "^$(text 16476)$"
keys "alt+$(acc 1012)"
focus "^$(text 136)$"
typed "Newton 200"
keys Tab Down Down Tab
typed "200/1200"
keys Return
wait_gone "^$(text 136)$"
shot "^$(text 16476)$" obsprop2
focus "^$(text 16476)$"
keys Return
wait_gone "^$(text 16476)$"

# A night of estimates.
entry="^$(text 134) \\(KAN\\)$"
focus "$main_title"
keys ctrl+n
focus "$entry"
keys Tab  # from the date to the time
# Slowly, as the star field completes the name after every letter.
slow() { xdotool type --delay 150 "$1"; sleep 0.3; }
record() {  # time star magnitude comparison
  keys Home; slow "$1"; keys Tab
  slow "$2"; keys Tab
  sleep 0.3  # the star is looked up on leaving its field
  slow "$3"; keys Tab Tab Tab Tab Tab
  slow "$4"; keys Return
  sleep 0.5
}
record "21 05" "ss cyg" 112 "110 115"
record "21 18" "ch cyg" 75 "73 78"
record "21 31" "chi cyg" "<11.0" "108 110"
record "21 50" "r leo" "9.6:" "94 98"
keys Home; slow "22 04"; keys Tab
slow "u gem"; keys Tab
sleep 0.3
slow 134; keys Tab Tab Tab Tab Tab
slow "132 137"
shot "$entry" newobs
keys Tab space
focus "^$(text 151)$"
keys "alt+$(acc 1101)" "alt+$(acc 1094)"
shot "^$(text 151)$" remarks
keys Return
wait_gone "^$(text 151)$"
focus "$entry"
keys shift+Tab Return
sleep 0.4
focus "$entry"
keys Tab "alt+$(acc 1160)"  # from the time field, which keeps every key
shot "^$(text 16523)$" newobsprop
keys Escape
wait_gone "^$(text 16523)$"
# Close has no mnemonic and Escape is not Close here: a click on it, the
# third button of the column at the dialog's right edge.
click_from_right "$entry" 50 102
wait_gone "$entry"

# Browsing and the filter.
focus "$main_title"
keys ctrl+b
shot "^$(text 162)$" browse
keys Escape
wait_gone "^$(text 162)$"

# The report, its options and the special report's filter.
focus "$main_title"
keys ctrl+r
shot "^$(text 149)$" report
click_from_right "^$(text 149)$" 50 95  # Options, the third button
shot "^$(text 16523)$" reportprop
keys Escape
wait_gone "^$(text 16523)$"
click_from_right "^$(text 149)$" 231 45  # the report type list
sleep 0.5
keys Down Down Down Down Return  # Special...
shot "^$(text 204)$" filter
keys Escape
wait_gone "^$(text 204)$"
focus "^$(text 149)$"
keys Escape
wait_gone "^$(text 149)$"

# Options: the General page.
menu 520 521
shot "^$(text 16523)$" directories
keys Escape
wait_gone "^$(text 16523)$"

# The validation table and a new star.
# The editor and the star dialog share their title: the newer window is
# the star dialog.
menu 520 522
shot "^$(text 159)$" vallist
keys "alt+$(acc 1256)"
for _ in $(seq 100); do
  [ "$(windows "^$(text 159)$" | wc -l)" -ge 2 ] && break
  sleep 0.1
done
focus "^$(text 159)$"
slow "V1500 CYG"; keys Tab
slow "211143"; keys Tab
shot "^$(text 159)$" newharvard
keys Escape
sleep 0.5
focus "^$(text 159)$"
keys Escape
wait_gone "^$(text 159)$"

# The chart list with a chart of SS CYG.
menu 520 524
focus "^$(text 154)$"
keys "alt+$(acc 1280)"
focus "^$(text 152)$"
typed "ss cyg"; keys Tab Tab Tab Tab
typed "2019"
shot "^$(text 152)$" chart
keys Return
wait_gone "^$(text 152)$"
shot "^$(text 154)$" chartlist
keys Escape
wait_gone "^$(text 154)$"

# With HELP_SHOTS set to a folder: the help window itself, in this
# language, from Help > Contents (F1) and from a dialog's Help button. The
# dialog takes no more input once the help window stands beside it, so
# this comes last and the program is ended by its process id.
if [ -n "${HELP_SHOTS:-}" ]; then
  mkdir -p "$HELP_SHOTS"
  # The help window is named after the page it shows.
  book_title='^Help: '
  shot_to() {  # name-regex file
    wait_window "$1"
    xdotool windowmove --sync "$win" 560 0  # beside the dialog that asked for it
    sleep 1
    import -window "$win" "$HELP_SHOTS/$2"
    echo "  $HELP_SHOTS/$2"
  }
  focus "$main_title"
  keys F1
  shot_to "$book_title" "help-$lang-contents.png"
  focus "$main_title"
  keys ctrl+r
  click_from_right "^$(text 149)$" 50 131  # Help, the fourth button
  sleep 1
  shot_to "$book_title" "help-$lang-report.png"
  echo "done"
  exit 0
fi

menu 500 503
for _ in $(seq 50); do kill -0 "$pelk_pid" 2>/dev/null || break; sleep 0.1; done
echo "done"
