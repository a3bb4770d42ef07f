#!/bin/sh
# run-test.sh HOME PROGRAM [ARGS...]: runs a test program in a fresh home folder.
home=$1; shift
rm -rf "$home" && mkdir -p "$home/.config" "$home/run" && chmod 700 "$home/run" || exit 1
exec "$@"
