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

// Every file below `folder` becomes an entry named by its path relative to the folder, with
// "/" separators, in byte order of the names; every sub-folder becomes a folder entry. The
// archive is written beside `archivePath` and renamed over it when complete.
PakResult buildPak(const std::string& folder, const std::string& archivePath, const std::string& password);

}  // namespace makepak
