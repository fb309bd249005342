# ---------------------------------------------------------------------------
# Installation and the Debian package (docs/packaging.md).
#
#   cmake --install build --prefix /usr/local   # the game, its Data/, menu entry, manual
#   cd build && cpack                            # tessellux_<version>_<arch>.deb
#
# `cmake --install` puts the program in <prefix>/bin, the Debian package in
# /usr/games as Debian's games policy asks; from either place the game finds
# its Data/ in ../share/tessellux (AssetPath.cpp). The desktop finds the menu
# entry, icons and AppStream metainfo in the usual places under
# <prefix>/share. Only the game itself is installed.
# ---------------------------------------------------------------------------
include(GNUInstallDirs)
set(TESSELLUX_APP_ID org.tessellux.Tessellux)
set(TESSELLUX_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tessellux)

# The newest release in the changelog, the metainfo and the manual page must
# be this version.
function(tessellux_require_version file line_pattern version_pattern)
  file(STRINGS ${file} line REGEX "${line_pattern}" LIMIT_COUNT 1)
  if(NOT line MATCHES "${version_pattern}")
    message(FATAL_ERROR "${file}: \"${line}\" is not about version ${PROJECT_VERSION}: "
      "add the new release to it")
  endif()
endfunction()
string(REPLACE "." "\\." TESSELLUX_VERSION_PATTERN ${PROJECT_VERSION})
tessellux_require_version(packaging/changelog "^tessellux " "^tessellux \\(${TESSELLUX_VERSION_PATTERN}\\) ")
tessellux_require_version(packaging/${TESSELLUX_APP_ID}.metainfo.xml "<release " "version=\"${TESSELLUX_VERSION_PATTERN}\"")
tessellux_require_version(packaging/tessellux.6 "^\\.TH " "\"Tessellux ${TESSELLUX_VERSION_PATTERN}\"")

# Debian wants the manual page and the changelog compressed with gzip -9n:
# no name or time inside, so that every build gives the same bytes. Done when
# configuring (again whenever the source changes), so that installing needs
# no build target.
find_program(TESSELLUX_GZIP gzip REQUIRED)
function(tessellux_gzip source output)
  execute_process(COMMAND ${TESSELLUX_GZIP} -9nc ${CMAKE_CURRENT_SOURCE_DIR}/${source}
    OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/packaging/${output} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip of ${source} failed: ${failed}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/packaging)
tessellux_gzip(packaging/tessellux.6 tessellux.6.gz)
tessellux_gzip(packaging/changelog changelog.gz)

# The program, in component `program` (bin/, what `cmake --install` installs)
# or `games_program` (games/, for the package only). A stripped install
# (`cmake --install --strip`, and the package) also drops the compiler's
# notes, as Debian's own packages do.
function(tessellux_install_program destination component)
  install(TARGETS tessellux RUNTIME DESTINATION ${destination} COMPONENT ${component} ${ARGN})
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:tessellux>\" COMMAND_ERROR_IS_FATAL ANY)
    endif()" COMPONENT ${component} ${ARGN})
endfunction()
tessellux_install_program(${CMAKE_INSTALL_BINDIR} program)
tessellux_install_program(games games_program EXCLUDE_FROM_ALL)
install(DIRECTORY Data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tessellux/Data COMPONENT game)
install(FILES packaging/${TESSELLUX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES packaging/${TESSELLUX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
foreach(size 16 32 48 64 128 256)
  install(FILES packaging/icons/tessellux-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME tessellux.png COMPONENT game)
endforeach()
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/tessellux.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
install(FILES packaging/copyright ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${TESSELLUX_DOC_DIR} COMPONENT game)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessellux)
set(CPACK_PACKAGE_VENDOR "Tessellux")
# Whoever builds a package to hand out names themselves as its maintainer:
#   cmake -B build -DTESSELLUX_PACKAGE_CONTACT="Name <address>"
set(TESSELLUX_PACKAGE_CONTACT "Tessellux developers <developers@tessellux.org>"
  CACHE STRING "Maintainer of the Debian package: a name and an e-mail address")
set(CPACK_PACKAGE_CONTACT "${TESSELLUX_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Falling-block puzzle of two-colour squares")
# The extended description: CPack indents its lines and puts " ." for the
# empty line between paragraphs.
set(CPACK_PACKAGE_DESCRIPTION [=[
Pieces of 2 × 2 blocks, white and blue, fall into a field of 16 columns
by 12 rows. Move them, turn their colours and drop them so that blocks of
one colour form squares. The Timeline crosses the field from left to right
and erases every marked square it meets.

Reach a distance of 400 within 50 sweeps of the Timeline to clear the
game. Plays with the keyboard or a game controller.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# One package of the game's files with the program in games/, not bin/.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL game games_program)
# The font the game finds through fontconfig at run time; dpkg-shlibdeps
# (package dpkg-dev), where present, adds every library the program links
# with and their versions, otherwise they are listed here by name.
find_program(TESSELLUX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(TESSELLUX_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0, libsdl2-image-2.0-0, libsdl2-mixer-2.0-0, libsdl2-ttf-2.0-0, libfontconfig1, fonts-ipafont-gothic")
endif()
include(CPack)

# lintian and appstreamcli on the package made from this build. Once, in the
# plain build: the sanitizers have nothing to find in a package.
if(TESSELLUX_TESTS AND NOT TESSELLUX_SANITIZE)
  add_test(NAME package.lint COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/lint-package.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(package.lint PROPERTIES TIMEOUT 300)
endif()
