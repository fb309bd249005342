#!/usr/bin/env bash
# Builds the libraries the game links for another platform (SDL2, SDL2_image,
# SDL2_mixer, SDL2_ttf and FreeType) from Debian 12's own source packages,
# as static libraries with their CMake package files, into a prefix kept in
# the cache outside the clone. A run whose sources and recipe have not
# changed finds the prefix ready and takes seconds, without the network.
# Progress goes to stderr; the last line on stdout is the prefix's path:
#
#   prefix=$(bash scripts/thirdparty.sh windows)
#
# Usage: bash scripts/thirdparty.sh TARGET [--update] [--check]
#
#   TARGET    the platform: a recipe scripts/thirdparty/TARGET.bash
#             (windows: 64-bit Windows with MinGW-w64; web: WebAssembly
#             with emscripten)
#   --update  reads Debian's list of source packages again first, to build
#             a security update released since the list in the cache
#   --check   then builds a small program against the prefix through its
#             CMake packages and runs it (windows: under Wine; web:
#             under node): every
#             library must start, and every kind of file in Data/ load
#
# The prefix is ${TESSELLUX_CACHE:-${XDG_CACHE_HOME:-~/.cache}/tessellux}/
# thirdparty/TARGET-KEY, KEY a hash of the source packages' files (names and
# SHA-256 from Debian's signed lists), this script, our patches, the recipe
# with the files it names, and the recipe's toolchain versions. The mirror:
# TESSELLUX_DEBIAN_MIRROR (default http://deb.debian.org/debian) and
# TESSELLUX_DEBIAN_SECURITY_MIRROR (default http://deb.debian.org/debian-security).
# docs/windows.md tells more, and how to add a recipe.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=lib/common.bash
source "$root/scripts/lib/common.bash"

say() { echo "thirdparty: $*" >&2; }
die() { say "FAIL: $*"; exit 1; }

# The Debian source packages, in build order, with the upstream version the
# options below are written for: another one stops the build.
packages=(freetype libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf)
declare -A upstream=([freetype]=2.12.1 [libsdl2]=2.26.5 [libsdl2-image]=2.6.3
  [libsdl2-mixer]=2.6.2 [libsdl2-ttf]=2.20.1)
# The licence texts of each package's own sources, besides debian/copyright,
# which names every file's licence, and what a NOTE says about the others.
declare -A licence_files=([freetype]="LICENSE.TXT docs/FTL.TXT"
  [libsdl2]="LICENSE.txt src/hidapi/LICENSE.txt src/hidapi/LICENSE-bsd.txt src/video/yuv2rgb/LICENSE"
  [libsdl2-image]=LICENSE.txt [libsdl2-mixer]="LICENSE.txt src/codecs/dr_libs/LICENSE"
  [libsdl2-ttf]=LICENSE.txt)
declare -A licence_notes=(
  [libsdl2]="HIDAPI (src/hidapi, the game controllers' driver) may be used under one of
three licences (src-hidapi-LICENSE.txt); this build takes the BSD-style one
(src-hidapi-LICENSE-bsd.txt)."
  [freetype]="FreeType is under the FreeType License (docs-FTL.TXT) or the GPL 2; this build
takes the FTL. Its own copy of zlib (src/gzip) carries the zlib licence in its
files; debian/copyright lists it."
  [libsdl2-image]="PNG and JPEG are read by stb_image.h (MIT or public domain, the text at the
end of the header) and PNG is written with miniz.h (public domain, the
Unlicense, at the end of the header); debian/copyright holds both texts."
  [libsdl2-mixer]="Ogg Vorbis is read by stb_vorbis.h (MIT or public domain, the text at the
end of the header; debian/copyright holds it) and MP3 by dr_mp3.h
(src-codecs-dr_libs-LICENSE)."
)

# What the game needs of each library, the same on every platform: static
# libraries, no samples or tests, and only the formats of the files in Data/
# (pictures PNG, BMP and JPEG; sounds WAV, Ogg Vorbis and MP3). PNG saving
# stays for the screen captures of the test tools.
common_options() {
  case $1 in
  freetype)
    options=(-DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON
      -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON) ;;
  libsdl2)
    options=(-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_CCACHE=OFF) ;;
  libsdl2-image)
    options=(-DBUILD_SHARED_LIBS=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF
      -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON
      -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_JPG_SAVE=OFF)
    local format
    for format in AVIF GIF JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
      options+=("-DSDL2IMAGE_$format=OFF")
    done ;;
  libsdl2-mixer)
    options=(-DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF
      -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB
      -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF
      -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF) ;;
  libsdl2-ttf)
    options=(-DBUILD_SHARED_LIBS=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF) ;;
  esac
}

target='' update=0 check=0
for arg; do
  case $arg in
  --update) update=1 ;;
  --check) check=1 ;;
  -*) die "unknown option '$arg' (--update, --check)" ;;
  *) [[ -z $target ]] || die "one target at a time"; target=$arg ;;
  esac
