#!/usr/bin/env bash
# Bad files in Data/, met by the real game's own loaders. For each case a
# copy of the game's Data/ is damaged and the showcase (the real program with
# its SDL backend, keys from a script) plays quick_game.keys with seed 1: the
# title, a game in which pieces land and squares are marked and erased to the
# music, the game-over screen and the title again. Pictures of four frames
# (title, play, game over, title again) are compared with the same frames
# played with the good files; the game's state depends on no picture or
# sound, so they must match wherever the damage does not show. In every case:
# - the game starts, plays the whole script and ends with exit code 0;
# - a picture that cannot be loaded shows the white fallback text in its
#   place (a cell picture or the background shows nothing), and nothing
#   else on the screen changes;
# - a sound that cannot be loaded is silent and changes no frame.
# Cases: no Data/ at all; each file missing in turn (up to the play frame);
# zero-byte files; truncated PNG, BMP, JPEG, WAV, Ogg and MP3 files; random
# bytes; folders, named pipes, links to nowhere and link loops under file
# names; an Ogg, an MP3 and a WAV that hold another format; a 10,000 x 10,000
# picture. The cleared screen shows only after 20,000 frames of play: the
# real program plays that game once, with its two pictures missing, and the
# window is closed in the cleared scene; for the other damages the replay
# tool checks the cleared screen's fallback text on the same damaged files.
#
# A build that carries its text font in Data/ (TextFont.otf; the Windows
# build) is checked with that file missing (no text is drawn) and damaged
# too (nothing but the text changes).
#
# Usage: bad_files.sh GAME TEST-DATA-DIR CLOSE-WINDOW-HELPER
#
# The programs are those beside GAME (tessellux-showcase, tessellux-replay);
# tests/windows/bad_files.sh puts launchers of the Windows build there. What
# another build's loaders legitimately do otherwise, it says through these
# settings (the defaults are this Linux build's):
#   BAD_FILES_TEXT_HEIGHT     pixels a line of fallback text takes below its
#                             top (20: the system's IPA Gothic)
#   BAD_FILES_TRUNCATED_JPEG  what a truncated JPEG shows: "part", the rows
#                             decoded, or "none", the decoder refuses it
set -uo pipefail
game=$1
close_window=$3
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
need jq
build=$(dirname "$game")
showcase=$build/tessellux-showcase
replay=$build/tessellux-replay
keys=$e2e_dir/quick_game.keys
# The interpreter itself, found once: a version manager's python3 wrapper
# would cost a tenth of a second on each of the hundred comparisons.
python=$(python3 -c 'import sys; print(sys.executable)') || fail "no python3"
text_height=${BAD_FILES_TEXT_HEIGHT:-20}
truncated_jpeg=${BAD_FILES_TRUNCATED_JPEG:-part}
[[ $text_height =~ ^[0-9]+$ && $truncated_jpeg =~ ^(part|none)$ ]] ||
  fail "BAD_FILES_TEXT_HEIGHT takes a number, BAD_FILES_TRUNCATED_JPEG part or none"
# A line of fallback text or a 24-pixel status icon, whichever is taller.
icon_line=$((text_height > 24 ? text_height : 24))
# The text font, where the build carries one in Data/: without Data/ no text
# at all is drawn, not even the fallback text.
font_in_data=0
[[ -f $build/Data/TextFont.otf ]] && font_in_data=1

