#pragma once
// What the game would misuse in its state folder: a file where the folder should be; a link,
// a folder or any other entry that is not a regular file (a FIFO, a socket, a device) where
// "settings.ini", a player's file (".pro", ".bak", ".new") or a file the game writes on the way
// (a ".tmp", a ".bad") should be. The game would pass such an entry over as missing and start
// anew over it (a new player, the default settings, a profile of the default player), or never
// manage to save again, so it refuses to start instead.
#include <string>
#include <vector>

namespace statefolder {

// One line for each such entry ("<path> is a link"), in name order; empty when there is none
// (a folder that does not exist yet is fine).
std::vector<std::string> unusableEntries(const std::string& folder);

}  // namespace statefolder
