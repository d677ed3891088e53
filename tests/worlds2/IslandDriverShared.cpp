// The island's story helpers (a game that settles between moves, the lines heard on the way,
// prepared profiles) serve every world: this suite builds them from their one source.
#include "tests/island/IslandDriver.cpp"
