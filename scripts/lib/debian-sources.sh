# shellcheck shell=bash
# Fetches and unpacks Debian's source packages of the libraries that the
# cross builds (Windows, the web page) compile themselves, at the versions
# the Linux build links. Sourced by scripts/build-libraries; each function
# takes what it works on as arguments.

# shellcheck source=scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# The source version of an installed -dev package: the cross builds are made
# from the very sources the Linux build's libraries came from.
source_version() {
  dpkg-query -W -f='${source:Version}' "$1"
}

# apt-get source needs a source entry: the system's own entry with deb-src,
# in a file of its own beside it.
add_source_entries() {
  if grep -rqsE '^(deb-src |Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return
  fi
  local list=/etc/apt/sources.list.d/debian.sources
  if [ -f "$list" ]; then
    sed 's/^Types: deb$/Types: deb-src/' "$list" |
      "${as_root[@]}" tee /etc/apt/sources.list.d/dornavel-vva-sources.sources >/dev/null
  else
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      "${as_root[@]}" tee /etc/apt/sources.list.d/dornavel-vva-sources.list >/dev/null
  fi
  "${as_root[@]}" apt-get update -qq
}

# Some mirrors carry a source package's tarballs but not its .dsc, which
# apt-get source needs. Then the files that the archive's signed index lists
# are fetched by apt against their checksums and unpacked as dpkg-source
# would: the upstream tarball, Debian's folder over it, Debian's patches.
# unpack_without_dsc WORK LOG PACKAGE VERSION: into WORK, apt's output to LOG.
unpack_without_dsc() {
  local work=$1 log=$2 package=$3 version=$4
  local dir="$work/$package-${version#*:}"
  local uri file hash
  echo "$package $version: no .dsc on the mirror; unpacking its tarballs" >&2
  mkdir -p "$dir"
  while read -r uri file _ hash; do
    uri=${uri//\'/}
    case $file in
      *.dsc) continue ;;
    esac
    /usr/lib/apt/apt-helper download-file "$uri" "$work/$file" "$hash" >>"$log"
    case $file in
      *.orig.tar.*) tar -xf "$work/$file" -C "$dir" --strip-components=1 ;;
      *.debian.tar.*) tar -xf "$work/$file" -C "$dir" ;;
    esac
  done < <(apt-get source --print-uris -qq "$package=$version")
  [ -d "$dir/debian" ] || return 0
  local patch_name
  if [ -f "$dir/debian/patches/series" ]; then
    grep -vE '^[[:space:]]*(#|$)' "$dir/debian/patches/series" | while read -r patch_name _; do
      patch -d "$dir" -p1 -s <"$dir/debian/patches/$patch_name"
    done
  fi
}

# fetch_sources WORK LOG PACKAGE=VERSION...: unpacks each source package
# into WORK (apt's download output to LOG) and prints the folder of each,
# one a line, in the order given.
fetch_sources() {
  local work=$1 log=$2
  shift 2
  add_source_entries >&2
  local package
  for package in "$@"; do
    (cd "$work" && apt-get source -qq "$package" 2>&1 |
      grep -v '^W: Download is performed unsandboxed' >&2 || true)
    [ -n "$(find "$work" -maxdepth 1 -type d -name "${package%%=*}-*")" ] ||
      unpack_without_dsc "$work" "$log" "${package%%=*}" "${package#*=}" >&2
    local dir
    dir=$(find "$work" -maxdepth 1 -type d -name "${package%%=*}-*" | head -1)
    [ -n "$dir" ] || { echo "apt-get source ${package%%=*} failed" >&2; return 1; }
    echo "$dir"
  done
}
