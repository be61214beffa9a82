#!/usr/bin/env bash
# Cross-builds culvert.exe (preset windows) and runs it under Wine, headless,
# against the Linux build (preset release):
#   - every example of examples/ and every reviewed case of tests/programs/,
#     each in a fresh directory: OUTPUT.TXT byte for byte the reviewed one, and
#     the exit status, the console and the diagnostics those of the Linux build;
#   - the platform module (tests/windows/platform_check): raw bytes, the
#     rename over an existing file, UTF-8 names, devices; a missing INPUT.TXT,
#     an OUTPUT.TXT that cannot be opened, INPUT.TXT with CR LF line ends;
#   - the arithmetic: a generated table of 100,000 designs sized by both
#     builds (tests/windows/sizing_values), every value compared bit for bit,
#     and the same table through `culvert batch` of both builds;
#   - --version, --help and batch --help print the same on both, and so do
#     the curves of the examples (as tables and SVG pictures) once `curve` exists;
#   - the zip made with CPack: unpacked, its culvert.exe run on an example.
# When Wine cannot run on this machine the script says so and skips the runs
# (the cross-build still has to succeed).
#
#   tests/windows/run-under-wine.sh          (CI set: warnings are errors)
#   ROWS=20000 tests/windows/run-under-wine.sh   a smaller table
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
started=$SECONDS
rows=${ROWS:-100000}

# The cross-compiler is needed; Wine only to run what it builds.
scripts/setup-debian windows || echo "scripts/setup-debian windows failed; going on with what is installed"
prefix=
[ -n "${CI:-}" ] && prefix=ci-

echo "== cross-building culvert.exe (preset ${prefix}windows)"
cmake --preset "${prefix}windows" >/dev/null
cmake --build --preset "${prefix}windows" --target culvert sizing_values platform_check
echo "== building the Linux reference (preset ${prefix}release)"
cmake --preset "${prefix}release" >/dev/null
cmake --build --preset "${prefix}release" --target culvert design_table sizing_values platform_check

exe="$root/build/windows/culvert.exe"
linux="$root/build/release/culvert"
dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | sort | tr '\n' ' ')
if [ "$dlls" != "KERNEL32.dll msvcrt.dll " ]; then
  echo "FAIL: culvert.exe needs DLLs beyond KERNEL32.dll and msvcrt.dll: $dlls" >&2
  exit 1
fi

if ! command -v wine >/dev/null; then
  echo "SKIP: Wine is not installed here; culvert.exe was built but not run"
  exit 0
fi

scratch=$(mktemp -d)
export WINEPREFIX="$scratch/wine-prefix"
export WINEDEBUG=-all
# No Mono or Gecko installers, no window: the programs are console programs.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# No run may hang the CI: every Wine program gets ten minutes at most.
wine_program=$(command -v wine)
wine() { timeout 600 "$wine_program" "$@"; }
if ! timeout 300 wineboot --init >"$scratch/wineboot.log" 2>&1 || ! timeout 120 wineserver -w; then
  echo "SKIP: Wine cannot run on this machine; culvert.exe was built but not run:"
  sed 's/^/  /' "$scratch/wineboot.log"
  exit 0
fi
echo "== Wine: $(wine --version) ($((SECONDS - started)) s so far)"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# The path of a file as Windows programs under Wine see it (drive Z: is /).
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# run_case NAME DIR: runs both builds in fresh copies of DIR's INPUT.TXT (an
# earlier, longer report in place) and compares.
run_case() {
  local name=$1 case_dir=$2 build
  for build in linux windows; do
    local work="$scratch/$name-$build"
    mkdir -p "$work"
    cp "$case_dir/INPUT.TXT" "$work/"
    head -c 20000 /dev/zero | tr '\0' x >"$work/OUTPUT.TXT"
    local status=0
    if [ "$build" = linux ]; then
      (cd "$work" && "$linux" >console.out 2>diagnostics.out) || status=$?
    else
      (cd "$work" && wine "$exe" >console.out 2>diagnostics.out) || status=$?
    fi
    echo "$status" >"$work/status"
  done
  local l="$scratch/$name-linux" w="$scratch/$name-windows"
  cmp -s "$w/OUTPUT.TXT" "$case_dir/OUTPUT.TXT" || fail "$name: OUTPUT.TXT differs from the reviewed report"
  cmp -s "$l/OUTPUT.TXT" "$case_dir/OUTPUT.TXT" || fail "$name: the Linux build's OUTPUT.TXT differs from the reviewed report"
  cmp -s "$w/INPUT.TXT" "$case_dir/INPUT.TXT" || fail "$name: INPUT.TXT was changed"
  local part
  for part in status console.out diagnostics.out; do
    cmp -s "$l/$part" "$w/$part" || fail "$name: $part differs: Linux '$(cat -A "$l/$part")', Windows '$(cat -A "$w/$part")'"
  done
}

echo "== examples and reviewed cases"
cases=0
for case_dir in examples/*/ tests/programs/*/; do
  [ -f "$case_dir/INPUT.TXT" ] || continue
  run_case "$(basename "$case_dir")" "$root/$case_dir"
  cases=$((cases + 1))
