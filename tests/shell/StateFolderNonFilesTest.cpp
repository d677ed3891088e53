// The game meets something that is no regular file where it reads or writes one: "files.pak",
// "settings.ini" and its temporary file, a player's files, the lock file. Each gets the box and
// the exit status of a damaged or unusable file, at once: nothing waits on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/KResourceRegistry.h"
#include "engine/render/KWindow.h"
#include "game/shell/MyGame.h"
#include "platform/system/Dialogs.h"
#include "tests/support/NonFiles.h"
#include "tests/support/TestSupport.h"

namespace state_folder_non_files_test {
namespace {

class PlacedGame : public MyGame {
public:
    PlacedGame(const std::string& statePath, const std::string& archive) {
        _szStatePath = statePath;
        if (!archive.empty()) _szArchivePath = archive;
    }
};

// "files.pak" that is no file: the first data file the start reads ends the game with the
// damaged (or, for a link to nothing, the missing) archive's box, and a failure.
TEST(NonFilesDeathTest, AnArchiveThatIsNoFileEndsTheStartWithTheDamagedBox) {
    for (const nonfiles::Kind kind : nonfiles::allKinds()) {
        SCOPED_TRACE(nonfiles::name(kind));
        testsupport::TempDir dir;
        const std::string archive = dir.str() + "/files.pak";
        nonfiles::NonFile entry(kind, archive);
        ASSERT_TRUE(entry.made());
        const auto start = [&archive] {
            platform::dialogs::setHandler([](const platform::dialogs::Request& request) {
                fprintf(stderr, "box: %s\n", request.text.c_str());
                return request.defaultButton;
            });
            KResourceRegistry::releaseArchives();
            PlacedGame game("", archive);
            game.OpenArchive();
            game.loadStringsTable("l10n/tradfile.txt");
        };
        const std::string told = kind == nonfiles::Kind::DanglingLink ? "missing" : "damaged";
        EXPECT_EXIT(start(), testing::ExitedWithCode(1), "box: files.pak is " + told + " .*" + archive);
    }
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each entry's name and kind, and a regular file's bytes.
std::string listing(const std::string& folder) {
    std::vector<std::string> lines;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const auto status = std::filesystem::symlink_status(entry.path());
        std::string line = entry.path().filename().string() + ": " + std::to_string(int(status.type()));
        if (status.type() == std::filesystem::file_type::regular) line += " " + readFile(entry.path());
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Ada's saves and settings, and in place of one of the state files something that is no file:
// the start ends before anything is read or written, with one box that names the entry.
TEST(StateFolderCheck, NoFileInPlaceOfAStateFileStopsTheGameWithOneBox) {
    for (const char* szEntry :
         {"settings.ini", "settings.ini.tmp", "Ada.pro", "Ada.bak", "Ada.new", "Ada.tmp", "running.lock"}) {
        for (const nonfiles::Kind kind : nonfiles::allKinds()) {
            SCOPED_TRACE(std::string(szEntry) + " " + nonfiles::name(kind));
            testsupport::TempDir home;
            const std::string state = home.str() + "/Varnhollow/Brumewold";
            const std::string path = state + "/" + szEntry;
            std::filesystem::create_directories(state);
            for (const char* szFile : {"settings.ini", "Ada.pro"})
                if (path != state + "/" + szFile)
                    home.write(std::string("Varnhollow/Brumewold/") + szFile,
                               szFile[0] == 's' ? "[settings]\nwindowed=1\nlastplayer=Ada\n"
                                                : "__player_name__ Ada\n__end_save__");
            nonfiles::NonFile entry(kind, path);
            ASSERT_TRUE(entry.made());
            const std::string before = listing(state);

            std::vector<std::string> boxes;
            platform::dialogs::setHandler([&boxes](const platform::dialogs::Request& request) {
                boxes.push_back(request.text);
                return request.defaultButton;
            });
            KGame* lpRunning = g_lpGame;
            {
                PlacedGame game(state, "");
                KWindow* lpWindow = game.createGameWindow();
                EXPECT_EQ(lpWindow, nullptr);
                EXPECT_EQ(game.getExitStatus(), 1);
                delete lpWindow;
            }
            g_lpGame = lpRunning;
            platform::dialogs::setHandler(nullptr);

            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].find(path), std::string::npos) << boxes[0];
            const char* szTold = nonfiles::isLink(kind)              ? "is a link"
                                 : kind == nonfiles::Kind::Folder    ? "is a folder"
                                                                     : "not a plain file";
            EXPECT_NE(boxes[0].find(szTold), std::string::npos) << boxes[0];
            EXPECT_EQ(listing(state), before);
        }
    }
}

}  // namespace
}  // namespace state_folder_non_files_test
