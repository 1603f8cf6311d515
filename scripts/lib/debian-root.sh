# shellcheck shell=bash
# A minimal Debian root made with debootstrap, the file systems mounted into
# it, commands run inside it, and its removal. Shared by
# scripts/check-deb-clean and scripts/check-fresh-root. Everything here
# needs root.

# shellcheck source=scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# The main archive this machine installs from (deb822 or one-line sources,
# the security archive left out): a new root gets its packages where this
# machine gets its own, which it can reach.
host_mirror() {
  local uri
  uri=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
    awk '/^URIs:/ { for (i = 2; i <= NF; i++) print $i }' | grep -v -- '-security' | head -n 1 || true)
  if [ -z "$uri" ]; then
    uri=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      awk '$1 == "deb" && $2 !~ /^\[/ { print $2 } $1 == "deb" && $2 ~ /^\[/ { print $3 }' |
      grep -v -- '-security' | head -n 1 || true)
  fi
  echo "${uri:-http://deb.debian.org/debian}"
}

# debootstrap_minbase RELEASE DIR [MIRROR]: the base system of RELEASE in
# DIR, from MIRROR (by default this machine's archive). Its log goes beside
# DIR; its last lines are shown only when it fails. Returns non-zero on failure,
# so that the caller can clear up before failing.
debootstrap_minbase() {
  local release=$1 dir=$2 mirror=${3:-}
  [ -n "$mirror" ] || mirror=$(host_mirror)
  say "debootstrap --variant=minbase $release from $mirror into $dir"
  if ! debootstrap --variant=minbase "$release" "$dir" "$mirror" >"$dir.log" 2>&1; then
    tail -n 20 "$dir.log" >&2
    rm -f "$dir.log"
    return 1
  fi
  rm -f "$dir.log"
}

# Every mount made by the functions below, in order, so that exactly those
# are undone, last first.
root_mounts=()

# mount_in_root ROOT PATH MOUNT-ARGUMENT...: mounts onto ROOT/PATH
# (e.g. mount_in_root "$root" /proc -t proc proc).
mount_in_root() {
  local target=$1$2
  shift 2
  mkdir -p "$target"
  mount "$@" "$target"
  root_mounts+=("$target")
}

# bind_in_root ROOT PATH: this machine's PATH, seen at the same place inside.
bind_in_root() {
  mount_in_root "$1" "$2" --bind "$2"
}

# The kernel's file systems a chroot's package tools and programs expect.
mount_proc_sys_dev() {
  local root=$1
  mount_in_root "$root" /proc -t proc proc
  mount_in_root "$root" /sys -t sysfs sysfs
  bind_in_root "$root" /dev
  bind_in_root "$root" /dev/pts
  bind_in_root "$root" /dev/shm
}

unmount_last() {
  local last=${root_mounts[-1]}
  umount "$last" || umount -l "$last"
  unset 'root_mounts[-1]'
}

unmount_all() {
  while [ ${#root_mounts[@]} -gt 0 ]; do unmount_last; done
}

# in_root ROOT [NAME=VALUE...] COMMAND...: COMMAND as root inside ROOT, with
# a clean environment of its own plus the variables given.
in_root() {
  local root=$1
  shift
  chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

# Whatever still runs inside ROOT was started by this run (a viewer, a
# test's Xvfb); it would keep the mounts busy.
stop_processes_in_root() {
  local root=$1 p pids=()
  for p in /proc/[0-9]*; do
    if [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ]; then pids+=("${p#/proc/}"); fi
  done
  [ ${#pids[@]} -gt 0 ] || return 0
  kill "${pids[@]}" 2>/dev/null || true
  sleep 1
  kill -9 "${pids[@]}" 2>/dev/null || true
}

# remove_root ROOT: stops what runs inside, undoes the mounts, and deletes
# ROOT. Never deletes through a mount that is still there (/tmp/.X11-unix is
# on the same file system as the root, so --one-file-system alone would not
# stop it).
remove_root() {
  local root=$1
  stop_processes_in_root "$root"
  unmount_all
  if grep -q " $root/" /proc/mounts; then
    echo "$vva_name: left $root in place: still mounted below it" >&2
  else
    rm -rf --one-file-system "$root"
  fi
}