done
# CR LF line ends in INPUT.TXT, as Windows editors write it.
mkdir -p "$scratch/crlf-case"
sed 's/$/\r/' examples/height-unsubmerged/INPUT.TXT >"$scratch/crlf-case/INPUT.TXT"
cp examples/height-unsubmerged/OUTPUT.TXT "$scratch/crlf-case/"
run_case crlf "$scratch/crlf-case"
cases=$((cases + 1))
echo "$cases cases run"

echo "== the platform module"
mkdir -p "$scratch/platform-linux" "$scratch/platform-windows"
build/release/tests/windows/platform_check "$scratch/platform-linux" Brücke >"$scratch/platform-linux.out" ||
  { cat "$scratch/platform-linux.out" >&2; fail "the platform checks fail on Linux"; }
wine build/windows/tests/windows/platform_check.exe "$(windows_path "$scratch/platform-windows")" Brücke \
  >"$scratch/platform-windows.out" 2>&1 || fail "the platform checks fail under Wine"
tr -d '\r' <"$scratch/platform-windows.out"
[ "$(ls -A "$scratch/platform-windows")" = OUTPUT.TXT ] ||
  fail "platform_check under Wine left: $(ls -A "$scratch/platform-windows")"

echo "== file failures"
work="$scratch/missing-input"
mkdir -p "$work"
status=0
(cd "$work" && wine "$exe" >console.out 2>diagnostics.out) || status=$?
[ "$status" = 2 ] || fail "missing INPUT.TXT: status $status, not 2"
grep -q '^culvert: cannot open channel 5, file Z:\\.*\\INPUT.TXT: file not found$' "$work/diagnostics.out" ||
  fail "missing INPUT.TXT: diagnostic '$(cat "$work/diagnostics.out")'"
[ ! -e "$work/OUTPUT.TXT" ] || fail "missing INPUT.TXT: OUTPUT.TXT was created"
work="$scratch/report-directory"
mkdir -p "$work/OUTPUT.TXT"
cp examples/height-unsubmerged/INPUT.TXT "$work/"
status=0
(cd "$work" && wine "$exe" >console.out 2>diagnostics.out) || status=$?
[ "$status" = 2 ] || fail "OUTPUT.TXT a directory: status $status, not 2"
grep -q '^culvert: cannot open channel 6, file Z:\\.*\\OUTPUT.TXT: ' "$work/diagnostics.out" ||
  fail "OUTPUT.TXT a directory: diagnostic '$(cat "$work/diagnostics.out")'"

# A run that ends with a diagnostic keeps the earlier report and leaves no
# temporary file: a malformed value (status 2), a negative slope (status 3).
for failure in "2 5 0.01 30 1.2.3 0.3 0.013 0.5 1 2" "3 5 -0.01 30 1 0.3 0.013 0.5 1 2"; do
  expected=${failure%% *}
  work="$scratch/failure-$expected"
  mkdir -p "$work"
  printf 'CULVERT DESIGN DATA\r\n\r\n\r\n2 1\r\nQ S0\r\n%s\r\n' "${failure#* }" >"$work/INPUT.TXT"
  printf 'earlier report\r\n' >"$work/OUTPUT.TXT"
  status=0
  (cd "$work" && wine "$exe" >console.out 2>diagnostics.out) || status=$?
  [ "$status" = "$expected" ] || fail "status $status, not $expected: $(cat "$work/diagnostics.out")"
  [ "$(cat "$work/OUTPUT.TXT")" = $'earlier report\r' ] || fail "status $expected: the earlier report was not kept"
  leftovers=$(ls -A "$work" | grep -v -x -e INPUT.TXT -e OUTPUT.TXT -e console.out -e diagnostics.out || true)
  [ -z "$leftovers" ] || fail "status $expected: left behind: $leftovers"
done

echo "== $rows generated designs sized by both builds"
table="$scratch/designs.csv"
build/release/tests/windows/design_table "$rows" >"$table"
build/release/tests/windows/sizing_values "$table" >"$scratch/values-linux.txt"
wine build/windows/tests/windows/sizing_values.exe "$(windows_path "$table")" >"$scratch/values-windows.txt"
tests/windows/compare-values "$scratch/values-linux.txt" "$scratch/values-windows.txt" ||
  fail "the Windows build's values differ from the Linux build's"
# Bit for bit, not only as printed.
cmp -s "$scratch/values-linux.txt" "$scratch/values-windows.txt" ||
  fail "the Windows build's values differ from the Linux build's in some bit"

