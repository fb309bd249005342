# The Windows game as players get it (docs/windows.md): Tessellux.exe, a
# window program (no console) with its icon and version in its resources,
# packed into tessellux-windows-x86_64.zip beside Data/, the licences and a
# read-me. The SDL libraries come from scripts/thirdparty.sh, whose
# <prefix>/licenses folder names TESSELLUX_THIRDPARTY_LICENSES.

set_target_properties(tessellux PROPERTIES WIN32_EXECUTABLE ON OUTPUT_NAME Tessellux)
string(REPLACE "." "," TESSELLUX_VERSION_COMMAS "${PROJECT_VERSION},0")
set(TESSELLUX_ICO ${CMAKE_CURRENT_SOURCE_DIR}/packaging/windows/tessellux.ico)
configure_file(packaging/windows/tessellux.rc.in ${CMAKE_BINARY_DIR}/tessellux.rc @ONLY)
target_sources(tessellux PRIVATE ${CMAKE_BINARY_DIR}/tessellux.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/tessellux.rc PROPERTIES OBJECT_DEPENDS ${TESSELLUX_ICO})

set(TESSELLUX_THIRDPARTY_LICENSES "" CACHE PATH
  "The licences of the libraries linked in (scripts/thirdparty.sh's <prefix>/licenses)")
if(NOT IS_DIRECTORY "${TESSELLUX_THIRDPARTY_LICENSES}")
  message(FATAL_ERROR "TESSELLUX_THIRDPARTY_LICENSES ('${TESSELLUX_THIRDPARTY_LICENSES}') is no folder: "
    "build with scripts/windows.sh, or name scripts/thirdparty.sh's <prefix>/licenses")
endif()
set(TESSELLUX_FONT_LICENSE /usr/share/doc/fonts-noto-cjk/copyright CACHE FILEPATH
  "The licence of TESSELLUX_FONT_FACE")
set(TESSELLUX_CC0_TEXT /usr/share/common-licenses/CC0-1.0 CACHE FILEPATH "The text of CC0 1.0")

set(zip_folder ${CMAKE_BINARY_DIR}/zip)
set(zip_root ${zip_folder}/Tessellux)
set(zip ${CMAKE_BINARY_DIR}/tessellux-windows-x86_64.zip)
file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Data/*)
add_custom_command(OUTPUT ${zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${zip_folder} ${zip}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${zip_root}/licenses/Tessellux ${zip_root}/licenses/NotoSansCJK
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:tessellux> ${zip_root}/
  COMMAND ${CMAKE_STRIP} ${zip_root}/$<TARGET_FILE_NAME:tessellux>
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/Data ${zip_root}/Data
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/packaging/windows/README.txt ${zip_root}/
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE ${zip_root}/licenses/Tessellux/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${TESSELLUX_CC0_TEXT} ${zip_root}/licenses/Tessellux/CC0-1.0.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${TESSELLUX_FONT_LICENSE} ${zip_root}/licenses/NotoSansCJK/copyright.txt
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${TESSELLUX_THIRDPARTY_LICENSES} ${zip_root}/licenses
  COMMAND ${CMAKE_COMMAND} -E chdir ${zip_folder} ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip Tessellux
  DEPENDS tessellux tessellux_text_font ${data_files} ${CMAKE_CURRENT_SOURCE_DIR}/packaging/windows/README.txt
    ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE
  COMMENT "Packing tessellux-windows-x86_64.zip")
add_custom_target(tessellux_zip ALL DEPENDS ${zip})
