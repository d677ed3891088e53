#pragma once
// The program's command line. The game takes no settings from it: "--help" (or "-h") says
// how it runs; anything else is refused.
#include <cstdio>
#include <string>

class KGame;

namespace programoptions {

enum class Action { Play, Help, Refuse };

struct Choice {
    Action action = Action::Play;
    std::string refused;  // the argument not understood
    std::string program;  // the name it was started by, without its folder
};

Choice parse(int argc, const char* const* argv);

// What "--help" prints: how to run the program, where it finds its data, where it keeps its
// state and the settings it reads.
std::string helpText(KGame& game, const std::string& program);

// Prints the help (to `out`, status 0) or the refusal (to `err`, status 2).
int report(const Choice& choice, KGame& game, FILE* out, FILE* err);

}  // namespace programoptions
