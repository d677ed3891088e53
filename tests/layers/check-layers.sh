#!/usr/bin/env bash
# Fails when a file includes a file of a higher layer. The layers, lowest first:
#   platform < engine/core < engine/render < engine/media < engine/ui < engine/app < game
# The game never includes the platform directly, and only platform/ and engine/render/opengl/
# include SDL or OpenGL headers.
# Usage: check-layers.sh SOURCE-ROOT
# One grep over the tree and one awk pass over its lines (a process per include made this
# check take minutes).
set -uo pipefail
cd "${1:?usage: check-layers.sh SOURCE-ROOT}"

grep -r -n -H --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.c' \
     -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' platform engine game |
  awk '
    function rank(path) {
      if (path ~ /^platform\//) return 0
      if (path ~ /^engine\/core\//) return 1
      if (path ~ /^engine\/render\//) return 2
      if (path ~ /^engine\/media\//) return 3
      if (path ~ /^engine\/ui\//) return 4
      if (path ~ /^engine\//) return 5
      if (path ~ /^game\//) return 6
      return -1
    }
    {
      # FILE:LINE:TEXT; file names hold no colon in this tree.
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      line = rest; sub(/:.*/, "", line)
      text = substr(rest, length(line) + 2)
      if (match(text, /"[^"]*"/)) {
        target = substr(text, RSTART + 1, RLENGTH - 2)
        if (rank(target) > rank(file)) { print file ":" line ": includes " target ", a higher layer"; bad = 1 }
        if (file ~ /^game\// && target ~ /^platform\//) { print file ":" line ": the game includes the platform (" target ")"; bad = 1 }
      }
      if (file !~ /^(platform|engine\/render\/opengl)\// &&
          text ~ /^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL2?\/|SDL\.h|GL\/|EGL\/|KHR\/)/) {
        print file ":" line ":" text
        print file ": includes SDL or OpenGL headers outside platform/ and engine/render/opengl/"
        bad = 1
      }
    }
    END {
      if (bad) exit 1
      print "layers: every include points down"
    }'
