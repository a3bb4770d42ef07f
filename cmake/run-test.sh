#!/bin/sh
# run-test.sh PROGRAM [ARGS...]: runs a test program in a fresh, empty home
# of its own under TMPDIR (HOME with its configuration, data and runtime
# folders), so no test sees the user's or another test's settings, and
# removes it when the program ends.
home=$(mktemp -d "${TMPDIR:-/tmp}/kxv-test-home.XXXXXX") || exit 1
trap 'rm -rf "$home"' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
mkdir -p "$home/.config" "$home/.local/share" "$home/run" && chmod 700 "$home/run" || exit 1
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
       XDG_RUNTIME_DIR="$home/run"
"$@"
