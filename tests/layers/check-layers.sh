#!/usr/bin/env bash
# Fails when a file includes a file of a higher layer. The layers, lowest first:
#   platform < engine/core < engine/render < engine/media < engine/ui < engine/app < game
# The game never includes the platform directly, and only platform/ and engine/render/opengl/
# include SDL or OpenGL headers.
# Usage: check-layers.sh SOURCE-ROOT
set -uo pipefail
cd "${1:?usage: check-layers.sh SOURCE-ROOT}"

rank() {
  case "$1" in
    platform/*) echo 0 ;;
    engine/core/*) echo 1 ;;
    engine/render/*) echo 2 ;;
    engine/media/*) echo 3 ;;
    engine/ui/*) echo 4 ;;
    engine/app/*) echo 5 ;;
    engine/*) echo 5 ;;
    game/*) echo 6 ;;
    *) echo -1 ;;
  esac
}

bad=0
while IFS= read -r file; do
  from=$(rank "$file")
  while IFS=: read -r line target; do
    to=$(rank "$target")
    if [ "$to" -gt "$from" ]; then
      echo "$file:$line: includes $target, a higher layer"
      bad=1
    fi
    if [[ "$file" == game/* && "$target" == platform/* ]]; then
      echo "$file:$line: the game includes the platform ($target)"
      bad=1
    fi
  done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
           sed -E 's/^([0-9]+):[^"]*"([^"]*)".*/\1:\2/')
  case "$file" in
    platform/*|engine/render/opengl/*) ;;
    *)
      if grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL2?/|SDL\.h|GL/|EGL/|KHR/)' "$file"; then
        echo "$file: includes SDL or OpenGL headers outside platform/ and engine/render/opengl/"
        bad=1
      fi ;;
  esac
done < <(find platform engine game \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.c' \) -type f | sort)

[ "$bad" -eq 0 ] && echo "layers: every include points down"
exit "$bad"
