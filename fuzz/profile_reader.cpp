// Fuzzes the profile reader: a file it accepts must fill the bank completely (every line
// is a variable the bank takes) and must read back the same after being written out again.
#include <cstdint>
#include <string>

#include "engine/core/KPlatform.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EUserProfile.h"
#include "game/player/ProfileFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    profilefile::Contents contents;
    std::string reason;
    if (profilefile::read(bytes, contents, reason)) {
        for (const profilefile::Variable& v : contents.variables)
            if (!EGlobalBank::addValue(v.key.c_str(), v.value.c_str(), v.bTask)) __builtin_trap();
        // The stored name is only compared with the player's; a real save writes a valid one.
        std::string name = EUserProfile::isValidName(contents.name.c_str()) ? contents.name : "Fuzz";
        profilefile::Contents again;
        if (!profilefile::read(profilefile::write(name, contents.variables), again, reason)) __builtin_trap();
        if (again.name != name || again.variables != contents.variables) __builtin_trap();
        std::string saved = profilefile::writeBank(name);
        if (!profilefile::read(saved, again, reason)) __builtin_trap();
        EGlobalBank::CleanUp();
    }
    KPlatform::clearLog();
    return 0;
}
