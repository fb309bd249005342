#!/usr/bin/env bash
# What the game keeps and offers around a game, in the real program under a
# real X server (Xvfb), with the test pictures and the player's folder in the
# test's work folder:
# - Escape on the title ends the game with exit code 0;
# - P pauses a game: the screen is dimmed under the pause panel and stays
#   exactly as it is; P goes on with the game; Q while paused asks once
#   more, X goes back to the pause box as it was, and Q, Q give the game up:
#   the title shows, and Escape there ends the game with exit code 0; the
#   records count the game as played and given up, and its run's recording,
#   one of two (the fresh run after it has its own), replays to a frame of
#   play, where it was given up;
# - a game played to its end writes records.txt ("games-played 1") and a
#   recording, which the replay tool plays with the recording's seed through
#   the game-over scene back to the title, as the real run went;
# - the next start shows the records' line on the title, which the
#   "classic" setting hides;
# - a volume changed on the settings screen is written to settings.txt,
#   shown again at the next start, and a run that only looks leaves the file
#   as it was.
#
# Usage: comforts.sh GAME TEST-DATA-DIR CLOSE-WINDOW-HELPER
set -uo pipefail
game=$1
close_window=$3
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
replay=$(dirname "$game")/tessellux-replay
[[ -x $replay ]] || fail "no replay tool beside the game ($replay)"

folder=$work/game
records=$player_folder/records.txt
settings=$player_folder/settings.txt

# Keeps a copy of the last screenshot as $work/$1.png.
keep_shot() { cp "$work/shot.png" "$work/$1.png"; }

# Mean brightness (0..1) of rectangle $2 (WxH+X+Y) of picture $1.
mean_of() { convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:mean]' info:; }

# Starts the game and waits for its title.
start_on_title() {
  start_game "$folder"
  eventually find_window || { cat "$folder/out.log"; fail "no window captioned Tessellux"; }
  eventually shows_title || fail "the title picture is not shown (centre pixel $(pixel 320 240))"
}

# Presses key $1 and expects the game to end with exit code 0 within 10 s.
press_and_expect_clean_exit() {
  local since code
  since=$(now)
  # The window can be gone before xdotool lets the key go, which it then
  # reports as a failure: what counts is how the game ends. The key may then
  # stay down in the X server, and the next game would see it pressed as it
  # starts: it is let go there once the game has ended.
  press "$1" 2>/dev/null
  before_deadline 10 "$since" game_has_exited || fail "the game did not end within 10 s after $1"
  xdotool keyup "$1" || fail "xdotool could not let $1 go"
  wait "$game_pid"
  code=$?
  game_pid=
  [[ $code -eq 0 ]] || { cat "$folder/out.log"; fail "exit code $code after $1, expected 0"; }
}

# Presses Z on the title and waits for the game.
start_play() {
  press z || fail "xdotool could not press Z"
  eventually shows_play || { show_field; fail "after Z the field does not show a game; the cells seen are above"; }
}

start_xvfb
make_test_data "$folder"

# 1. Escape on the title.
start_on_title
press_and_expect_clean_exit Escape
echo "Escape on the title: exit code 0"

# 2. Pause, go on, pause and give the game up, from an empty player's folder.
rm -rf "$player_data"
start_on_title
start_play
eventually line_moved_from "$line" || fail "the Timeline does not move in play"
screenshot || fail "no screenshot in play"
keep_shot playing
press p || fail "xdotool could not press P"
eventually shows_pause_panel || fail "after P no pause panel (pixel 168,240 is $(pixel 168 240))"
keep_shot paused
sleep 1
screenshot || fail "no screenshot while paused"
changed=$(differing "$work/paused.png")
[[ $changed == 0 ]] || problem "$changed pixels changed in a second of pause"
# The field left of the panel: dimmed under the pause's shade.
beside_panel=140x300+20+110
playing_mean=$(mean_of "$work/playing.png" "$beside_panel")
paused_mean=$(mean_of "$work/paused.png" "$beside_panel")
awk -v p="$paused_mean" -v g="$playing_mean" 'BEGIN { exit !(p < 0.85 * g) }' ||
  problem "the field is not dimmed while paused (mean brightness $paused_mean, $playing_mean in play)"
