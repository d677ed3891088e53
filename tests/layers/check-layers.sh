#!/usr/bin/env bash
# Fails when a file includes a file of a higher layer. The layers, lowest first:
#   platform < engine/core < engine/render < engine/media < engine/ui < engine/app < game
# and inside the game, lowest first:
#   game/assets < game/player < game/scene < game/sequencer < game/director < game/minigames
#   < game/locations < game/shell
# The game never includes the platform directly, and only platform/ and engine/render/opengl/
# include SDL or OpenGL headers. A circle of includes among the game's files fails too, named
# file by file; so does a file in a game folder that has no rank, and a source that defines a
# function a header of another folder declares (a call the includes do not show).
# Usage: check-layers.sh SOURCE-ROOT          the check
#        check-layers.sh --graph SOURCE-ROOT  the game's include graph between its folders
#                                             (includes counted per pair) and any circle
# One grep over the tree and one awk pass over its lines (a process per include made this
# check take minutes). The lines are sorted first so that a circle is always named the same.
set -uo pipefail
mode=check
if [[ ${1:-} == --graph ]]; then
  mode=graph
  shift
fi
cd "${1:?usage: check-layers.sh [--graph] SOURCE-ROOT}"

# A function declared in one folder and defined in another: the source that defines it, from
# the function heads at the start of a line and the includes of every file.
defined_elsewhere=$(
  grep -r -n -H --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.c' \
       -E '^([A-Za-z_]|[[:space:]]*#[[:space:]]*include[[:space:]]*")' platform engine game 2>/dev/null |
    LC_ALL=C sort | awk '
    # Input: FILE:LINE:TEXT lines of column-0 function heads and of includes (see the grep).
    # Reports a .cpp that defines a free function declared by a header it includes from another
    # folder, when no header of its own folder declares it.
    function dirOf(p) { sub(/\/[^\/]*$/, "", p); return p }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      line = rest; sub(/:.*/, "", line)
      text = substr(rest, length(line) + 2)
      if (text ~ /^[[:space:]]*#[[:space:]]*include[[:space:]]*"/) {
        if (match(text, /"[^"]*"/)) includes[file, ++includeCount[file]] = substr(text, RSTART + 1, RLENGTH - 2)
        next
      }
      if (text ~ /^(return|typedef|using|friend|static_assert|class|struct|enum|namespace|template|case|default|else|if|for|while|switch|do|goto|delete|new|throw)[^A-Za-z0-9_]/) next
      if (!match(text, /^[A-Za-z_][A-Za-z0-9_:<>,*& ]*[ *&]([a-z_][a-z0-9_]*::)?[A-Za-z_][A-Za-z0-9_]*\(/)) next
      head = substr(text, 1, RLENGTH - 1)
      name = head; sub(/.*[ *&:]/, "", name)
      if (head ~ /[A-Z][A-Za-z0-9_]*::[A-Za-z_][A-Za-z0-9_]*$/) next   # a class member
      if (file ~ /\.(h|hpp)$/) {
        if (text ~ /\{/) next   # defined where it is declared
        declared[file, name] = 1
        folderDeclares[dirOf(file), name] = 1
      } else if (text !~ /;[[:space:]]*$/) {
        defs[++defCount] = file SUBSEP line SUBSEP name
      }
    }
    END {
      for (i = 1; i <= defCount; i++) {
        split(defs[i], d, SUBSEP)
        file = d[1]; name = d[3]
        if ((dirOf(file), name) in folderDeclares) continue
        for (j = 1; j <= includeCount[file]; j++) {
          h = includes[file, j]
          if ((h, name) in declared && dirOf(h) != dirOf(file)) {
            print file ":" d[2] ": defines " name ", declared in " h " (another folder)"
            break
          }
        }
      }
    }
    '
)

grep -r -n -H --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.c' \
     -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' platform engine game 2>/dev/null | LC_ALL=C sort |
  awk -v mode="$mode" -v definedElsewhere="$defined_elsewhere" '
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
    # The folder of a game file ("game/scene"); "" for a file at the top of game/.
    function gameFolder(path,   parts) {
      if (split(path, parts, "/") < 3) return ""
      return parts[1] "/" parts[2]
    }
    # The rank of a game folder; -1 when it has none.
    function gameRank(folder) {
      if (folder == "game/assets") return 0
      if (folder == "game/player") return 1
      if (folder == "game/scene") return 2
      if (folder == "game/sequencer") return 3
      if (folder == "game/director") return 4
      if (folder == "game/minigames") return 5
      if (folder == "game/locations") return 6
      if (folder == "game/shell") return 7
      return -1
    }
    function fault(text) {
      if (mode == "check") print text
      bad = 1
    }
    # Tarjan: the strongly connected parts of the game files include graph.
    function visit(v,   i, w, n) {
      index_[v] = low[v] = ++counter
      stack[++depth] = v
      onStack[v] = 1
      for (i = 1; i <= outCount[v]; i++) {
        w = out[v, i]
        if (!(w in index_)) {
          visit(w)
          if (low[w] < low[v]) low[v] = low[w]
        } else if (onStack[w] && index_[w] < low[v]) {
          low[v] = index_[w]
        }
      }
      if (low[v] != index_[v]) return
      n = 0
      do {
        w = stack[depth--]
        onStack[w] = 0
        part[w] = v
        n++
      } while (w != v)
      partSize[v] = n
    }
    # A shortest circle through v inside its part, as "v -> ... -> v" (breadth first).
    function circleThrough(v,   head, tail, queue, from, seen, u, i, w, path) {
      head = 1; tail = 0
      for (i = 1; i <= outCount[v]; i++) {
        w = out[v, i]
        if (part[w] != part[v] || (w in seen)) continue
        seen[w] = 1; from[w] = v; queue[++tail] = w
      }
      while (head <= tail) {
        u = queue[head++]
        if (u == v) break
        for (i = 1; i <= outCount[u]; i++) {
          w = out[u, i]
          if (part[w] != part[v] || (w in seen)) continue
          seen[w] = 1; from[w] = u; queue[++tail] = w
        }
      }
      path = v
      for (u = from[v]; u != v; u = from[u]) path = u " -> " path
      return v " -> " path
    }
    {
      # FILE:LINE:TEXT; file names hold no colon in this tree.
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      line = rest; sub(/:.*/, "", line)
      text = substr(rest, length(line) + 2)
      if (file ~ /^game\// && !(file in placed)) {
        placed[file] = 1
        folder = gameFolder(file)
        if (folder != "" && gameRank(folder) < 0) fault(file ": is in " folder ", a game folder without a rank")
      }
      if (match(text, /"[^"]*"/)) {
        target = substr(text, RSTART + 1, RLENGTH - 2)
        if (rank(target) > rank(file)) fault(file ":" line ": includes " target ", a higher layer")
        if (file ~ /^game\// && target ~ /^platform\//) fault(file ":" line ": the game includes the platform (" target ")")
        if (file ~ /^game\// && target ~ /^game\//) {
          from_ = gameFolder(file); to_ = gameFolder(target)
          if (gameRank(from_) >= 0 && gameRank(to_) > gameRank(from_))
            fault(file ":" line ": includes " target ", a higher game folder")
          if (from_ != to_ && from_ != "" && to_ != "") folderEdges[from_ " -> " to_]++
          if (!((file, target) in edge)) {
            edge[file, target] = 1
            out[file, ++outCount[file]] = target
            if (!(file in isNode)) { isNode[file] = 1; nodes[++nodeCount] = file }
            if (!(target in isNode)) { isNode[target] = 1; nodes[++nodeCount] = target }
          }
        }
      }
      if (file !~ /^(platform|engine\/render\/opengl)\// &&
          text ~ /^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL2?\/|SDL\.h|GL\/|EGL\/|KHR\/)/) {
        fault(file ":" line ":" text)
        fault(file ": includes SDL or OpenGL headers outside platform/ and engine/render/opengl/")
      }
    }
    END {
      if (definedElsewhere != "") {
        n = split(definedElsewhere, faults, "\n")
        for (i = 1; i <= n; i++) fault(faults[i])
      }
      for (i = 1; i <= nodeCount; i++) if (!(nodes[i] in index_)) visit(nodes[i])
      # A file that includes itself is a circle of one.
      for (i = 1; i <= nodeCount; i++) {
        v = nodes[i]
        if (partSize[part[v]] < 2 && !((v, v) in edge)) continue
        # Each circle once, named from its first file.
        if ((part[v] in named)) continue
        named[part[v]] = 1
        circle = circleThrough(v)
        if (mode == "graph") circles[++circleCount] = circle
        fault(v ": include circle " circle)
      }
      if (mode == "graph") {
        for (pair in folderEdges) print pair ": " folderEdges[pair]
        if (!circleCount) print "no include circle in game/"
        for (i = 1; i <= circleCount; i++) print "circle: " circles[i]
        exit 0
      }
      if (bad) exit 1
      print "layers: every include points down, and no circle in game/"
    }' |
  if [[ $mode == graph ]]; then LC_ALL=C sort; else cat; fi
