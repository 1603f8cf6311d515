# shellcheck shell=bash
# shellcheck disable=SC2154 # the run's settings come from scripts/check-fresh-root
# The steps of scripts/check-fresh-root, one function each, in the order it
# runs them. They share the run's settings and state as variables set by
# that script (release, repo, cache, work, the timeouts) and by the steps
# themselves (base, root, root_env).

# shellcheck source=scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# shellcheck source=scripts/lib/debian-root.sh
source "$(dirname "${BASH_SOURCE[0]}")/debian-root.sh"
# shellcheck source=scripts/lib/viewer-display.sh
source "$(dirname "${BASH_SOURCE[0]}")/viewer-display.sh"

# How long the run has taken so far.
elapsed() {
  echo "$((SECONDS - run_started))s"
}

# record_time STEP SECONDS: a line "RELEASE STEP SECONDS" for the caller's
# VVA_STAGE_TIMES, where it is set.
record_time() {
  if [ -n "${VVA_STAGE_TIMES:-}" ]; then echo "$release $1 $2" >>"$VVA_STAGE_TIMES"; fi
}

# The commands' logs in $work are kept when the run fails.
keep_logs_on_failure() {
  if [ "$exit_status" -ne 0 ] && compgen -G "$work/*.log" >/dev/null; then
    local keep=${TMPDIR:-/var/tmp}/check-fresh-root-$release-logs
    mkdir -p "$keep" && cp "$work"/*.log "$keep"/ && echo "$vva_name: logs kept in $keep" >&2
  fi
  rm -rf "$work"
}

# --- 1. the tools this machine needs: to make the root, and to watch the
# viewer's window from outside.
install_host_tools() {
  ensure_commands debootstrap:debootstrap Xvfb:xvfb xdotool:xdotool import:imagemagick \
    compare:imagemagick identify:imagemagick git:git
}

# --- 2. the bare base root, cached as a tarball per release and
# architecture and made again after a week; sets `base`.
cached_base_root() {
  base="$cache/$release-$(dpkg --print-architecture)-minbase.tar"
  if [ -f "$base" ] && [ -z "$(find "$base" -mtime +7)" ]; then
    return 0
  fi
  mkdir -p "$cache"
  local fresh
  fresh=$(mktemp -d "$cache/.boot-$release.XXXXXX")
  if ! debootstrap_minbase "$release" "$fresh"; then
    rm -rf --one-file-system "$fresh"
    fail "debootstrap"
  fi
  # Nothing downloaded may be carried over: the commands fetch their own.
  rm -rf "$fresh"/var/cache/apt/archives/*.deb "$fresh"/var/lib/apt/lists/*
  tar -C "$fresh" -cf "$base.part" --numeric-owner .
  mv "$base.part" "$base"
  rm -rf --one-file-system "$fresh"
  say "base root cached as $base ($(elapsed))"
}

# --- 3. a root of this run's own, unpacked from the base, with the kernel's
# file systems, the network as this machine has it, and a clean clone of
# what is committed (not a copy of the working tree); sets `root` and
# `root_env`.
make_run_root() {
  root=$(mktemp -d "${TMPDIR:-/var/tmp}/vva-root-$release.XXXXXX")
  at_exit remove_root "$root"
  tar -C "$root" -xf "$base" --numeric-owner
  # The root folder as an installed system has it: apt drops to the _apt
  # user to download, and the Wayland tests run sway as nobody. After the
  # unpacking, which gives it the mode of the folder the base was packed
  # from (mktemp's 700).
  chmod 755 "$root"
  mount_proc_sys_dev "$root"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  trust_host_authorities
  clone_head_into_root
  hand_in_cache
}

# Where this machine trusts certificate authorities of its own (a proxy's,
# added locally), node in the root (npm, for the page test) is told to trust
# them too; a machine without any adds nothing.
trust_host_authorities() {
  root_env=()
  local ca host_cas=()
  for ca in /usr/local/share/ca-certificates/*.crt /usr/local/share/ca-certificates/*/*.crt; do
    if [ -f "$ca" ]; then host_cas+=("$ca"); fi
  done
  [ ${#host_cas[@]} -gt 0 ] || return 0
  cat "${host_cas[@]}" >"$root/etc/host-certificate-authorities.pem"
  root_env+=(NODE_EXTRA_CA_CERTS=/etc/host-certificate-authorities.pem)
}

clone_head_into_root() {
  local head
  head=$(git -C "$repo" rev-parse HEAD)
  git clone -q --no-hardlinks --no-checkout "$repo" "$root/root/dornavel-vva"
  git -C "$root/root/dornavel-vva" -c advice.detachedHead=false checkout -q "$head"
  say "root $root, clone of $(git -C "$repo" log --oneline -1 "$head")"
}

# What is compiled, not what is installed, is handed in from this machine:
# the cross builds' libraries (scripts/build-libraries keys them by their
# sources' versions and their recipe), the compiler cache (keyed by the
# compiler) and the files clang-tidy has passed (scripts/lib/tidy-files.sh
# keys them by contents and clang-tidy's version), so that none is made
# again for the same inputs. Every key tells the releases apart. The folder is this machine's VVA_CACHE_DIR, by
# default ~/.cache/dornavel-vva; VVA_ROOT_CACHE=off hands nothing in.
hand_in_cache() {
  [ "${VVA_ROOT_CACHE:-on}" != off ] || return 0
  local cache
  cache=$(vva_cache_dir)
  mkdir -p "$cache"
  mount_in_root "$root" /root/.cache/dornavel-vva --bind "$cache"
  say "the compiled cache $cache handed in"
}

# A command in the clone inside the root, as root, with the run's environment.
in_run_root() {
  in_root "$root" "${root_env[@]}" "$@"
}

# --- 4. the run command on a display of this machine: a frame must be on
# screen, and Esc must end it with status 0. The host's socket folder is
# shared for this step only: the tests start X servers of their own inside
# the root, and those must not replace a socket that belongs to a server out
# here.
run_viewer_step() {
  bind_in_root "$root" /tmp/.X11-unix
  start_display
  say "scripts/run-viewer on display $DISPLAY"
  local step=$SECONDS window
  start_viewer "$work/run-viewer.log" \
    in_run_root DISPLAY="$DISPLAY" bash -c 'cd /root/dornavel-vva && exec scripts/run-viewer'
  window=$(wait_for_window "$viewer_timeout")
  say "window $window mapped after $((SECONDS - step))s (install and build included)"
  expect_frame_then_esc "$window" "$repo/assets/frames" 20
  say "the run step took $((SECONDS - step))s"
  record_time run-viewer "$((SECONDS - step))"
  stop_xvfb
  unmount_last # /tmp/.X11-unix, the last mount made
  chmod 1777 "$root/tmp/.X11-unix"
}

# --- 5. the test command, its progress lines shown as they come, its whole
# output kept for a failure.
run_tests_step() {
  say "FUZZ_SECONDS=$fuzz_seconds SOAK_SECONDS=$soak_seconds SKIP_STAGES='$skip_stages' scripts/run-tests"
  local step=$SECONDS status
  {
    status=0
    in_run_root FUZZ_SECONDS="$fuzz_seconds" SOAK_SECONDS="$soak_seconds" SKIP_STAGES="$skip_stages" \
      VVA_STAGE_TIMES=/root/stage-times VVA_STAGE_PLACE="$release" \
      timeout "$tests_timeout" bash -c 'cd /root/dornavel-vva && exec scripts/run-tests' ||
      status=$?
    echo "$status" >"$work/run-tests.status"
  } 2>&1 | tee "$work/run-tests.log" |
    grep --line-buffered -E '^(== |check-deb|[0-9]+% tests passed|The following)' || true
  status=$(cat "$work/run-tests.status")
  if [ -n "${VVA_STAGE_TIMES:-}" ] && [ -f "$root/root/stage-times" ]; then
    cat "$root/root/stage-times" >>"$VVA_STAGE_TIMES"
  fi
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$work/run-tests.log"
    fail "scripts/run-tests: status $status"
  fi
  say "scripts/run-tests passed in $((SECONDS - step))s"
}