if [ -f src/culvert/commands/command_line.cpp ]; then
  echo "== the command line: --version, --help, batch"
  for arguments in "--version" "--help" "batch --help"; do
    # shellcheck disable=SC2086
    "$linux" $arguments >"$scratch/cli-linux.out" 2>&1 || true
    # shellcheck disable=SC2086
    wine "$exe" $arguments >"$scratch/cli-windows.out" 2>&1 || true
    cmp -s "$scratch/cli-linux.out" "$scratch/cli-windows.out" ||
      fail "culvert $arguments prints differently: $(diff "$scratch/cli-linux.out" "$scratch/cli-windows.out" | head -5)"
  done
  # The same table through batch: the output written to a file (replacing an
  # earlier one, a temporary file renamed over it) and to standard output.
  status_linux=0
  status_windows=0
  "$linux" batch "$table" -o "$scratch/batch-linux.csv" 2>"$scratch/batch-linux.err" || status_linux=$?
  printf 'an earlier table\r\n' >"$scratch/batch-windows.csv"
  wine "$exe" batch "$(windows_path "$table")" -o "$(windows_path "$scratch/batch-windows.csv")" \
    2>"$scratch/batch-windows.err" || status_windows=$?
  [ "$status_linux" = "$status_windows" ] || fail "batch: status $status_windows, on Linux $status_linux"
  cmp -s "$scratch/batch-linux.csv" "$scratch/batch-windows.csv" || fail "batch: the tables differ"
  cmp -s "$scratch/batch-linux.err" "$scratch/batch-windows.err" || fail "batch: the diagnostics differ"
  wine "$exe" batch --jobs 1 "$(windows_path "$table")" >"$scratch/batch-stdout.csv" 2>/dev/null || true
  cmp -s "$scratch/batch-linux.csv" "$scratch/batch-stdout.csv" || fail "batch: the table on standard output differs"
  echo "batch: $(($(wc -l <"$scratch/batch-linux.csv") - 1)) rows, the same table from both builds"
  # The reviewed batch example.
  if [ -f examples/batch/crossings.csv ]; then
    wine "$exe" batch "$(windows_path "$root/examples/batch/crossings.csv")" -o "$(windows_path "$scratch/crossings.csv")" \
      2>/dev/null || true
    cmp -s "$scratch/crossings.csv" examples/batch/crossings-sized.csv ||
      fail "batch: examples/batch gives another table than crossings-sized.csv"
  fi
  if ls -A "$scratch" | grep -q '^\.batch-windows'; then fail "batch left a temporary file"; fi
fi

if "$linux" --help 2>/dev/null | grep -q '^ *curve'; then
  echo "== curve: every example's curve as a table and as a picture"
  for case_dir in examples/*/; do
    [ -f "$case_dir/INPUT.TXT" ] || continue
    name=$(basename "$case_dir")
    for build in linux windows; do
      work="$scratch/curve-$name-$build"
      mkdir -p "$work"
      cp "$case_dir/INPUT.TXT" "$work/"
      status=0
      if [ "$build" = linux ]; then
        (cd "$work" && "$linux" curve --csv >curve.csv 2>curve.err && "$linux" curve -o curve.svg 2>>curve.err) ||
          status=$?
      else
        (cd "$work" && wine "$exe" curve --csv >curve.csv 2>curve.err && wine "$exe" curve -o curve.svg 2>>curve.err) ||
          status=$?
      fi
      echo "$status" >"$work/status"
    done
    [ -s "$scratch/curve-$name-linux/curve.csv" ] || fail "curve of $name: the Linux build wrote no table"
    for part in status curve.csv curve.err curve.svg; do
      if [ -e "$scratch/curve-$name-linux/$part" ] || [ -e "$scratch/curve-$name-windows/$part" ]; then
        cmp -s "$scratch/curve-$name-linux/$part" "$scratch/curve-$name-windows/$part" ||
          fail "curve of $name: $part differs"
      fi
    done
  done
fi

echo "== the zip"
cpack --config build/windows/CPackConfig.cmake -B "$scratch/zip" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack could not make the zip"; }
version=$(sed -n 's/^project(culvert VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip="$scratch/zip/culvert-$version-windows-x86_64.zip"
if [ -f "$zip" ]; then
  unzip -q "$zip" -d "$scratch/unzipped"
  folder="$scratch/unzipped/culvert-$version-windows-x86_64"
  for file in culvert.exe README.md LICENSE THIRD-PARTY-NOTICES.txt examples/height-unsubmerged/INPUT.TXT; do
    [ -f "$folder/$file" ] || fail "the zip holds no $file"
  done
  # As a user runs it: INPUT.TXT beside culvert.exe.
  if [ -f "$folder/culvert.exe" ]; then
    cp examples/width-submerged/INPUT.TXT "$folder/"
    (cd "$folder" && wine ./culvert.exe >/dev/null 2>&1) || fail "the unzipped culvert.exe failed"
    cmp -s "$folder/OUTPUT.TXT" examples/width-submerged/OUTPUT.TXT || fail "the unzipped culvert.exe wrote another report"
    if [ -f "$folder/examples/batch/crossings.csv" ]; then
      (cd "$folder/examples/batch" && wine ../../culvert.exe batch crossings.csv -o sized.csv >/dev/null 2>&1) || true
      cmp -s "$folder/examples/batch/sized.csv" examples/batch/crossings-sized.csv ||
        fail "the unzipped culvert.exe sized examples/batch differently"
    fi
  fi
else
  fail "cpack wrote no $zip"
fi

echo "== under Wine: $((SECONDS - started)) s in all"
if [ "$failures" -gt 0 ]; then
  echo "$failures failures under Wine" >&2
  exit 1
fi
echo "every run under Wine gave the Linux build's results"
