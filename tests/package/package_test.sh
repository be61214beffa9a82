#!/usr/bin/env bash
# The Debian package: made with cpack from the optimised build into a scratch
# directory, its control fields and file list checked, then unpacked with
# dpkg-deb. The unpacked program runs every example the package carries; each
# report must equal the reviewed OUTPUT.TXT byte for byte, and the console,
# diagnostics and exit status those of the build's own program. The manual
# page in the package must render without a warning. Where the Python module
# is built, the second package python3-culvert is checked the same way, and
# its unpacked module imported by Debian's Python, away from the build tree.
#
#   package_test.sh BUILD_DIR SOURCE_DIR VERSION [PYTHON]   (PYTHON: ON where the module is built)
set -euo pipefail
build=$1
source=$2
version=$3
python=${4:-OFF}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

arch=$(dpkg --print-architecture)
deb="$scratch/culvert_${version}_${arch}.deb"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  exit 1
fi
if [ ! -f "$deb" ]; then
  echo "cpack did not write $deb; it wrote:" >&2
  ls "$scratch" >&2
  exit 1
fi
if grep -qi 'warning' "$scratch/cpack.log"; then
  fail "cpack warned:"
  grep -i -A3 'warning' "$scratch/cpack.log" >&2
fi

# Control fields.
dpkg-deb --info "$deb" >"$scratch/info" || fail "dpkg-deb --info cannot read the package"
expect_field() {
  local got
  got=$(dpkg-deb --field "$deb" "$1")
  [ "$got" = "$2" ] || fail "field $1 is '$got', expected '$2'"
}
expect_field Package culvert
expect_field Version "$version"
expect_field Architecture "$arch"
maintainer=$(dpkg-deb --field "$deb" Maintainer)
[[ $maintainer =~ ^[^\<\>]+\ \<[^@\ ]+@[^@\>\ ]+\>$ ]] || fail "Maintainer is not 'name <address>': '$maintainer'"
# The synopsis on the first line, then a long description of continuation lines.
mapfile -t description < <(dpkg-deb --field "$deb" Description)
[[ ${description[0]:-} =~ ^[a-z].{9,78}$ ]] || fail "Description synopsis: '${description[0]:-}'"
((${#description[@]} >= 3)) || fail "Description has no long description: ${description[*]}"
for line in "${description[@]:1}"; do
  [[ $line =~ ^\ [^\ ] ]] || fail "Description continuation line '$line'"
done
# The executable is linked statically: dpkg-shlibdeps finds nothing it needs,
# or at most the C library.
depends=$(dpkg-deb --field "$deb" Depends)
[[ -z $depends || $depends =~ ^libc6\ \(\>=\ [0-9.]+\)$ ]] || fail "Depends: '$depends'"
# Built-Using names the sources of the static libraries in it, at the versions
# installed: asked here of the compiler (where its libraries are) and of dpkg,
# apart from the packaging's reading of the link map.
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
expected_sources=$(
  for library in libc.a libstdc++.a libgcc.a libgcc_eh.a; do
    path=$(realpath --no-symlinks "$("$compiler" -print-file-name="$library")")
    owner=$(dpkg-query --search "$path" | sed 's/: .*//')
    dpkg-query --show --showformat='${source:Package} (= ${source:Version})\n' "$owner"
  done | sort -u | paste -sd, | sed 's/,/, /g')
built_using=$(dpkg-deb --field "$deb" Built-Using)
[[ $expected_sources =~ ^glibc\ .*gcc-|gcc-.*glibc\  ]] || fail "the sources of the C and C++ libraries: '$expected_sources'"
[ "$built_using" = "$expected_sources" ] || fail "Built-Using is '$built_using', expected '$expected_sources'"

# The files: the program, the manual page, the documents and the examples,
# owned by root with the usual permissions; nothing else (no test or benchmark).
doc=./usr/share/doc/culvert
{
  echo "-rwxr-xr-x root/root ./usr/bin/culvert"
  echo "-rw-r--r-- root/root ./usr/share/man/man1/culvert.1.gz"
  echo "-rw-r--r-- root/root ./usr/share/lintian/overrides/culvert"
  for file in README.md LICENSE copyright; do echo "-rw-r--r-- root/root $doc/$file"; done
  for file in pipes.csv boxes.csv; do echo "-rw-r--r-- root/root ./usr/share/culvert/catalogues/$file"; done
  (cd "$source/examples" && find . -path ./python -prune -o -type f -print | sed "s|^\./|-rw-r--r-- root/root $doc/examples/|")
} | sort >"$scratch/expected-files"
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $1, $2, $6}' | sort >"$scratch/files"
diff "$scratch/expected-files" "$scratch/files" >&2 || fail "the package's files differ from the list above (< expected, > packaged)"

root="$scratch/root"
dpkg-deb --extract "$deb" "$root"
same_as_source() { cmp "$root/$1" "$source/$2" >&2 || fail "$1 differs from $2"; }
man_page="$scratch/culvert.1"
gzip -dc "$root/usr/share/man/man1/culvert.1.gz" >"$man_page"
cmp "$man_page" "$source/docs/culvert.1" >&2 || fail "culvert.1.gz is not docs/culvert.1 compressed"
same_as_source usr/share/doc/culvert/README.md README.md
same_as_source usr/share/doc/culvert/LICENSE LICENSE
copyright="$root/usr/share/doc/culvert/copyright"
head -n1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
  || fail "copyright: not in Debian's copyright format"
grep -q '^License: Expat$' "$copyright" || fail "copyright: no 'License: Expat'"
grep -q '^ THE SOFTWARE IS PROVIDED "AS IS"' "$copyright" || fail "copyright: the licence text is missing"

# The unpacked program on each example it carries.
examples=0
for input in "$root/usr/share/doc/culvert/examples"/*/INPUT.TXT; do
  name=$(basename "$(dirname "$input")")
  examples=$((examples + 1))
  for program in packaged built; do
    mkdir -p "$scratch/run/$program/$name"
    cp "$input" "$scratch/run/$program/$name/"
  done
  packaged=0
  (cd "$scratch/run/packaged/$name" && "$root/usr/bin/culvert" >console 2>diagnostics) || packaged=$?
  built=0
  (cd "$scratch/run/built/$name" && "$build/culvert" >console 2>diagnostics) || built=$?
  ((packaged == built)) || fail "$name: exit status $packaged, the built program's $built"
  cmp "$scratch/run/packaged/$name/OUTPUT.TXT" "$source/examples/$name/OUTPUT.TXT" >&2 \
    || fail "$name: OUTPUT.TXT differs from the reviewed report"
  for stream in console diagnostics; do
    cmp "$scratch/run/packaged/$name/$stream" "$scratch/run/built/$name/$stream" >&2 \
      || fail "$name: $stream differs from the built program's"
  done
done
((examples > 0)) || fail "no example with an INPUT.TXT in the package"

# The manual page renders without a warning in both formatters.
lint=$(mandoc -Tlint -Wall "$man_page" 2>&1) || fail "mandoc -Tlint: exit status $?"
[ -z "$lint" ] || fail "mandoc -Tlint: $lint"
groff_warnings=$(groff -man -ww -z "$man_page" 2>&1) || fail "groff: exit status $?"
[ -z "$groff_warnings" ] || fail "groff -ww: $groff_warnings"
# (mandoc overstrikes bold text: drop the character before each backspace)
rendered=$(mandoc -Tutf8 "$man_page" | sed 's/.\x08//g')
grep -q '^NAME$' <<<"$rendered" || fail "the manual page renders no NAME section"

checked="$(basename "$deb"): fields, files, $examples examples and the manual page checked"

# The Python module's package.
if [ "$python" = ON ]; then
  module_deb="$scratch/python3-culvert_${version}_${arch}.deb"
  if [ ! -f "$module_deb" ]; then
    fail "cpack did not write $(basename "$module_deb")"
  else
    deb=$module_deb
    expect_field Package python3-culvert
    expect_field Version "$version"
    expect_field Architecture "$arch"
    expect_field Section python
    python_version=$(/usr/bin/python3 -c 'import sys; print("%d.%d" % sys.version_info[:2])')
    next_version=$(/usr/bin/python3 -c 'import sys; print("%d.%d" % (sys.version_info[0], sys.version_info[1] + 1))')
    # Debian's Python of the version the extension is built for, and the C++
    # run-time that dpkg-shlibdeps finds.
    depends=$(dpkg-deb --field "$deb" Depends)
    for needed in "python3 (>= $python_version~)" "python3 (<< $next_version)" "libstdc++6 (>= " "libc6 (>= "; do
      [[ $depends == *"$needed"* ]] || fail "python3-culvert Depends lacks '$needed': '$depends'"
    done
    synopsis=$(dpkg-deb --field "$deb" Description | sed -n 1p)  # sed reads it all: head could leave dpkg-deb a broken pipe
    [ "$synopsis" = "hydraulic design of road culverts (Python 3 module)" ] || fail "python3-culvert synopsis: '$synopsis'"
    # Linked dynamically against the libraries its Depends name: nothing built in.
    [ -z "$(dpkg-deb --field "$deb" Built-Using)" ] || fail "python3-culvert has a Built-Using field"
    extension=_engine$(/usr/bin/python3 -c 'import sysconfig; print(sysconfig.get_config_var("EXT_SUFFIX"))')
    package=./usr/lib/python3/dist-packages/culvert
    {
      for file in __init__.py __init__.pyi py.typed "$extension"; do echo "-rw-r--r-- root/root $package/$file"; done
      echo "-rw-r--r-- root/root ./usr/share/doc/python3-culvert/copyright"
    } | sort >"$scratch/expected-module-files"
    dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $1, $2, $6}' | sort >"$scratch/module-files"
    diff "$scratch/expected-module-files" "$scratch/module-files" >&2 \
      || fail "python3-culvert's files differ from the list above (< expected, > packaged)"
    module_root="$scratch/module-root"
    dpkg-deb --extract "$deb" "$module_root"
    cmp "$module_root/usr/share/doc/python3-culvert/copyright" "$root/usr/share/doc/culvert/copyright" >&2 \
      || fail "python3-culvert's copyright differs from culvert's"
    for file in __init__.py __init__.pyi; do
      cmp "$module_root/$package/$file" "$source/src/python/culvert/$file" >&2 || fail "$file differs from the source"
    done
    # A fresh interpreter in an empty directory, with only the unpacked tree
    # on its path: every example's report from the module is the reviewed one.
    mkdir -p "$scratch/elsewhere"
    if ! (cd "$scratch/elsewhere" && env -i PATH=/usr/bin:/bin PYTHONDONTWRITEBYTECODE=1 \
            PYTHONPATH="$module_root/usr/lib/python3/dist-packages" /usr/bin/python3 - "$module_root" \
            "$source/examples" >"$scratch/module.log" 2>&1) <<'PYTHON'
import pathlib, sys
import culvert
root, examples = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
assert pathlib.Path(culvert.__file__).is_relative_to(root), culvert.__file__
for case in sorted(examples.glob("*/INPUT.TXT")):
    report = culvert.read_input(case).size().report()
    assert report == (case.parent / "OUTPUT.TXT").read_bytes().decode(), case
print("imported from", culvert.__file__)
PYTHON
    then
      cat "$scratch/module.log" >&2
      fail "the unpacked module does not import, or its reports differ from the examples'"
    fi
    checked="$checked; $(basename "$deb"): fields, files and its import checked"
  fi
fi

if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "$checked"
