#pragma once
// The system's user database, where the home folder of the user running the program is kept
// when the environment does not say.
#include <optional>
#include <string>

namespace platform::userdb {

// The home folder the database gives the user running the program; empty when it names none.
std::string homeFolder();

// Tests: homeFolder gives this instead (empty: the database names none); nullopt gives the
// database back.
void setHomeFolderOverride(std::optional<std::string> home);

}  // namespace platform::userdb
