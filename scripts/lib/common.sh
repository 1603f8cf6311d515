# shellcheck shell=bash
# What every script here shares: saying what it does, failing with a message,
# running a command as root, installing a missing tool, and undoing what it
# set up when it ends. Sourced; it sets no shell options of its own.

if [ -n "${vva_common_loaded:-}" ]; then return 0; fi
vva_common_loaded=1

# The name in front of every message; a script may make it more precise
# (check-fresh-root adds the release).
vva_name=$(basename "$0")

say() {
  echo "$vva_name: $*"
}

fail() {
  echo "$vva_name: FAIL: $*" >&2
  exit 1
}

# `"${as_root[@]}" COMMAND` runs COMMAND as root: directly when this is root,
# through sudo otherwise. Where there is neither, the prefix is a function
# that fails naming the command, so a script stops only at a step that really
# needs root, and says why.
no_root_for() {
  fail "'$*' needs root: this is not root, and there is no sudo"
}
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  as_root=(no_root_for)
fi

# The folder of what the project's scripts compile once and keep: the cross
# builds' libraries, the compiler cache, the files clang-tidy passed.
vva_cache_dir() {
  echo "${VVA_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/dornavel-vva}"
}

# True when commands can run as root (this is root, or sudo is there).
can_be_root() {
  [ "${as_root[0]:-}" != no_root_for ]
}

# For the scripts that do nearly everything as root (mounts, chroot, apt on
# this machine): stop at once rather than at the first step that needs it.
require_root() {
  [ "$(id -u)" -eq 0 ] || fail "needs root ($*)"
}

# ensure_commands COMMAND:PACKAGE...: installs, from Debian, the package of
# each command that is not on PATH.
ensure_commands() {
  local pair packages=()
  for pair in "$@"; do
    command -v "${pair%%:*}" >/dev/null && continue
    # Several commands may come from one package: name it once.
    [[ " ${packages[*]} " == *" ${pair#*:} "* ]] || packages+=("${pair#*:}")
  done
  [ ${#packages[@]} -gt 0 ] || return 0
  say "installing on this machine: ${packages[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
}

# at_exit COMMAND [ARG...]: runs the command when the script ends, however it
# ends (an interrupt too), after those registered later: what was set up
# last is undone first. `exit_status` holds the script's status meanwhile,
# and stays the script's status.
vva_exit_actions=()
at_exit() {
  vva_exit_actions+=("$(printf '%q ' "$@")")
  trap vva_run_exit_actions EXIT
  trap 'exit 130' INT TERM
}
vva_run_exit_actions() {
  exit_status=$?
  set +e
  local i
  for ((i = ${#vva_exit_actions[@]} - 1; i >= 0; i--)); do
    eval "${vva_exit_actions[i]}"
  done
  exit "$exit_status"
}
