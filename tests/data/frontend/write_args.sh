#!/bin/sh
# Stands in for a link opener: writes every argument after the first, each ended by a NUL byte,
# to the file named by the first, so a test can see the exact argument vector it was given.
out=$1
shift
printf '%s\0' "$@" > "$out.part" && mv "$out.part" "$out"
