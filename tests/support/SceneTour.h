#pragma once
// The scene tour: every scene a walk reaches, opened in turn on a young game (adventure mode,
// no tutorial), round after round in the same order. Each round ends in the same two rooms, so
// what the banks hold after a round is what the round leaves behind. The scene tour tests and
// the memory benchmark both take it.
//
// A settled tour waits, before every frame, until the loader threads have nothing queued, and
// stays in each scene until every bank's purge has switched itself off, as a player who looks
// at a room for a second or two lets it. The banks shed what older scenes loaded one entry a
// frame and only once it is loaded: a tour that moves on after a few frames outruns them and
// leaves behind whatever the loaders had not finished, which depends on the machine's speed.
#include <memory>
#include <string>
#include <vector>

#include "tests/support/GameDriver.h"

namespace scenetour {

// The scenes a walk reaches: the scene factory's table without the front end's and the hosts'
// scenes, which are opened by their own paths.
std::vector<std::string> walkedScenes();

// What the banks hold, by name, each list sorted: pictures and videos by path, sounds by path
// (a looping one marked " (loop)"), emitters and fonts by name.
struct BankEntries {
    std::vector<std::string> pictures;
    std::vector<std::string> sounds;
    std::vector<std::string> emitters;
    std::vector<std::string> fonts;
    bool operator==(const BankEntries&) const = default;
};
// Read from the game's own tables (main thread).
BankEntries bankEntries();
// The entries one holds and the other not, bank by bank ("" when both hold the same).
std::string differences(const BankEntries& first, const BankEntries& second);

// The loader threads have nothing queued.
bool loadersIdle();
// Some bank's purge is still switched on.
bool banksPurging();

class Tour {
public:
    // bSettle: a settled tour (see above); otherwise each scene is left a moment after it opens.
    explicit Tour(bool bSettle);
    ~Tour();
    Tour(const Tour&) = delete;
    Tour& operator=(const Tour&) = delete;

    // Starts the game from a young player's profile; false when it did not start.
    bool start();
    // Visits every walked scene once (a settled round then the first two again); false when a scene was not
    // reached, a settled scene's purges never ended or the game ended, each noted in `problems`.
    bool round(std::vector<std::string>& problems);
    // Stops the game through the player's quit.
    void quit();

    gamedriver::GameDriver& game() { return *game_; }
    const std::vector<std::string>& scenes() const { return scenes_; }

private:
    bool visit(const std::string& id, std::vector<std::string>& problems);

    bool settle_;
    std::vector<std::string> scenes_;
    std::unique_ptr<gamedriver::GameDriver> game_;
};

}  // namespace scenetour
