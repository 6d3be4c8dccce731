#!/usr/bin/env bash
# Pelk installed like a Linux desktop program, checked from the outside.
#
#   install_test.sh layout    BUILD SOURCE
#       installs into a temporary prefix and checks what lands there: the
#       program, its shipped data, the desktop entry, the icon, the AppStream
#       metainfo and the manual page, each with the validator the desktop
#       uses for it.
#   install_test.sh first-run BUILD SOURCE
#       installs into a temporary prefix that is then made read-only and
#       starts the installed program, by its bare name, under a virtual X
#       server with a fresh home folder; the first run is driven with the
#       keyboard (xdotool), a star is added to the validation table, and the
#       program ends through its menu. The table must be in the user's data
#       folder and the prefix untouched. Then a table left beside the
#       program by an earlier portable copy must be taken into a new user's
#       folder ($XDG_DATA_HOME) on that user's first start.
#
# Nothing waits a fixed time: every step polls for the window or file it
# needs, with a time limit. The X server and the program are ended, by
# their process ids, however the test ends.
set -euo pipefail

mode=${1:?mode: layout or first-run}
build=$(cd "${2:?build folder}" && pwd)
source_dir=$(cd "${3:?source folder}" && pwd)

work=$(cd "$(mktemp -d /tmp/pelk-install-XXXXXX)" && pwd -P)
prefix=$work/prefix
xvfb_pid=""
pelk_pid=""

stop() {  # pid: ends a process of ours and waits for it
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
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -n "$xvfb_pid" ] && [ -n "${DISPLAY:-}" ]; then
    echo "windows on the screen:" >&2
    for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
      echo "  $w '$(xdotool getwindowname "$w" 2>/dev/null)'" >&2
    done
    if command -v import >/dev/null 2>&1; then
      local shot=$build/Testing/install_test_failure.png
      mkdir -p "$build/Testing"
      import -window root "$shot" 2>/dev/null && echo "screen: $shot" >&2
    fi
  fi
  if [ -f "$work/pelk.log" ]; then
    echo "program output:" >&2
    grep -v 'dconf' "$work/pelk.log" >&2 || true
  fi
  exit 1
}

need() {  # command package
  command -v "$1" >/dev/null 2>&1 || fail "$1 is missing (Debian package $2; tools/setup.sh installs it)"
}

install_prefix() {
  cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
    cat "$work/install.log" >&2
    fail "cmake --install failed"
  }
}

# ------------------------------------------------------------------ layout

desktop_key() {  # file key: the value of a key of the desktop entry
  sed -n "s/^$2=//p" "$1" | head -1
}

check_layout() {
  need desktop-file-validate desktop-file-utils
  need appstreamcli appstream
  need groff groff-base
  need python3 python3
  install_prefix

  [ -x "$prefix/bin/pelk" ] || fail "no executable bin/pelk"
  local data=$prefix/share/pelk
  # Every file the build lays beside the program ships: language files,
  # text files, help books.
  local shipped=0
  for f in "$source_dir"/data/*.lng "$source_dir"/data/*.txt "$build"/*.zip; do
    [ -e "$f" ] || continue
    cmp -s "$f" "$data/$(basename "$f")" || fail "share/pelk/$(basename "$f") missing or not the shipped file"
    shipped=$((shipped + 1))
  done
  for f in english.lng magyar.lng vallong_diff.txt; do [ -f "$data/$f" ] || fail "share/pelk/$f missing"; done
  echo "shipped data files: $shipped"

  # The desktop entry.
  local entries=("$prefix"/share/applications/*.desktop)
  [ ${#entries[@]} -eq 1 ] && [ -f "${entries[0]}" ] || fail "want one desktop entry, found: ${entries[*]}"
  local entry=${entries[0]}
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects $(basename "$entry")"
  for key in Name 'Name\[hu\]' Comment 'Comment\[hu\]'; do
    [ -n "$(desktop_key "$entry" "$key")" ] || fail "desktop entry has no ${key//\\/}"
  done
  [ "$(desktop_key "$entry" Categories)" = "Education;Science;Astronomy;" ] || fail "desktop entry categories"
  [ "$(desktop_key "$entry" Exec)" = "pelk" ] || fail "desktop entry does not start pelk"
  local id
  id=$(basename "$entry" .desktop)
  [ "$(desktop_key "$entry" Icon)" = "$id" ] || fail "desktop entry icon is not $id"

  # The icon, at the size the program's XPM is drawn in, and scalable.
  local size
  size=$(sed -n 's/^"\([0-9]*\) \([0-9]*\) .*/\1x\2/p' "$source_dir/src/resources/pelk.xpm" | head -1)
  local png=$prefix/share/icons/hicolor/$size/apps/$id.png
  [ -f "$png" ] || fail "no icon $size/apps/$id.png"
  python3 - "$png" "$size" "$prefix/share/icons/hicolor/scalable/apps/$id.svg" <<'EOF' || fail "icon files are not what they claim"
import struct, sys, xml.dom.minidom
png, size, svg = sys.argv[1:]
head = open(png, "rb").read(24)
assert head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR", "not a PNG"
w, h = struct.unpack(">II", head[16:24])
assert "%dx%d" % (w, h) == size, "PNG is %dx%d, want %s" % (w, h, size)
assert xml.dom.minidom.parse(svg).documentElement.tagName == "svg", "SVG has no svg element"
EOF

  # The AppStream metainfo, naming the desktop entry it describes.
  local meta=$prefix/share/metainfo/$id.metainfo.xml
  [ -f "$meta" ] || fail "no metainfo $id.metainfo.xml"
  appstreamcli validate --no-net "$meta" || fail "appstreamcli rejects the metainfo"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$meta" || fail "metainfo does not launch $id.desktop"

  # The manual page, without a warning from the formatter.
  local man=$prefix/share/man/man1/pelk.1
  [ -f "$man" ] || fail "no manual page man1/pelk.1"
  local warnings
  warnings=$(groff -man -ww -z -Tutf8 "$man" 2>&1) || fail "groff cannot format the manual page"
  [ -z "$warnings" ] || fail "manual page warnings: $warnings"
  echo "install layout: ok"
}

