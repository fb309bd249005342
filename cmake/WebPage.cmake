# The game as a static web page (docs/web.md), in TESSELLUX_WEB_FOLDER:
# the page of our own (packaging/web/), tessellux.js and tessellux.wasm
# written by emscripten, tessellux.data (what the title needs of Data/, with
# the carried font, which the page's script downloads and puts at /Data),
# the files that come after the title in the page's Data/ folder, the icon,
# every licence, and the service worker that keeps them all (tools/web/).
# The SDL libraries come from scripts/thirdparty.sh, whose <prefix>/licenses
# folder names TESSELLUX_THIRDPARTY_LICENSES.

include(cmake/CarriedLicences.cmake)

set(TESSELLUX_WEB_FOLDER ${CMAKE_BINARY_DIR}/web CACHE PATH
  "Where the page is put together: a folder with nothing else in it")
set(web_folder ${TESSELLUX_WEB_FOLDER})
file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Data/*)
set(text_font ${CMAKE_BINARY_DIR}/Data/TextFont.otf)
# What the title does not need: the sounds of play, the music and the end
# screens' jingles, left out of tessellux.data and put as they are in the
# page's Data/ folder. The page downloads them once the title shows, one
# after the other in this order (packaging/web/page.js, which the list
# reaches as Module.laterFiles, and the music's name as Module.laterMusic);
# the game holds a start until the music, and so the sounds before it, are
# in.
set(later_music mainBGM.ogg)
set(later_files land.wav vanish.wav square.mp3 ${later_music} jingleGameOver.wav jingleCleared.wav)
set(later_sources "")
set(later_excluded "")
set(later_names "")
foreach(name ${later_files})
  list(APPEND later_sources ${CMAKE_CURRENT_SOURCE_DIR}/Data/${name})
  list(APPEND later_excluded "SHELL:--exclude-file ${CMAKE_CURRENT_SOURCE_DIR}/Data/${name}")
  list(APPEND later_names "'Data/${name}'")
endforeach()
list(JOIN later_names ", " later_names)
set(later_script ${CMAKE_BINARY_DIR}/web-later-files.js)
file(CONFIGURE OUTPUT ${later_script}
  CONTENT "Module['laterFiles'] = [${later_names}];\nModule['laterMusic'] = 'Data/${later_music}';\n")
set_target_properties(tessellux PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${web_folder} SUFFIX .js
  LINK_DEPENDS "${data_files};${text_font};${later_script}")
add_dependencies(tessellux tessellux_text_font)
target_link_options(tessellux PRIVATE
  -sENVIRONMENT=web
  # SDL's audio needs functions of emscripten's library that are not linked
  # in by themselves; without them opening the audio device throws and no
  # frame ever runs. (From a file: their names begin with $, which the
  # build tools would take for variables.)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/cmake/emscripten-sdl-audio.txt
  # IndexedDB behind the player's folder, which the page mounts
  # (packaging/web/page.js) so that records and settings outlive the page.
  -lidbfs.js
  "SHELL:--pre-js ${later_script}"
  ${later_excluded}
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/Data@/Data"
  "SHELL:--preload-file ${text_font}@/Data/TextFont.otf")

file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/web/*)
set(page_stamp ${CMAKE_BINARY_DIR}/web-page.stamp)
tessellux_licence_commands(licence_commands ${web_folder}/licenses)
add_custom_command(OUTPUT ${page_stamp}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${web_folder}/licenses ${web_folder}/Data
  COMMAND ${CMAKE_COMMAND} -E copy ${page_files} ${web_folder}/
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_folder}/Data
  COMMAND ${CMAKE_COMMAND} -E copy ${later_sources} ${web_folder}/Data/
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/Data/icon.png ${web_folder}/icon.png
  ${licence_commands}
  COMMAND ${CMAKE_COMMAND} -E touch ${page_stamp}
  DEPENDS ${page_files} ${later_sources} ${CMAKE_CURRENT_SOURCE_DIR}/Data/icon.png ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE
  COMMENT "Putting the page, its icon, the files that come after the title and the licences into ${web_folder}")
add_custom_target(tessellux_web_page ALL DEPENDS ${page_stamp})

# Last, once every other file of the page is in place: the service worker
# that keeps the page for starting with no network, listing every file with
# its digest, and Workbox's precaching beside it, copied from the npm
# packages package-lock.json pins (scripts/deps.sh --web installs them in
# node_modules/). It runs at every build: a file of the page changed by any
# step changes the list.
set(TESSELLUX_NODE_MODULES ${CMAKE_CURRENT_SOURCE_DIR}/node_modules CACHE PATH
  "The page's npm packages (package-lock.json), installed by scripts/deps.sh --web")
if(NOT EXISTS ${TESSELLUX_NODE_MODULES}/workbox-precaching/package.json)
  message(FATAL_ERROR "Workbox is not in ${TESSELLUX_NODE_MODULES}: install the page's npm packages with "
    "'bash scripts/deps.sh --web'")
endif()
add_custom_target(tessellux_web_offline ALL
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/tools/web/precache.py ${web_folder}
    ${CMAKE_CURRENT_SOURCE_DIR}/tools/web/service-worker.js ${TESSELLUX_NODE_MODULES}
  COMMENT "Listing the page's files for its service worker"
  VERBATIM)
add_dependencies(tessellux_web_offline tessellux tessellux_web_page)