done
recipes=$(for file in "$root"/scripts/thirdparty/*.bash; do basename "$file" .bash; done | paste -sd ' ')
[[ -n $target ]] || die "no target given (usage: bash scripts/thirdparty.sh TARGET [--update] [--check]; targets: $recipes)"
recipe=$root/scripts/thirdparty/$target.bash
[[ -f $recipe ]] || die "no recipe for '$target' (targets: $recipes)"

# A recipe sets recipe_deps and recipe_check_deps (the groups of
# scripts/deps.sh it needs to build, and to check),
# recipe_key_files (the files besides itself that decide what it builds),
# recipe_cmake_args (for every package) and defines recipe_identity (prints
# the versions of its tools), recipe_options PACKAGE (adds to `options`),
# recipe_licences DIR (the licences of what the toolchain links in, into
# DIR/NAME/) and recipe_check PREFIX DIR (builds the check program from
# scripts/thirdparty/check/ in DIR and runs it); it may define
# recipe_after_build PACKAGE BUILD_DIR LOGS_DIR, called once each package
# is installed.
# shellcheck source=thirdparty/windows.bash
source "$recipe"

deps=("${recipe_deps[@]}")
((check)) && deps+=("${recipe_check_deps[@]}")
bash "$root/scripts/deps.sh" "${deps[@]}" >&2
need apt-get dpkg-source patch cmake make sha256sum flock
patches=$root/scripts/thirdparty/patches

cache=${TESSELLUX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessellux}/thirdparty
mkdir -p "$cache"
# One run at a time: the lists, the sources and the prefixes are shared.
exec 9>"$cache/lock"
flock 9
# What runs killed before their end left behind (nothing else runs now).
rm -rf --one-file-system "$cache"/build.*
rm -f "$cache"/sources/*.FAILED

# A private apt, reading only its own configuration: deb-src lines of
# Debian 12, its updates and its security updates, checked with Debian's
# archive keyring, with their lists and caches in the cache. The machine's
# own apt configuration, sources and lists are neither read nor changed.
apt=$cache/apt
write_apt_config() {
  local mirror=${TESSELLUX_DEBIAN_MIRROR:-http://deb.debian.org/debian}
  local security=${TESSELLUX_DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}
  local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  mkdir -p "$apt"/{empty,lists/partial,cache/archives/partial,log}
  touch "$apt/status"
  cat >"$apt/sources.list" <<EOF
deb-src [signed-by=$keyring] $mirror bookworm main
deb-src [signed-by=$keyring] $mirror bookworm-updates main
deb-src [signed-by=$keyring] $security bookworm-security main
EOF
  cat >"$apt/apt.conf" <<EOF
Dir::Etc::main "$apt/apt.conf";
Dir::Etc::parts "$apt/empty";
Dir::Etc::sourcelist "$apt/sources.list";
Dir::Etc::sourceparts "$apt/empty";
Dir::Etc::trusted "$keyring";
Dir::Etc::trustedparts "$apt/empty";
Dir::Etc::preferences "$apt/empty/preferences";
Dir::Etc::preferencesparts "$apt/empty";
Dir::State "$apt";
Dir::State::lists "$apt/lists";
Dir::State::status "$apt/status";
Dir::Cache "$apt/cache";
Dir::Log "$apt/log";
APT::Sandbox::User "$(id -un)";
Acquire::Languages "none";
Acquire::GzipIndexes "true";
EOF
}
private_apt() { APT_CONFIG=$apt/apt.conf "$@"; }
# Reads Debian's lists of source packages anew. When that fails, the lists
# kept from before (if any) serve, and a download that needs newer ones
# fails by itself, naming its package.
updated=0
update_lists() {
  say "reading Debian's lists of source packages"
  updated=1
  private_apt apt-get -qq --error-on=any update >&2 && return 0
  have_lists || die "could not read Debian's lists of source packages (for ${packages[*]}) from the mirror"
  say "could not read Debian's lists anew; going on with those from $(date -r "$apt/lists" '+%Y-%m-%d')"
}
have_lists() { compgen -G "$apt/lists/*Sources*" >/dev/null; }

# Fills `source_files` with a line per file of the source packages, as apt
# would fetch them with the lists now in the cache: PACKAGE FILE SIZE
# SHA256. Fails naming the first package the lists do not have.
list_files() {
  local package lines
  source_files=
  for package in "${packages[@]}"; do
    lines=$(private_apt apt-get source --print-uris --only-source "$package" 2>/dev/null |
      awk -v p="$package" '/^'\''/ { sub(/^SHA256:/, "", $4); print p, $2, $3, $4 }') || true
    [[ -n $lines ]] || { missing_package=$package; return 1; }
    source_files+=$lines$'\n'
  done
}
# The Debian version of package $1 and its .dsc file, from `source_files`.
dsc_of() { awk -v p="$1" '$1 == p && $2 ~ /\.dsc$/ { print $2 }' <<<"$source_files"; }
version_of() { local dsc; dsc=$(dsc_of "$1"); dsc=${dsc%.dsc}; echo "${dsc#*_}"; }

# The files that decide what is built, each with its content's hash.
key_text() {
  local file
  echo "$source_files"
  for file in "$root/scripts/thirdparty.sh" "$patches"/*/*.patch "$recipe" "${recipe_key_files[@]}"; do
    echo "${file#"$root"/} $(sha256sum <"$file" | cut -d' ' -f1)"
  done
  recipe_identity
}
# True when every source file is in the cache with the right hash.
sources_cached() {
  awk 'NF == 4 { print $4 "  " $2 }' <<<"$source_files" | (cd "$cache/sources" && sha256sum --quiet -c - >/dev/null 2>&1)
}

