#!/usr/bin/env bash
# Everything the build, tests, tools and benchmarks read is in the repository:
# nothing may refer to the folder named "shared" beside or above it (one or
# more parent steps, then that name), which a fresh clone has not. Lists the lines that do
# and fails; this script is the one file that may name the folder.
# Usage: tools/outside-refs.sh [repository]   (default: this one)
#        tools/outside-refs.sh --self-test    (checks the check on a scratch repository)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
pattern='(\.\./)+shared([^[:alnum:]_]|$)'

check() {  # repository
  cd "$1"
  git rev-parse --git-dir >/dev/null 2>&1 || return 0
  if git grep -n -I --untracked -E "$pattern" -- . ':!tools/outside-refs.sh'; then
    echo "outside-refs: the lines above refer to a folder outside the repository; copy what they need into it" >&2
    return 1
  fi
}

if [ "${1:-}" = "--self-test" ]; then
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  git -C "$scratch" init -q
  mkdir -p "$scratch/tools" "$scratch/src"
  cp "$0" "$scratch/tools/outside-refs.sh"
  up=..
  echo "const char* tables = \"res/config\";  // $up/engine/x.h, $up/sharedness, shared/" >"$scratch/src/a.cpp"
  (check "$scratch" >/dev/null) || { echo "outside-refs: a clean tree was refused" >&2; exit 1; }
  for ref in "$up/shared/notes/x.md" "$up/$up/shared" "cat $up/shared"; do
    echo "$ref" >"$scratch/src/b.txt"
    if (check "$scratch" >/dev/null 2>&1); then echo "outside-refs: \"$ref\" went unseen" >&2; exit 1; fi
  done
  echo "outside-refs: self-test ok"
  exit 0
fi
check "${1:-$here/..}"