# Every file of the game's Data/; a file that expected_at (below) does not
# know must change no frame when it is missing.
mapfile -t files < <(ls "$build/Data")
((${#files[@]} >= 23)) || fail "the game's Data/ beside $game holds only ${#files[@]} files"
sounds=(land.wav vanish.wav square.mp3 mainBGM.ogg jingleGameOver.wav jingleCleared.wav)

# The frames pictured: the title, play, the game-over screen, and the title
# again in the script's last frame.
title_frame=3 play_frame=220 over_frame=300 last_frame=384
frames=("$title_frame" "$play_frame" "$over_frame" "$last_frame")

# Where the game's pictures are, from the game's Data/: 23-pixel cells from
# (20, 110), the status panel from (408, 110) with its rows 55 pixels apart
# (TIME at 110, DISTANCE at 165, BLOCKS at 275, EFFICIENCY at 330, the bars
# 30 pixels below the first two), the game-over picture (176 x 120) centred.
# The fallback text is about 350 x 16 pixels from the picture's top-left
# corner, cut off at the window's right edge (232 pixels from the panel's).
field_area=20,110,368,276
panel=408,110,232,276

# Prints the checks of frames.py that frame $2 passes when picture or sound
# $1 failed to load; nothing where it does not show.
expected_at() {
  local file=$1 frame=$2 shown_in_play=0
  ((frame == play_frame || frame == over_frame)) && shown_in_play=1
  case $file in
  title.png) ((frame == title_frame || frame == last_frame)) && echo "text=0,0,360,20 black=320,240 black=639,479" ;;
  gameover.png) ((frame == over_frame)) && echo "text=320,240,320,18 within=232,180,176,120 within=320,240,320,$text_height" ;;
  gameBackGraph.jpg) ((shown_in_play)) && echo "changed black=5,5 black=634,474" ;;
  blockfield.png) ((shown_in_play)) && echo "changed within=20,110,620,300" ;;
  bench.png) ((shown_in_play)) && echo "changed within=20,110,368,46" ;;
  black.bmp | shiroblock3.png | aoblock4.png | squareWhite.bmp | squareBlue.bmp | timeline.bmp)
    ((shown_in_play)) && echo "changed within=$field_area" ;;
  graphTime.bmp) ((frame == play_frame)) && echo "text=408,110,200,20 within=408,110,232,$icon_line" ;;
  graphDistance.bmp) ((frame == play_frame)) && echo "text=408,165,200,20 within=408,165,232,$icon_line" ;;
  graphBlocks.bmp) ((frame == play_frame)) && echo "text=408,275,200,20 within=408,275,232,$icon_line" ;;
  graphEfficiency.bmp) ((frame == play_frame)) && echo "text=408,330,200,20 within=408,330,232,$icon_line" ;;
  blueBlock.bmp | whiteBlock.bmp)
    ((frame == play_frame)) && echo "text=408,140,200,20 text=408,195,200,20 within=408,140,232,$((55 + text_height))" ;;
  # Without its font the game draws no text: the status panel's numbers go.
  TextFont.otf) ((shown_in_play)) && echo "changed within=$panel" ;;
  esac
  # Under the game-over picture only the places can be checked.
  case $file in graph*.bmp | blueBlock.bmp | whiteBlock.bmp)
    ((frame == over_frame)) && echo "within=$panel" ;;
  esac
  return 0
}

# plays NAME ROOT [LAST]: plays the script with ROOT/Data up to frame LAST
# (default: its end), picturing the frames above into $work/NAME/; false,
# with the reason, unless the game ends with exit code 0 after them.
plays() {
  local name=$1 root=$2 last=${3:-$last_frame} frame shots=() started
  mkdir -p "$work/$name"
  started=$(now)
  for frame in "${frames[@]}"; do
    ((frame <= last)) && shots+=(--shot "$frame:$work/$name/$frame.png")
  done
  local code try
  for try in 1 2; do
    timeout 120 env ASAN_OPTIONS=detect_leaks=0 "$showcase" "$keys" --seed 1 --root "$root" "${shots[@]}" \
      </dev/null >"$work/$name/out.log" 2>&1
    code=$?
    # Now and then a busy X server refuses a connection, or (once in CI)
    # Wine ends the program before it starts, with exit code 1 and not a
    # word: the game itself always says why it fails. Neither is a loader's
    # doing, and the run is made once more (the first failure is shown).
    ((code != 1 || try == 2)) && break
    if grep -q 'cannot open a window' "$work/$name/out.log"; then
      echo "$name: no window the first time ($(tail -n 1 "$work/$name/out.log")); once more"
    elif [[ ! -s $work/$name/out.log ]]; then
      echo "$name: ended at once with exit code 1 and no output the first time; once more"
    else
      break
    fi
  done
  echo "$name: frames 1 to $last played in $(seconds_between "$started" "$(now)") s, exit code $code"
  ((code == 0)) && return 0
  ((code == 124)) && problem "$name: the game hung (stopped after 120 s)" && return 1
  problem "$name: exit code $code; the game said: $(tail -n 3 "$work/$name/out.log")"
  return 1
}

# frame_is WHAT NAME FRAME CHECK...: frame FRAME of run NAME passes the
# checks of frames.py against the same frame of the good files; otherwise a
# problem with WHAT, unless WHAT is "-" (then it only fails).
frame_is() {
  local what=$1 name=$2 frame=$3 why
  shift 3
  why=$("$python" "$e2e_dir/frames.py" expect "$work/good/$frame.png" "$work/$name/$frame.png" "$@") && return 0
  [[ $what == - ]] || problem "$what, frame $frame: $why"
  return 1
}