# --------------------------------------------------------------- first run

snapshot() {  # the prefix as names, modes, sizes, times and contents
  (cd "$prefix" && find . -printf '%p %M %s %T@\n' | sort && find . -type f -exec sha256sum {} + | sort)
}

# Sets `win` to the newest visible window whose name matches, polling
# until `seconds` pass; fails when the program ends first.
win=""
wait_window() {  # name-regex [seconds]
  local deadline=$((SECONDS + ${2:-30}))
  while :; do
    win=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | sort -n | tail -1 || true)
    [ -n "$win" ] && return 0
    kill -0 "$pelk_pid" 2>/dev/null || fail "Pelk ended while a window '$1' was awaited"
    [ "$SECONDS" -lt "$deadline" ] || fail "no window '$1' within ${2:-30} s"
    sleep 0.1
  done
}

count_windows() {  # name-regex
  xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l
}

wait_count() {  # name-regex count
  local deadline=$((SECONDS + 30))
  until [ "$(count_windows "$1")" -eq "$2" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "not $2 windows '$1' within 30 s"
    kill -0 "$pelk_pid" 2>/dev/null || fail "Pelk ended while $2 windows '$1' were awaited"
    sleep 0.1
  done
}

wait_file() {  # path
  local deadline=$((SECONDS + 30))
  until [ -s "$1" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "no file $1 within 30 s"
    sleep 0.1
  done
}

focus() {  # name-regex: keys typed next go to the newest such window
  wait_window "$1"
  xdotool windowfocus --sync "$win" || fail "cannot focus window '$1'"
}

# Opens a menu of the main window by its mnemonic and picks an entry by its
# own, once the menu is on the screen.
menu() {  # menu-key entry-key
  focus '^Pelk - Variable Star Observations'
  xdotool key "alt+$1"
  wait_window '^pelk$'  # the open menu
  xdotool key "$2"
}

start_pelk() {  # home
  # The installed program by its bare name, as the desktop entry starts it.
  (cd "$1" && HOME=$1 PATH="$prefix/bin:$PATH" exec pelk >"$work/pelk.log" 2>&1) &
  pelk_pid=$!
}

wait_exit() {
  local deadline=$((SECONDS + 30)) status=0
  while kill -0 "$pelk_pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "Pelk did not end within 30 s"
    sleep 0.1
  done
  wait "$pelk_pid" || status=$?
  pelk_pid=""
  [ "$status" -eq 0 ] || fail "Pelk ended with status $status"
}

start_x() {
  need Xvfb xvfb
  need xdotool xdotool
  # The server picks a free display itself and tells it once it accepts
  # connections.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local deadline=$((SECONDS + 30))
  until grep -q '^[0-9]' "$work/display" 2>/dev/null; do
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
    [ "$SECONDS" -lt "$deadline" ] || fail "Xvfb gave no display within 30 s"
    sleep 0.1
  done
  export DISPLAY=:$(head -1 "$work/display")
}

check_first_run() {
  install_prefix
  local data_dir
  data_dir=$(cd "$prefix/share/pelk" && pwd -P)
  # Installed as root installs: nobody may write in it (root still could,
  # which the program must not take as an invitation).
  chmod -R a-w "$prefix"
  snapshot >"$work/before"

  export LANG=C LC_ALL=C GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
  unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME
  start_x

  # A user who never ran Pelk.
  local home=$work/home
  mkdir -p "$home"
  start_pelk "$home"
  # 1. The folders: the home folder offered for both; OK is four steps back
  # from the first folder button, past the sheet's tab, Help and Cancel.
  focus '^Program Options$'
  xdotool key shift+Tab shift+Tab shift+Tab shift+Tab Return
  # 2. The first observer's code.
  focus '^Add new observer$'
  xdotool type abc
  xdotool key Return
  # 3. The observer's properties, as they are.
  focus '^Observer properties$'
  xdotool key Return
  # 4. No validation file now.
  focus '^Load Validation File$'
  xdotool key alt+n
  wait_count '^Load Validation File$' 0
  wait_window '^Pelk - Variable Star Observations \(ABC\)$'

  # A star added through the validation table.
  menu t v
  focus '^Variable Star Data$'
  xdotool key alt+n
  wait_count '^Variable Star Data$' 2
  focus '^Variable Star Data$'  # the star dialog, the newer
  xdotool type 'R LEO'
  xdotool key Tab
  xdotool type 094211
  xdotool key Return
  wait_count '^Variable Star Data$' 1
  local user_data=$home/.local/share/pelk
  wait_file "$user_data/stars.db"
  focus '^Variable Star Data$'
  xdotool key Escape
  wait_count '^Variable Star Data$' 0

  # User > Exit.
  menu u x
  wait_exit

  grep -aq 'R LEO' "$user_data/stars.db" || fail "the star is not in $user_data/stars.db"
  grep -q '^Users=ABC$' "$home/.pelk" || fail "the first observer is not in the settings"
  local rpt=$user_data/pelk.rpt
  [ -f "$rpt" ] || fail "no diagnostic file in $user_data"
  grep -qxF "	info : $data_dir/" "$rpt" || fail "the diagnostic file does not name $data_dir"
  grep -qxF "	info : $user_data/" "$rpt" || fail "the diagnostic file does not name $user_data"
  grep -qF "Pelk Validation DB ($user_data/stars.db)" "$rpt" || fail "the diagnostic file reports another stars.db"
  snapshot >"$work/after"
  diff "$work/before" "$work/after" >&2 || fail "the installed program changed its prefix"
  echo "first run of the installed program: ok"

  # An earlier portable copy left its validation table beside the program:
  # a new user (with settings of their own, so no first run) gets a copy in
  # their data folder, here under XDG_DATA_HOME.
  chmod u+w "$prefix/bin"
  cp "$user_data/stars.db" "$prefix/bin/stars.db"
  chmod a-w "$prefix/bin"
  snapshot >"$work/before"
  local home2=$work/home2
  mkdir -p "$home2"
  printf 'Users=XYZ\n[Directories]\nDataPath=%s/\nReport=%s/\n' "$home2" "$home2" >"$home2/.pelk"
  export XDG_DATA_HOME=$work/xdg
  start_pelk "$home2"
  # The table is not empty, so no validation file is offered.
  wait_window '^Pelk - Variable Star Observations \(XYZ\)$' 
  menu u x
  wait_exit
  cmp -s "$prefix/bin/stars.db" "$XDG_DATA_HOME/pelk/stars.db" || fail "the table beside the program was not copied"
  [ ! -e "$home2/.local/share/pelk" ] || fail "XDG_DATA_HOME was not used"
  grep -qF "$prefix/bin/stars.db" "$XDG_DATA_HOME/pelk/pelk.rpt" || fail "the diagnostic file does not tell of the copy"
  snapshot >"$work/after"
  diff "$work/before" "$work/after" >&2 || fail "the installed program changed its prefix"
  echo "table beside the installed program taken over: ok"
}

case $mode in
  layout) check_layout ;;
  first-run) check_first_run ;;
  *) fail "unknown mode $mode" ;;
esac
