#pragma once
#include <string>

#include "engine/core/KObjectListable.h"

// One entry of an archive's directory, as it is found and listed; each archive reader
// derives its own entry with what it needs to read the data.
struct KResourceArchiveEntry : KObjectListable {
    virtual ~KResourceArchiveEntry() = default;

    std::string name;  // as stored, forward slashes
    bool bIsFolder = false;
};
