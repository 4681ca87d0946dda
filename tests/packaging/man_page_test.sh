#!/bin/sh
# The manual page renders with the man macros and every groff warning on, without a word said.
set -eu
warnings=$(groff -man -ww -z "$1" 2>&1) || { printf '%s\n' "$warnings"; exit 1; }
if [ -n "$warnings" ]; then
  printf '%s\n' "$warnings"
  exit 1
fi
