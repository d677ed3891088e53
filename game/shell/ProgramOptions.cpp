/*
 * Turns the command line into a Choice, builds the usage text from the game's names and the
 * platform's paths, and prints the outcome. parse runs first; report then needs the game object
 * only to build the help text. A Choice that asks for neither help nor refusal makes report print
 * nothing and return 0.
 */
#include "game/shell/ProgramOptions.h"

#include "engine/app/KGame.h"
#include "engine/core/KPlatform.h"

namespace programoptions {

Choice parse(int argc, const char* const* argv) {
    Choice choice;
    const std::string started = argc > 0 && argv[0] ? argv[0] : "hauntedhouse";
    // find_last_of returns npos when there is no slash, and npos + 1 wraps to 0, so a bare name is
    // kept whole; "/usr/games/hh" gives "hh".
    choice.program = started.substr(started.find_last_of('/') + 1);
    for (int i = 1; i < argc; i++) {
        // A null entry becomes the empty string, which matches neither help spelling and so is
        // refused as an empty option.
        const std::string arg = argv[i] ? argv[i] : "";
        if (arg == "--help" || arg == "-h") {
            choice.action = Action::Help;
            continue;
        }
        // The first argument not understood wins over a request for help.
        choice.action = Action::Refuse;
        choice.refused = arg;
        return choice;
    }
    return choice;
}

std::string helpText(KGame& game, const std::string& program) {
    const std::string name = game.getGameName();
    const std::string folder = std::string(game.getDeveloperName()) + "/" + game.getGameShortName();
    std::string text;
    text += "Usage: " + program + " [--help]\n";
    text += name + " " + game.getGameVersion() + ", a point-and-click adventure. It opens a window on the desktop\n";
    text += "(it needs a display) and takes no other option.\n\n";
    text += "Data:     files.pak, read from the program's folder:\n          " +
            std::string(KPlatform::makeDataPath("files.pak")) + "\n";
    text += "          (loose files in that folder are read where the archive lacks them)\n";
    const std::string userFolder = KPlatform::getUserFolder();
    // An empty user folder is reported in the text rather than joined into a path that would start
    // with a bare slash.
    text += "State:    settings.ini and one NAME.pro file per player, in\n          " +
            (userFolder.empty() ? std::string("(none found: the game does not start)") : userFolder + "/" + folder) +
            "\n";
    text += "          (the folder is $XDG_DATA_HOME, else ~/.local/share, then " + folder + ")\n\n";
    text += "settings.ini, section [settings], written back when the game ends:\n";
    text += "  windowed=1      1 plays in a window, 0 full screen (no file at all: full screen)\n";
    text += "  systemcursor=0  1 shows the desktop's pointer instead of the game's\n";
    text += "  music=0.8       music volume, 0 to 1\n";
    text += "  sfx=1.0         sound effects volume, 0 to 1\n";
    text += "  lastplayer=     the player who plays next (at most 15 characters)\n\n";
    text += "Closing the window, Quit in the menu, Ctrl+C and SIGTERM all save the player's progress.\n";
    return text;
}

// Returns the exit status: 0 after printing help, 2 after an unknown option (on err), and 0 with
// nothing printed for any other action.
int report(const Choice& choice, KGame& game, FILE* out, FILE* err) {
    if (choice.action == Action::Help) {
        fputs(helpText(game, choice.program).c_str(), out);
        return 0;
    }
    if (choice.action == Action::Refuse) {
        fprintf(err, "%s: unknown option '%s'\nTry '%s --help' for how to run it.\n", choice.program.c_str(),
                choice.refused.c_str(), choice.program.c_str());
        return 2;
    }
    return 0;
}

}  // namespace programoptions
