#!/bin/sh
# The batch example of the README, run as it stands on a copy of examples/Terminat.Log, writes
# its report: the first user who tries it gets a summary, not a failure line.
# Usage: readme_batch_example_test.sh PROGRAM SOURCE_DIR
set -eu
program=$1
source=$2
example=$(sed -n 's/^    dialsum \(TERMINAT\.LOG .*\)$/\1/p' "$source/README.md")
[ -n "$example" ] || { echo "no batch example in the README" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source/examples/Terminat.Log" "$work/"
cd "$work"
status=0
# The words are split as the README's reader would type them.
# shellcheck disable=SC2086
"$program" $example </dev/null >/dev/null 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  echo "dialsum $example ended with $status:" >&2
  cat Dialsum.log >&2
  exit 1
fi
