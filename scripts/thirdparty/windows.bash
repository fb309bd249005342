# shellcheck shell=bash disable=SC2034,SC2154 # thirdparty.sh sets root, reads the recipe_ variables
# The Windows recipe of scripts/thirdparty.sh (sourced by it, which sets
# `root`): 64-bit Windows, built with Debian's MinGW-w64 compilers through
# cmake/toolchains/mingw-w64-x86_64.cmake, the toolchain file the game's own
# Windows build uses too.

recipe_deps=(--windows)
recipe_check_deps=(--windows-check)
toolchain=$root/cmake/toolchains/mingw-w64-x86_64.cmake
recipe_key_files=("$toolchain")
# The check runs under Wine.
# shellcheck source=../lib/wine.bash
source "$root/scripts/lib/wine.bash"
# Position-independent code means nothing to a Windows static library.
recipe_cmake_args=("-DCMAKE_TOOLCHAIN_FILE=$toolchain" -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

# The compilers, binutils and the MinGW-w64 headers and libraries (the C
# run-time, winpthreads) that go into the libraries.
toolchain_packages=(gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  mingw-w64-x86-64-dev)
recipe_identity() { dpkg-query -W -f='${Package} ${Version}\n' "${toolchain_packages[@]}"; }

recipe_options() {
  case $1 in
  # stb_image reads PNG and JPEG, as on every platform, not Windows' own
  # imaging component.
  libsdl2-image) options+=(-DSDL2IMAGE_BACKEND_WIC=OFF) ;;
  esac
}

# A static program carries the MinGW-w64 run-time (C start-up code and
# winpthreads) and GCC's (libgcc, libstdc++: GPL 3 with the GCC Runtime
# Library Exception), so their licences go along.
recipe_licences() {
  local licences=$1
  mkdir -p "$licences/mingw-w64" "$licences/gcc"
  cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$licences/mingw-w64/copyright"
  echo "The MinGW-w64 run-time, winpthreads among it (mingw-w64-libraries/winpthreads),
as Debian's package mingw-w64-x86-64-dev $(dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev) ships it." \
    >"$licences/mingw-w64/NOTE"
  cp /usr/share/doc/gcc-mingw-w64-base/copyright "$licences/gcc/copyright"
  cp /usr/share/common-licenses/GPL-3 "$licences/gcc/GPL-3"
  echo "GCC's run-time libraries (libgcc, libstdc++) of Debian's MinGW-w64 compilers
$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix): GPL 3 (GPL-3) with the GCC Runtime Library
Exception, whose text is in copyright." >"$licences/gcc/NOTE"
}

# Builds the check program with the toolchain against the prefix, statically,
# makes sure it needs no DLL but Windows' own, and runs it under Wine in a
# Wine prefix of its own (scripts/lib/wine.bash) with every file of Data/
# and the game's font.
recipe_check() {
  local prefix=$1 dir=$2 program dlls files=() file
  local font=/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf
  {
    cmake -S "$root/scripts/thirdparty/check" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release \
      "-DCMAKE_TOOLCHAIN_FILE=$toolchain" "-DCMAKE_PREFIX_PATH=$prefix" &&
      cmake --build "$dir/build"
  } >"$dir/build.log" 2>&1 || { cat "$dir/build.log" >&2; return 1; }
  program=$dir/build/thirdparty-check.exe
  dlls=$(x86_64-w64-mingw32-objdump -p "$program" | awk '/DLL Name:/ { print $3 }' | sort -u)
  say "the check program needs $(paste -sd ' ' <<<"$dlls")"
  if grep -Ei '^(lib|sdl2|freetype)' <<<"$dlls" >&2; then
    say "the DLLs above are not Windows' own: the program is not linked statically"
    return 1
  fi
  # Wine sees the machine's files on drive Z:.
  for file in "$root"/Data/* "$font"; do files+=("Z:$file"); done
  say "running it under Wine"
  # Without a display; Wine's own messages go to a log, shown when the check
  # fails. The prefix's server ends before the folder is removed (use_wine).
  local code=0
  DISPLAY='' use_wine "$dir/wine" || return 1
  DISPLAY='' SDL_AUDIODRIVER=dummy "$wine" "$program" "${files[@]}" >&2 2>"$dir/wine.log" || code=$?
  ((code == 0)) || cat "$dir/wine.log" >&2
  return "$code"
}
