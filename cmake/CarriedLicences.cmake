# The licences a build for another platform carries beside the game (the
# Windows zip, the web page): the game's own, its assets' (CC0), the carried
# font's, and those of the libraries linked in, from scripts/thirdparty.sh's
# <prefix>/licenses folder, which TESSELLUX_THIRDPARTY_LICENSES names.

set(TESSELLUX_THIRDPARTY_LICENSES "" CACHE PATH
  "The licences of the libraries linked in (scripts/thirdparty.sh's <prefix>/licenses)")
if(NOT IS_DIRECTORY "${TESSELLUX_THIRDPARTY_LICENSES}")
  message(FATAL_ERROR "TESSELLUX_THIRDPARTY_LICENSES ('${TESSELLUX_THIRDPARTY_LICENSES}') is no folder: "
    "build with scripts/windows.sh or scripts/web.sh, or name scripts/thirdparty.sh's <prefix>/licenses")
endif()
set(TESSELLUX_FONT_LICENSE /usr/share/doc/fonts-ipafont-gothic/copyright CACHE FILEPATH
  "The licence of TESSELLUX_FONT_FACE")
set(TESSELLUX_CC0_TEXT /usr/share/common-licenses/CC0-1.0 CACHE FILEPATH "The text of CC0 1.0")

# Sets VARIABLE to the custom-command arguments (COMMAND ...) that fill the
# folder FOLDER with every licence. The carried font is a changed IPA P
# Gothic: with its licence goes how it was changed and how to put the
# original in its place (packaging/text-font.txt), as that licence asks.
function(tessellux_licence_commands variable folder)
  set(${variable}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/Tessellux ${folder}/TextFont
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE ${folder}/Tessellux/LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${TESSELLUX_CC0_TEXT} ${folder}/Tessellux/CC0-1.0.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${TESSELLUX_FONT_LICENSE} ${folder}/TextFont/copyright.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/packaging/text-font.txt ${folder}/TextFont/README.txt
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${TESSELLUX_THIRDPARTY_LICENSES} ${folder}
    PARENT_SCOPE)
endfunction()
