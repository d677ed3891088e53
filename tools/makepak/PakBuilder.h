#pragma once
// Packs a folder into the game's archive: a zip whose entries are deflated and encrypted with
// the traditional zip scheme under the archive password.
#include <string>

namespace makepak {

struct PakResult {
    bool ok = false;
    int files = 0;
    std::string error;  // never holds the password
};

// Every file below `folder` becomes an entry named by its path inside the folder, with "/"
// separators, in byte order of the names; every sub-folder becomes a folder entry. Links
// are followed when what they name lies inside the folder (the entry takes the link's own
// name); a link that leads out of the folder, or round in a loop, is refused. Other special
// files (pipes, devices, sockets) are skipped. A folder without any file is refused, so is
// an output path that exists and is not a regular file. The archive is written under a
// temporary name beside `archivePath` and renamed over it when complete.
PakResult buildPak(const std::string& folder, const std::string& archivePath, const std::string& password);

}  // namespace makepak
