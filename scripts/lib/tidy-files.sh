#!/usr/bin/env bash
# clang-tidy over the files of one build whose paths match a pattern, each
# with its own compile command from that build's compile_commands.json.
# Usage: scripts/lib/tidy-files.sh BUILD-FOLDER PATTERN [CLANG-TIDY-ARGUMENT...]
# PATTERN is an extended regular expression matched against the absolute
# path from its start; the arguments go to every clang-tidy call (a cross
# build's target and system headers, say).
#
# The static analyser makes clang-tidy slow (a minute for some test files
# on two cores), so a file that passed is remembered: under a key made of
# clang-tidy's version, the checks, the arguments, the file's compile
# command and the contents of the file and of every header it includes (as
# the build's last compile of it found them, from ninja's record), the
# clone's own path taken out of the command. Any change to any of them
# checks the file again. The keys are kept in VVA_TIDY_CACHE (by default
# ~/.cache/dornavel-vva/tidy); VVA_TIDY_CACHE=off checks every file.
set -euo pipefail
build=$1 pattern=$2
shift 2
cache=${VVA_TIDY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/dornavel-vva/tidy}

# "FILE<tab>OBJECT<tab>COMMAND" for each file of the build, first entry only.
entries=$(awk '
  /^ *"command": / { command = $0; object = ""
                     if (match($0, / -o [^ ]+ /)) object = substr($0, RSTART + 4, RLENGTH - 5) }
  /^ *"file": / { file = $0; sub(/^ *"file": *"/, "", file); sub(/",? *$/, "", file)
                  if (!(file in seen)) { seen[file] = 1; print file "\t" object "\t" command } }
' "$build/compile_commands.json" | grep -E "^$pattern" || true)
if [ -z "$entries" ]; then
  echo "tidy-files: no file of $build/compile_commands.json matches $pattern" >&2
  exit 1
fi

settings=$(clang-tidy --version; cat .clang-tidy; printf '%s\n' "$@")
to_check=()
keys=()
while IFS=$'\t' read -r file object command; do
  key=
  if [ "$cache" != off ] && [ -n "$object" ]; then
    # The headers as ninja recorded them; none where the record is missing
    # or stale, and then the file is checked.
    deps=$(ninja -C "$build" -t deps "$object" 2>/dev/null | awk 'NR == 1 && !/\(VALID\)/ { exit } NR > 1 { print $1 }')
    if [ -n "$deps" ]; then
      # The clone's own place is left out, so that a clone elsewhere (each
      # CI run makes one) finds the keys of the last.
      # ninja records the headers as the compiler named them, relative to
      # the build folder where ccache made the paths relative. A header that
      # cannot be read leaves the file without a key: it is checked.
      if ! key=$( (echo "$settings" && echo "${command//"$PWD"/}" &&
        cd "$build" && tr '\n' '\0' <<<"$deps" | xargs -0 cat) | sha256sum | cut -c1-40); then
        key=
      fi
    fi
  fi
  if [ -n "$key" ] && [ -f "$cache/$key" ]; then continue; fi
  to_check+=("$file")
  keys+=("${key:-none}")
done <<<"$entries"

total=$(wc -l <<<"$entries")
echo "clang-tidy: $total files of $build, ${#to_check[@]} changed since they last passed"
[ ${#to_check[@]} -gt 0 ] || exit 0
mkdir -p "$cache" 2>/dev/null || cache=off
# One file a call, so that each one that passes is remembered alone.
# shellcheck disable=SC2016 # the script is bash -c's own
for i in "${!to_check[@]}"; do printf '%s\0%s\0' "${to_check[i]}" "${keys[i]}"; done |
  xargs -0 -n 2 -P "$(nproc)" bash -c '
    cache=$1 build=$2
    shift 2
    # xargs puts the file and its key last, after the arguments.
    file=${*: -2:1} key=${*: -1}
    set -- "${@:1:$#-2}"
    clang-tidy -p "$build" --quiet "$@" "$file" || exit 1
    if [ "$key" != none ] && [ "$cache" != off ]; then : >"$cache/$key"; fi
  ' check "$cache" "$build" "$@"