# Sets `expected` to the checks of every picture or sound given after the
# frame, as expected_at prints them; "same" when none of them shows.
expect_for() {
  local frame=$1 file more
  shift
  expected=()
  for file in "$@"; do
    read -ra more <<<"$(expected_at "$file" "$frame")"
    expected+=("${more[@]}")
  done
  ((${#expected[@]} > 0)) || expected=(same)
}

# checks NAME FILE...: after `plays NAME`, each frame pictured shows the
# fallback text (or nothing) where the given pictures belong, and is
# otherwise the same as with the good files.
checks() {
  local name=$1 frame
  shift
  for frame in "${frames[@]}"; do
    [[ -f $work/$name/$frame.png ]] || continue
    expect_for "$frame" "$@"
    frame_is "$name (damaged: $*)" "$name" "$frame" "${expected[@]}"
  done
}

# A fresh copy of the game's Data/ under $work/NAME; prints the copy's root.
fresh_data() {
  rm -rf "$work/$1-root"
  mkdir -p "$work/$1-root"
  cp -r "$build/Data" "$work/$1-root/Data"
  echo "$work/$1-root"
}

# damage HOW DATA FILE...: damages the files in folder DATA.
damage() {
  local how=$1 data=$2 file path size
  shift 2
  for file in "$@"; do
    path=$data/$file
    size=$(stat -c %s "$path" 2>/dev/null || echo 0)
    case $how in
    empty) : >"$path" ;;
    truncated) head -c $((size / 2)) "$build/Data/$file" >"$path" ;;
    noise) "$python" "$e2e_dir/damage.py" noise "$path" 4096 "$file" ;;
    folder) rm -f "$path" && mkdir "$path" ;;
    pipe) rm -f "$path" && mkfifo "$path" ;;
    dangling) rm -f "$path" && ln -s "$data/nowhere/$file" "$path" ;;
    loop) rm -f "$path" && ln -s "$file" "$path" ;;
    *) fail "unknown damage $how" ;;
    esac || fail "could not damage $file ($how)"
  done
}

# cleared_fallback DATA-ROOT NOTICE-DAMAGED CLEAR-DAMAGED: the replay tool
# plays the cleared game on the damaged files; the notification (centred)
# and the cleared picture (top left) are each the fallback text when damaged
# and the picture when not. The last draw of each frame is that picture
# in the game without its additions (--classic: no records' line drawn over
# the cleared screen).
cleared_fallback() {
  local root=$1 notice=$2 clear=$3 seen expected
  seen=$(timeout 120 "$replay" "$e2e_dir/../replays/cleared.keys" --seed 1 --root "$root" --draws --classic 2>>"$work/replay.log" |
    grep -E '^\{"frame":(20132|20312),' | jq -c '[.frame, .scene, .draws[-1]]' | tr '\n' ' ')
  expected='[20132,3,["image",232,185,"Data/clearNotification.png"]] '
  ((notice)) && expected='[20132,3,["text",320,240,[255,255,255],"|Graph::draw|画像指定なし|代替テキスト表示中"]] '
  if ((clear)); then
    expected+='[20312,3,["text",0,0,[255,255,255],"|Graph::draw|画像指定なし|代替テキスト表示中"]] '
  else
    expected+='[20312,3,["image",0,0,"Data/clear.jpg"]] '
  fi
  [[ $seen == "$expected" ]] || problem "cleared screen with $root: the replay tool saw $seen, expected $expected"
}

start_xvfb

# 0. The script: what it does with the good files, frame by frame.
"$replay" "$keys" --seed 1 --root "$build" --out "$work/good.jsonl" || fail "the replay tool failed on $keys"
scenes=$(jq -r --argjson f "[$title_frame,$play_frame,$over_frame,$last_frame]" \
  'select(.frame as $n | $f | index($n)) | .scene' "$work/good.jsonl" | tr '\n' ' ')
[[ $scenes == "0 1 2 0 " ]] || fail "$keys shows scenes $scenes in frames ${frames[*]}, expected 0 1 2 0"
[[ $(tail -n 1 "$work/good.jsonl" | jq .frame) == "$last_frame" ]] || fail "$keys does not end at frame $last_frame"
played=$(jq -r 'select(.frame <= '"$play_frame"' and .frame > 0) | .sounds[] | select(.[0] == "play") | .[1]' \
  "$work/good.jsonl" | sort -u | tr '\n' ' ')