# "PAUSED" in yellow at the panel's top.
yellow=$(convert "$work/paused.png" -crop 300x20+170+186 +repage \
  -fx 'r > 0.9 && g > 0.85 && b < 0.3 ? 1 : 0' -colorspace Gray -format '%[fx:mean*w*h]' info:)
((${yellow%.*} >= 20)) || problem "no yellow title on the pause panel ($yellow yellow pixels)"
echo "P: paused (field brightness $playing_mean in play, $paused_mean paused), unchanged for a second"

press p || fail "xdotool could not press P"
eventually shows_play || { show_field; fail "after P again the field does not show the game; the cells seen are above"; }
eventually line_moved_from "$line" || problem "after P again the Timeline stays on column $line"
echo "P again: the game goes on"
press p || fail "xdotool could not press P"
eventually shows_pause_panel || fail "after P no pause panel"
sleep 0.5
screenshot || fail "no screenshot while paused"
keep_shot paused_again
asks_to_give_up() { screenshot && [[ $(differing "$work/paused_again.png") != 0 ]] && shows_pause_panel; }
press q || fail "xdotool could not press Q"
eventually asks_to_give_up || fail "Q on the pause box does not show the box that asks"
press x || fail "xdotool could not press X"
eventually shows "$work/paused_again.png" 640x480 ||
  problem "X on the box that asks does not bring the pause box back as it was ($(differing "$work/paused_again.png") pixels differ)"
press q || fail "xdotool could not press Q"
eventually asks_to_give_up || fail "Q on the pause box does not show the box that asks"
press q || fail "xdotool could not press Q"
eventually shows_title || fail "Q, then Q again, on the pause box does not lead to the title"
game_has_exited && fail "the game ended when it was given up"
echo "Q, X, Q, Q while paused: asked, back, asked, given up; the title shows"
press_and_expect_clean_exit Escape
grep -qx 'games-played 1' "$records" && grep -qx 'games-given-up 1' "$records" ||
  { cat "$records"; fail "records.txt does not count one game played and given up"; }
