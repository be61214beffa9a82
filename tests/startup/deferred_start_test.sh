#!/usr/bin/env bash
# The command line's static constructors run when it is parsed, not at
# start-up (src/culvert/commands/deferred_start.hpp): the build renames the
# start-up list of its object file to culvert_deferred_init. A toolchain that
# dropped that section, or put it back into the start-up list, would leave
# --help without its constructors, or bring their cost back to every run,
# without a word. Checked here:
#   - the section is in the program, not empty, and bounded by the symbols
#     the program walks it with (__start_/__stop_culvert_deferred_init);
#   - it lies outside .init_array, the list the C library runs at start-up;
#   - --help, batch --help and --version work from the installed program
#     (cmake --install to a scratch prefix, plain and stripped as packages
#     ship), as they do from the built one.
#
#   deferred_start_test.sh BUILD_DIR PROGRAM
set -euo pipefail
build=$1
program=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A section's address and size in hexadecimal, from `readelf -SW` ("[ 7] name
# TYPE address offset size ..."); nothing when the program has no such section.
sections=$(readelf -SW "$program")
section() { sed -n "s/^ *\[ *[0-9]*\] $1 \+[A-Z_]\+ \+\([0-9a-f]\+\) [0-9a-f]\+ \([0-9a-f]\+\) .*/\1 \2/p" <<<"$sections"; }
symbol() { sed -n "s/^\([0-9a-f]\+\) [A-Za-z] $1\$/\1/p" <<<"$symbols"; }
symbols=$(nm "$program")

read -r deferred_address deferred_size < <(section culvert_deferred_init; echo) || true
read -r start_address start_size < <(section '\.init_array'; echo) || true
if [ -z "${deferred_address:-}" ]; then
  fail "no section culvert_deferred_init in $program"
elif [ -z "${start_address:-}" ]; then
  fail "no section .init_array in $program"
else
  deferred_begin=$((16#$deferred_address))
  deferred_end=$((deferred_begin + 16#$deferred_size))
  start_begin=$((16#$start_address))
  start_end=$((start_begin + 16#$start_size))
  ((deferred_end > deferred_begin)) || fail "culvert_deferred_init is empty"
  ((deferred_end <= start_begin || deferred_begin >= start_end)) \
    || fail "culvert_deferred_init [$deferred_begin, $deferred_end) lies in .init_array [$start_begin, $start_end)"
  first=$(symbol __start_culvert_deferred_init)
  last=$(symbol __stop_culvert_deferred_init)
  [ -n "$first" ] && (( 16#$first == deferred_begin )) \
    || fail "__start_culvert_deferred_init (${first:-none}) is not the section's start"
  [ -n "$last" ] && (( 16#$last == deferred_end )) \
    || fail "__stop_culvert_deferred_init (${last:-none}) is not the section's end"
fi

# What the built program prints; the installed one must print the same.
run() {
  local binary=$1 name=$2
  shift 2
  local status=0
  (cd "$scratch" && "$binary" "$@" >"$scratch/$name.out" 2>"$scratch/$name.err" </dev/null) || status=$?
  echo "$status" >>"$scratch/$name.out"
}
for install in plain stripped; do
  prefix="$scratch/prefix-$install"
  options=()
  [ "$install" = stripped ] && options=(--strip)
  cmake --install "$build" --prefix "$prefix" "${options[@]}" >"$scratch/install.log" 2>&1 \
    || { cat "$scratch/install.log" >&2; fail "cmake --install ($install)"; continue; }
  [ -x "$prefix/bin/culvert" ] || { fail "no bin/culvert installed ($install)"; continue; }
  for arguments in "--help" "batch --help" "--version"; do
    name=${arguments// /_}
    # shellcheck disable=SC2086
    run "$program" "built$name" $arguments
    # shellcheck disable=SC2086
    run "$prefix/bin/culvert" "$install$name" $arguments
    [ "$(tail -n1 "$scratch/$install$name.out")" = 0 ] || fail "installed ($install) culvert $arguments: status $(tail -n1 "$scratch/$install$name.out")"
    [ -s "$scratch/$install$name.err" ] && fail "installed ($install) culvert $arguments wrote on standard error: $(cat "$scratch/$install$name.err")"
    cmp -s "$scratch/built$name.out" "$scratch/$install$name.out" \
      || fail "installed ($install) culvert $arguments prints otherwise than the built program"
  done
  grep -q '^Usage: culvert' "$scratch/$install--help.out" || fail "installed ($install) culvert --help shows no usage"
done

if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "culvert_deferred_init: $deferred_size bytes (hexadecimal) outside .init_array; --help works installed"