[[ $played == "Data/land.wav Data/mainBGM.ogg Data/square.mp3 Data/vanish.wav " ]] ||
  fail "by frame $play_frame $keys plays $played, expected every sound"

# 1. The good files.
plays good "$build" || fail "the game does not play the script with its own Data/"

# 2. No Data/ at all: every picture is the fallback text (the field, whose
# cells have no size, shrinks to its corner) and the game is silent. Where
# the font is in Data/ too, nothing at all is drawn: every frame is black.
mkdir -p "$work/nothing-root"
if ((font_in_data)); then
  if plays nothing "$work/nothing-root"; then
    for frame in "${frames[@]}"; do
      [[ $("$python" "$e2e_dir/frames.py" box "$work/nothing/$frame.png") == none ]] ||
        problem "no Data/ and so no font: frame $frame is not black"
    done
  fi
elif plays nothing "$work/nothing-root"; then
  for frame in "$title_frame" "$last_frame"; do
    expect_for "$frame" title.png
    frame_is "no Data/" nothing "$frame" "${expected[@]}"
  done
  frame_is "no Data/" nothing "$play_frame" changed black=5,5 black=634,474 text=20,110,360,20
  frame_is "no Data/" nothing "$over_frame" text=320,240,320,18
fi
cleared_fallback "$work/nothing-root" 1 1

# 3. Each file missing in turn, up to the play frame (the game-over picture:
# up to the game-over frame).
for file in "${files[@]}"; do
  root=$(fresh_data missing)
  rm "$root/Data/$file"
  last=$play_frame
  [[ $file == gameover.png ]] && last=$over_frame
  plays "missing-$file" "$root" "$last" && checks "missing-$file" "$file"
done

# 4. Damaged files of every kind, each kind in one whole game, the damaged
# pictures in places of their own. Every sound is damaged the same way.
damaged_game() {
  local name=$1 how=$2 root file pictures=()
  shift 2
  # Only files the game has (the window icon may be missing from older builds).
  for file in "$@"; do [[ -e $build/Data/$file ]] && pictures+=("$file"); done
  set -- "${pictures[@]}"
  root=$(fresh_data "$name")
  damage "$how" "$root/Data" "$@" "${sounds[@]}"
  plays "$name" "$root" && checks "$name" "$@" "${sounds[@]}"
  local notice=0 clear=0
  [[ " $* " == *" clearNotification.png "* ]] && notice=1
  [[ " $* " == *" clear.jpg "* ]] && clear=1
  ((notice + clear > 0)) && cleared_fallback "$root" "$notice" "$clear"
  return 0
}
damaged_game empty empty title.png gameover.png graphTime.bmp bench.png clearNotification.png clear.jpg icon.png
# A truncated PNG or BMP cannot be decoded; a truncated JPEG is below.
damaged_game truncated truncated title.png gameover.png graphDistance.bmp aoblock4.png clearNotification.png
damaged_game noise noise title.png gameover.png graphBlocks.bmp shiroblock3.png blueBlock.bmp clear.jpg icon.png
damaged_game folders folder title.png gameover.png graphEfficiency.bmp squareBlue.bmp whiteBlock.bmp \
  clearNotification.png clear.jpg icon.png
# Files that cannot be read: nothing ever writes to a named pipe (a loader
# that opened one would wait for ever), a link to nowhere, a link to itself.
damaged_game pipes pipe title.png black.bmp timeline.bmp clearNotification.png icon.png
damaged_game dangling dangling title.png gameover.png graphTime.bmp squareWhite.bmp clear.jpg icon.png
damaged_game loops loop title.png gameover.png graphDistance.bmp bench.png clearNotification.png clear.jpg icon.png

# 5. A truncated JPEG: libjpeg makes what it can of it, so the background
# shows its top part unchanged; a decoder that refuses it (stb_image) shows
# nothing of the background and the fallback text for the cleared picture.
# Nothing else changes.
root=$(fresh_data truncated-jpeg)
damage truncated "$root/Data" gameBackGraph.jpg clear.jpg
if plays truncated-jpeg "$root"; then
  for frame in "$play_frame" "$over_frame"; do
    if [[ $truncated_jpeg == part ]]; then
      frame_is "truncated background, its top part not shown" truncated-jpeg "$frame" changed within=0,40,640,440
    else
      expect_for "$frame" gameBackGraph.jpg
      frame_is "truncated background refused" truncated-jpeg "$frame" "${expected[@]}"
    fi
  done
  for frame in "$title_frame" "$last_frame"; do
    frame_is "truncated background" truncated-jpeg "$frame" same
  done
