# shellcheck shell=bash disable=SC2034,SC2154 # thirdparty.sh sets root, reads the recipe_ variables
# The browser recipe of scripts/thirdparty.sh (sourced by it, which sets
# `root`): WebAssembly, built with Debian's emscripten through its own CMake
# toolchain file, as the game's browser build is (scripts/web.sh).

recipe_deps=(--web)
recipe_check_deps=(--web)
# shellcheck source=../lib/emscripten.bash
source "$root/scripts/lib/emscripten.bash"
# SDL2's configure step asks a few hundred questions of the C library,
# headers and compiler (has it floor? alloca.h?), each by linking a small
# program through emcc: about 2 s each, 12 minutes on 2 cores. The answers
# for the emscripten installed are kept here and given to CMake beforehand
# (`cmake -C`); for another emscripten it asks them all, and every build
# writes its answers to the logs folder, to be copied here.
sdl2_answers=$root/scripts/thirdparty/web-sdl2-answers.cmake
recipe_key_files=("$root/scripts/lib/emscripten.bash" "$sdl2_answers")
emscripten_environment
recipe_cmake_args=("-DCMAKE_TOOLCHAIN_FILE=$emscripten_toolchain")

# emscripten with the compiler, linker and optimiser it drives.
toolchain_packages=(emscripten clang-14 lld-14 llvm-14 binaryen)
recipe_identity() { dpkg-query -W -f='${Package} ${Version}\n' "${toolchain_packages[@]}"; }

recipe_options() {
  # emscripten's toolchain looks for packages, headers and libraries only
  # under the roots it is given (its own system folder): the libraries
  # built before this one are another. Its system folder has an SDL2 package
  # of its own, which would fetch its SDL2 port: ours is named.
  options+=("-DCMAKE_FIND_ROOT_PATH=$stage")
  [[ $1 == libsdl2 || $1 == freetype ]] || options+=("-DSDL2_DIR=$stage/lib/cmake/SDL2")
  case $1 in
  # The page runs on one thread: no web workers, no shared memory, which a
  # static host would have to allow with extra headers.
  libsdl2)
    options+=(-DSDL_THREADS=OFF -DSDL_PTHREADS=OFF)
    if [[ $(sed -n 's/^# emscripten //p' "$sdl2_answers") == "$(dpkg-query -W -f='${Version}' emscripten)" ]]; then
      options+=(-C "$sdl2_answers")
    else
      say "SDL2's configure answers are for another emscripten: asking them all (12 minutes or so)"
    fi ;;
  esac
}

# Writes the answers of SDL2's configure step, from its CMakeCache.txt, to
# the logs folder; says so when they differ from the ones kept.
recipe_after_build() {
  local package=$1 build=$2 logs=$3
  [[ $package == libsdl2 ]] || return 0
  {
    echo "# The answers of SDL2's configure step for emscripten, written by"
    echo "# scripts/thirdparty/web.bash from a whole configure run; used while the"
    echo "# version below is the one installed."
    echo "# emscripten $(dpkg-query -W -f='${Version}' emscripten)"
    sed -n 's/^\(HAVE_[A-Za-z0-9_]*\|STDC_HEADERS\|LIBC_IS_GLIBC\):INTERNAL=\(.*\)$/set(\1 "\2" CACHE INTERNAL "")/p' \
      "$build/CMakeCache.txt"
  } >"$logs/web-sdl2-answers.cmake"
  cmp -s "$logs/web-sdl2-answers.cmake" "$sdl2_answers" ||
    say "SDL2's configure answers differ from ${sdl2_answers#"$root"/}: the new ones are in $logs/web-sdl2-answers.cmake"
}

# What the linker puts into the program of emscripten's own: its C and C++
# libraries (musl, libc++, libc++abi, compiler-rt, dlmalloc) and the
# JavaScript it writes around the WebAssembly. emscripten's MIT/UIUC texts
# cover them all.
recipe_licences() {
  local licences=$1
  mkdir -p "$licences/emscripten"
  cp /usr/share/doc/emscripten/copyright "$licences/emscripten/copyright"
  cp /usr/share/emscripten/LICENSE "$licences/emscripten/LICENSE" 2>/dev/null || true
  echo "The run-time emscripten $(dpkg-query -W -f='${Version}' emscripten) links into the program (musl,
libc++, libc++abi, compiler-rt, dlmalloc) and the JavaScript it writes around
it: emscripten's licences (MIT or UIUC; musl MIT; LLVM's libraries Apache 2.0
with LLVM exceptions or UIUC), whose texts are in copyright." >"$licences/emscripten/NOTE"
}

# Builds the check program for WebAssembly against the prefix and runs it
# under node, which reads the files of Data/ and the game's font from the
# machine's own folders. Node has no Web Audio: check/node-audio.js stands
# in for it.
recipe_check() {
  local prefix=$1 dir=$2 files=() file
  local font=/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf
  [[ -f $font ]] || font=
  {
    cmake -S "$root/scripts/thirdparty/check" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release \
      "-DCMAKE_TOOLCHAIN_FILE=$emscripten_toolchain" "-DCMAKE_PREFIX_PATH=$prefix" "-DCMAKE_FIND_ROOT_PATH=$prefix" \
      "-DSDL2_DIR=$prefix/lib/cmake/SDL2" &&
      cmake --build "$dir/build"
  } >"$dir/build.log" 2>&1 || { cat "$dir/build.log" >&2; return 1; }
  for file in "$root"/Data/* $font; do files+=("$file"); done
  say "running it under node"
  node --no-experimental-fetch "$dir/build/thirdparty-check.js" "${files[@]}" >&2
}
