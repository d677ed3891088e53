#include <gtest/gtest.h>

#include "tests/playthrough/PlayThrough.h"

namespace playthrough {

void winByMoves(storytest::Story& story) { story.winPuzzle(); }

}  // namespace playthrough