fi
cleared_fallback "$root" 0 "$([[ $truncated_jpeg == none ]] && echo 1 || echo 0)"

# 5b. A damaged text font, where the build carries one: the text that can
# be drawn is drawn, and nothing outside the status panel's numbers changes.
if ((font_in_data)); then
  for how in empty truncated noise; do
    root=$(fresh_data "font-$how")
    damage "$how" "$root/Data" TextFont.otf
    plays "font-$how" "$root" "$play_frame" &&
      frame_is "$how TextFont.otf" "font-$how" "$play_frame" within=$panel
  done
fi

# 6. Files in another format than their names say, and a picture of
# 10,000 x 10,000 pixels (a few kilobytes on disk; a decoder makes 400 MB of
# it): the sounds play as what they are, and the picture shows its top-left
# corner (or, where the graphics cannot hold it, the fallback text).
root=$(fresh_data formats)
cp "$build/Data/vanish.wav" "$root/Data/mainBGM.ogg"
cp "$build/Data/land.wav" "$root/Data/square.mp3"
cp "$build/Data/mainBGM.ogg" "$root/Data/land.wav"
"$python" "$e2e_dir/damage.py" huge-png "$root/Data/title.png" 10000 10000 40,90,160 || fail "could not write a huge picture"
started=$(now)
if plays formats "$root"; then
  echo "the game with a 10,000 x 10,000 title picture played in $(seconds_between "$started" "$(now)") s"
  for frame in "$title_frame" "$last_frame"; do
    shown=$(convert "$work/formats/$frame.png" -alpha off -crop 640x480+0+0 -unique-colors -format '%k %[pixel:p{0,0}]' info:)
    [[ $shown == "1 srgb(40,90,160)" ]] && continue
    expect_for "$frame" title.png
    frame_is "huge title picture, neither the picture ($shown) nor the fallback text" formats "$frame" "${expected[@]}"
  done
  for frame in "$play_frame" "$over_frame"; do
    frame_is "sounds in other formats" formats "$frame" same
  done
fi

# 7. The cleared game, its two pictures missing: the program plays the
# 20,000 frames of cleared.keys, pictures the first frame of the cleared scene
# (the notification) and its 181st (the cleared picture), and then goes on in
# that scene until its window is closed. The field stays frozen in the
# cleared scene, so the two pictures differ only where the notification and
# the cleared picture would be, and each shows the fallback text there.
# Closing the window in the cleared scene ends the game with exit code 0.
root=$(fresh_data cleared)
rm "$root/Data/clearNotification.png" "$root/Data/clear.jpg"
mkdir -p "$work/cleared"
started=$(now)
env ASAN_OPTIONS=detect_leaks=0 "$showcase" "$e2e_dir/../replays/cleared.keys" --seed 1 --root "$root" \
  --shot "20132:$work/cleared/notice.png" --shot "20312:$work/cleared/cleared.png" --hold \
  </dev/null >"$work/cleared/out.log" 2>&1 &
game_pid=$!
shots_taken() { grep -qs '^frame 20312:' "$work/cleared/out.log" || game_has_exited; }
before_deadline 600 "$started" shots_taken || fail "the cleared game took more than 600 s"
game_has_exited && { cat "$work/cleared/out.log"; fail "the cleared game ended before its window was closed"; }
echo "the cleared game reached frame 20312 in $(seconds_between "$started" "$(now)") s"
eventually find_window || fail "no window captioned Tessellux in the cleared scene"
eventually screenshot || fail "no screenshot of the cleared scene"
why=$("$python" "$e2e_dir/frames.py" expect "$work/cleared/cleared.png" "$work/shot.png" same) ||
  problem "the window does not go on showing the cleared scene: $why"
close_and_expect_clean_exit "$work/cleared" 5
why=$("$python" "$e2e_dir/frames.py" expect "$work/cleared/cleared.png" "$work/cleared/notice.png" \
  text=320,240,320,18 "within=320,240,320,$text_height" "within=0,0,360,$text_height") || problem "cleared notification: $why"
why=$("$python" "$e2e_dir/frames.py" expect "$work/cleared/notice.png" "$work/cleared/cleared.png" \
  text=0,0,360,20 "within=320,240,320,$text_height" "within=0,0,360,$text_height") || problem "cleared picture: $why"

finish_checks