mapfile -t recordings < <(grep -l '^# game 1 starts' "$player_folder"/recordings/*.keys 2>/dev/null)
total=$(find "$player_folder/recordings" -name '*.keys' | wc -l)
[[ ${#recordings[@]} -eq 1 && $total -eq 2 ]] ||
  fail "expected two recordings, one with a game, found $total and ${#recordings[@]}"
seed=$(sed -n 's/^# seed \([0-9][0-9]*\)$/\1/p' "${recordings[0]}")
"$replay" "${recordings[0]}" --seed "$seed" --root "$folder" --out "$work/given_up.jsonl" 2>"$work/replay.err" ||
  { cat "$work/replay.err"; fail "the replay tool failed on the recording of the game given up"; }
tail -n 1 "$work/given_up.jsonl" | grep -q '"scene":1' ||
  problem "the recording of the game given up does not end in play, where it was given up"
echo "records and recordings of the game given up: $(tr '\n' ';' <"$records")"

# 3. A game played to its end, from an empty player's folder: Down drops
# every piece on the last, so the pile overflows within seconds.
rm -rf "$player_data"
start_on_title
start_play
played_from=$(now)
dropped_to_the_end() { press Down 0.2 && screenshot && shows_game_over_in "$work/shot.png"; }
before_deadline 60 "$played_from" dropped_to_the_end || { show_field; fail "no game-over scene 60 s after the game started"; }
echo "game over after $(seconds_between "$played_from" "$(now)") s"
# Z leaves the scene once its wait is over. Each press is given time to
# show the title, so that no press reaches the title and starts a game.
for ((try = 0; try < 20; try++)); do
  press z || fail "xdotool could not press Z"
  eventually --for 2 shows_title && break
done
((try < 20)) || fail "Z does not lead from the game-over scene back to the title"
press_and_expect_clean_exit Escape
[[ -f $records ]] || fail "no records.txt in the player's folder after a game"
grep -qx 'games-played 1' "$records" || { cat "$records"; fail "records.txt does not say games-played 1"; }
mapfile -t recordings < <(find "$player_folder/recordings" -name '*.keys' 2>/dev/null)
[[ ${#recordings[@]} -eq 1 ]] || fail "expected one recording in recordings/, found ${#recordings[@]}"
echo "records.txt: $(tr '\n' ';' <"$records"); recording $(basename "${recordings[0]}")"

# 4. The recording replayed with its seed: the same game, to game over and
# back to the title.
seed=$(sed -n 's/^# seed \([0-9][0-9]*\)$/\1/p' "${recordings[0]}")
[[ -n $seed ]] || fail "the recording has no '# seed N' line"
"$replay" "${recordings[0]}" --seed "$seed" --root "$folder" --out "$work/replay.jsonl" 2>"$work/replay.err"
code=$?
[[ $code -eq 0 ]] || { cat "$work/replay.err"; fail "the replay tool ended with exit code $code on the recording"; }
grep -q '"scene":2' "$work/replay.jsonl" || problem "the replayed recording never reaches the game-over scene"
tail -n 1 "$work/replay.jsonl" | grep -q '"scene":0' ||
  problem "the replayed recording does not end on the title, as the real run did"
echo "replay with seed $seed: $(($(wc -l <"$work/replay.jsonl") - 1)) frames"

# 5. The records' line on the title, and a settings change kept.
line_area=288x16+12+456
start_on_title
keep_shot with_records
press s || fail "xdotool could not press S"
on_settings_screen() { screenshot && [[ $(pixel 320 240) != "srgb($title_colour)" ]]; }
eventually on_settings_screen || fail "S does not open the settings screen"
keep_shot volume_100
press Left || fail "xdotool could not press Left"
volume_changed() { screenshot && [[ $(differing "$work/volume_100.png") != 0 ]]; }
eventually volume_changed || fail "Left does not change the settings screen"
keep_shot volume_90
press Escape || fail "xdotool could not press Escape"
eventually shows_title || fail "Escape does not lead from the settings screen back to the title"
press_and_expect_clean_exit Escape
grep -qx 'music-volume 90' "$settings" || { cat "$settings"; fail "settings.txt does not say music-volume 90"; }
cp "$settings" "$work/settings.txt"

start_on_title
press s || fail "xdotool could not press S"
eventually on_settings_screen || fail "S does not open the settings screen"
eventually shows "$work/volume_90.png" 640x480 ||
  problem "the settings screen at the next start does not show what it showed after Left ($(differing "$work/volume_90.png") pixels differ)"
press Escape || fail "xdotool could not press Escape"
eventually shows_title || fail "Escape does not lead from the settings screen back to the title"
press_and_expect_clean_exit Escape
cmp -s "$settings" "$work/settings.txt" || problem "settings.txt changed in a run that changed nothing"
echo "music volume 90 kept: $(grep -c . "$settings") lines in settings.txt"

# The "classic" setting: the title as the test picture alone.
use_classic_screens
start_on_title
keep_shot classic
press_and_expect_clean_exit Escape
[[ $(differing_between "$work/classic.png" "$folder/Data/title.png" "$line_area") == 0 ]] ||
  problem "with the classic setting the title does not show its picture alone where the records' line goes"
lit=$(differing_between "$work/with_records.png" "$work/classic.png" "$line_area")
((lit >= 50)) || problem "the title shows no records' line ($lit pixels differ from the classic title)"
echo "records' line on the title: $lit pixels, none with the classic setting"

finish_checks