write_apt_config
mkdir -p "$cache/sources"
if ((update)) || ! have_lists; then update_lists; fi
if ! list_files; then
  ((updated)) || update_lists
  list_files || die "Debian 12 has no source package $missing_package (or the lists could not be read)"
fi
prefix=$cache/$target-$(key_text | sha256sum | cut -c1-16)
# Lists kept from before serve while the prefix they lead to, or all its
# sources, are in the cache: otherwise fresh ones may name newer sources.
if [[ ! -d $prefix ]] && ! sources_cached && ((!updated)); then
  update_lists
  list_files || die "Debian 12 has no source package $missing_package"
  prefix=$cache/$target-$(key_text | sha256sum | cut -c1-16)
fi

# fetch PACKAGE: its source package's files into the cache (those already
# there with the right hash are kept), checked against Debian's signed list.
fetch() {
  (cd "$cache/sources" && private_apt apt-get -qq source --download-only --only-source "$1" >&2) ||
    die "downloading the source package $1 $(version_of "$1") failed"
}

# build_package PACKAGE: unpacks it (with Debian's patches), applies ours
# from scripts/thirdparty/patches/PACKAGE/ in the order of their names,
# configures it with the common and the recipe's options, builds it and
# installs it into the staged prefix; its output goes to the log in the
# cache.
build_package() {
  local package=$1 options=() source=$work/source/$1 build=$work/build/$1 log=$logs/$1.log
  local version patch
  version=$(version_of "$package")
  [[ $version == "${upstream[$package]}"[+-]* ]] ||
    die "$package is $version in Debian now; the options here are written for ${upstream[$package]}"
  say "$package $version"
  dpkg-source -q -x "$cache/sources/$(dsc_of "$package")" "$source" >"$log" 2>&1 ||
    { cat "$log" >&2; die "unpacking the source package $package $version failed"; }
  for patch in "$patches/$package"/*.patch; do
    [[ -f $patch ]] || continue
    patch -d "$source" -p1 --forward <"$patch" >>"$log" 2>&1 ||
      { cat "$log" >&2; die "applying ${patch#"$root"/} to $package failed"; }
  done
  common_options "$package"
  recipe_options "$package"
  {
    cmake -S "$source" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$stage" "${recipe_cmake_args[@]}" "${options[@]}" &&
      cmake --build "$build" -j "$(nproc)" &&
      DESTDIR=$work/stage cmake --install "$build"
  } >>"$log" 2>&1 || { tail -n 40 "$log" >&2; die "building $package failed (the whole log: $log)"; }
  if declare -F recipe_after_build >/dev/null; then recipe_after_build "$package" "$build" "$logs"; fi
}

# The licences of every source package, a NOTE where texts are inside
# source files, and the versions built, into the staged prefix.
write_licences() {
  local package file licences=$stage/licenses
  for package in "${packages[@]}"; do
    mkdir -p "$licences/$package"
    cp "$work/source/$package/debian/copyright" "$licences/$package/copyright"
    for file in ${licence_files[$package]}; do
      cp "$work/source/$package/$file" "$licences/$package/${file//\//-}"
    done
    [[ -z ${licence_notes[$package]:-} ]] || echo "${licence_notes[$package]}" >"$licences/$package/NOTE"
  done
  recipe_licences "$licences"
  {
    echo "# Debian 12 source packages built into this prefix ($target)"
    for package in "${packages[@]}"; do echo "$package $(version_of "$package")"; done
    echo "# the toolchain"
    recipe_identity
  } >"$stage/versions.txt"
}

if [[ ! -d $prefix ]] || ((check)); then make_work "$cache/build.XXXXXX"; fi
if [[ -d $prefix ]]; then
  say "ready in the cache"
else
  started=$SECONDS
  for package in "${packages[@]}"; do fetch "$package"; done
  stage=$work/stage$prefix
  logs=$cache/logs/$target
  mkdir -p "$stage" "$logs" "$work/source"
  for package in "${packages[@]}"; do build_package "$package"; done
  write_licences
  # Whole or not at all: a prefix in place is a finished one.
  mv -T "$stage" "$prefix"
  say "built in $((SECONDS - started)) s"
fi

if ((check)); then
  mkdir "$work/check"
  recipe_check "$prefix" "$work/check" || die "the check of $prefix failed"
fi
echo "$prefix"
