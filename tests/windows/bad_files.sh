#!/usr/bin/env bash
# The bad-file cases of tests/e2e/bad_files.sh on the Windows build under
# Wine: the same script, its showcase and replay tool being launchers of
# tessellux-showcase.exe and tessellux-replay.exe, its Data/ a copy of the
# Windows build's (which carries the text font, so the font's missing and
# damaged cases run too). The Windows decoders are not Linux's (SDL_image's
# stb_image in place of libpng and libjpeg, SDL_mixer's stb_vorbis and
# dr_mp3 in place of libvorbis and mpg123), but the requirement is the same:
# a damaged Data/ file never crashes the game; it shows the fallback text,
# stays silent or shows the part of a picture that decoded.
#
# Where the Windows build legitimately differs, the difference is here:
#
#   what                     Linux             Windows             why
#   fallback text's height   20 px             24 px               under Wine the carried cut of IPA P
#                                                                  Gothic draws a line 21 px high
#   a truncated JPEG         its decoded rows  refused: nothing,   stb_image gives up on a cut-off JPEG,
#                                              or fallback text    libjpeg keeps what it read
#   no Data/ at all          fallback texts    all black           the font is in Data/ too: no text
#                                                                  can be drawn (found from the build)
#   Data/TextFont.otf        not there         missing: no text;   the text, and only the text, depends
#                                              empty, cut, noise:  on it (found from the build)
#                                              only text changes
#
# The showcase draws with SDL's software renderer here (SDL_RENDER_DRIVER):
# Wine draws Direct3D through OpenGL in software, at some 50 frames a
# second, and the cleared game alone would then take eight minutes; the
# loaders and decoders under test are the same with either renderer.
# tests/windows/game.sh plays with the game's own choice of renderer.
#
# Usage: bad_files.sh BUILD_FOLDER
set -uo pipefail
build=$1
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
get_close_window
start_wine

# The programs where bad_files.sh looks for them: beside "the game", with
# the build's Data/ (copied: the script only copies it, but a link would
# let a slip damage the build itself).
for program in Tessellux tessellux-showcase tessellux-replay; do launcher "$program"; done
cp -r "$build/Data" "$work/programs/Data" || fail "could not copy $build/Data"

BAD_FILES_TEXT_HEIGHT=24 BAD_FILES_TRUNCATED_JPEG=none SDL_RENDER_DRIVER=software \
  bash "$e2e_dir/bad_files.sh" "$work/programs/Tessellux" "$e2e_dir/../data" "$close_window"
