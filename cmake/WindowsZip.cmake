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

include(cmake/CarriedLicences.cmake)

set(zip_folder ${CMAKE_BINARY_DIR}/zip)
set(zip_root ${zip_folder}/Tessellux)
set(zip ${CMAKE_BINARY_DIR}/tessellux-windows-x86_64.zip)
tessellux_licence_commands(licence_commands ${zip_root}/licenses)
file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Data/*)
add_custom_command(OUTPUT ${zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${zip_folder} ${zip}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${zip_root}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:tessellux> ${zip_root}/
  COMMAND ${CMAKE_STRIP} ${zip_root}/$<TARGET_FILE_NAME:tessellux>
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/Data ${zip_root}/Data
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/packaging/windows/README.txt ${zip_root}/
  ${licence_commands}
  COMMAND ${CMAKE_COMMAND} -E chdir ${zip_folder} ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip Tessellux
  DEPENDS tessellux tessellux_text_font ${data_files} ${CMAKE_CURRENT_SOURCE_DIR}/packaging/windows/README.txt
    ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE
  COMMENT "Packing tessellux-windows-x86_64.zip")
add_custom_target(tessellux_zip ALL DEPENDS ${zip})
