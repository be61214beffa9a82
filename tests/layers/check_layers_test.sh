#!/usr/bin/env bash
# scripts/check-layers on small trees: a tree whose includes all point down
# passes, and each form the compiler takes of an include that climbs (angle
# brackets, spaces after the '#', a path relative to the including file, a
# front end reaching past the public header, a name left to a macro) is
# found and named.
# Usage: check_layers_test.sh SCRIPT
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A tree of three layers and a front end whose includes all point down.
make_tree() {
  rm -rf "$work/src"
  mkdir -p "$work/src/culvert/ground" "$work/src/culvert/engine" "$work/src/culvert/api" "$work/src/app" \
           "$work/src/python" "$work/src/web"
  printf '#pragma once\n#include <string>\n' > "$work/src/culvert/ground/text.hpp"
  printf '#pragma once\n#include "culvert/ground/text.hpp"\n' > "$work/src/culvert/engine/sizing.hpp"
  printf '#include "culvert/engine/sizing.hpp"\n#include "sizing.hpp"\n' > "$work/src/culvert/engine/sizing.cpp"
  printf '#pragma once\n#include "culvert/engine/sizing.hpp"\n' > "$work/src/culvert/api/culvert.hpp"
  printf '#include "culvert/api/culvert.hpp"\n#include "culvert/ground/text.hpp"\n#include <vector>\n' \
    > "$work/src/app/main.cpp"
}

expect() {  # expect NAME WORDS: the check fails and says WORDS
  local name=$1 words=$2 said status=0
  said=$("$script" "$work/src" 2>&1) || status=$?
  if [ "$status" -eq 0 ] || [[ $said != *"$words"* ]]; then
    echo "FAIL $name: status $status, said: $said (wanted: $words)"; failures=$((failures + 1))
  fi
}

make_tree
if ! said=$("$script" "$work/src" 2>&1) || [ "$said" != "every include points down" ]; then
  echo "FAIL a tree whose includes point down: $said"; failures=$((failures + 1))
fi

cases=(
  'culvert/ground/text.hpp|#include "culvert/engine/sizing.hpp"|ground/text.hpp includes culvert/engine/sizing.hpp: '"'"'engine'"'"' is not below '"'"'ground'"'"
  'culvert/ground/text.hpp|#include <culvert/engine/sizing.hpp>|includes culvert/engine/sizing.hpp: '"'"'engine'"'"' is not below'
  'culvert/ground/text.hpp|  #  include "culvert/api/culvert.hpp"|'"'"'api'"'"' is not below '"'"'ground'"'"
  'culvert/ground/text.hpp|#include "../engine/sizing.hpp"|includes ../engine/sizing.hpp: '"'"'engine'"'"' is not below'
  'app/main.cpp|#include "culvert/engine/sizing.hpp"|a front end includes culvert/api and culvert/ground only'
  'app/main.cpp|#include "../culvert/engine/sizing.hpp"|a front end includes culvert/api and culvert/ground only'
  'culvert/engine/sizing.cpp|#include HEADER_OF_THE_DAY|names no header that can be checked'
  'culvert/engine/sizing.cpp|#include "culvert/nowhere/thing.hpp"|folder '"'"'nowhere'"'"' has no layer'
)
for entry in "${cases[@]}"; do
  IFS='|' read -r file line words <<< "$entry"
  make_tree
  printf '%s\n' "$line" >> "$work/src/$file"
  expect "$file: $line" "$words"
done

# A file in a folder without a layer.
make_tree
mkdir -p "$work/src/culvert/elsewhere"
printf '#include "culvert/ground/text.hpp"\n' > "$work/src/culvert/elsewhere/x.cpp"
expect "a folder without a layer" "culvert/elsewhere/x.cpp: folder 'elsewhere' has no layer"

[ "$failures" -eq 0 ] && echo "check-layers finds every climbing include"
exit "$failures"
