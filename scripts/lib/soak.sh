# shellcheck shell=bash
# The soak run's length, as the scripts pass it on: CTest's `soak` test runs
# vva_soak, which reads SOAK_SECONDS from its environment and refuses less
# than 30 s (its memory check needs samples well past its 20 s warm-up; see
# tests/soak/soak.cpp). A script checks the value before it starts, so that
# a wrong one is said at once and not when the soak test comes up.

# shellcheck source=scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

soak_least_seconds=30

# check_soak_seconds VALUE: fails unless VALUE is a whole number of seconds,
# at least the least the soak run takes.
check_soak_seconds() {
  if ! [[ $1 =~ ^[0-9]+$ ]] || [ "$((10#$1))" -lt "$soak_least_seconds" ]; then
    fail "SOAK_SECONDS=$1: the soak run takes a whole number of seconds, $soak_least_seconds or more"
  fi
}
