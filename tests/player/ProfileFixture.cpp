/*
 * Shared helpers for the profile tests. Free functions move the global bank to and from Variables
 * lists and build saved states that can be told apart, along with their exact bytes. The fixture
 * gives each test its own temporary state folder, a selected current player "Alice" and an empty
 * bank. TearDown puts back every global those steps or the tests change. File helpers all resolve
 * folder_ + "/" + player + extension.
 */
#include "tests/player/ProfileFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "game/player/DurableFileLayer.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EPlayerList.h"
#include "game/player/UserProfileMgt.h"

namespace profiletest {

// The walk uses getFirst/getNext, so the list keeps the bank's order and comparisons against it
// are order-sensitive.
Variables bankVariables() {
    Variables out;
    EGlobalBankEntry* e = nullptr;
    for (bool more = g_GlobalBankList.getFirst(e); more; more = g_GlobalBankList.getNext(e))
        out.push_back({e->_szKey, e->_szValue, e->_bTask});
    return out;
}

void setBank(const Variables& variables) {
    EGlobalBank::CleanUp();
    for (const auto& v : variables) EGlobalBank::addValue(v.key.c_str(), v.value.c_str(), v.bTask);
}

// Only the "__lastscene__" value and the "objective_house_" key change with the tag, so any two
// tags differ in exactly those two entries.
Variables sampleState(const std::string& tag) {
    return {{"__task__newprofile__", "1", false},
            {"__lastscene__", "house_" + tag, false},
            {"objective_house_" + tag, "0", true},
            {"__diary__", "", false},
            {"mg_gameresolved_3", "1", false}};
}

// The same writer as the save is used, so expected bytes always match the current format.
std::string profileBytes(const std::string& player, const Variables& variables) {
    return profilefile::write(player, variables);
}

// With no newline at all, rfind gives npos, and npos + 1 wraps to 0, so the result is empty.
std::string cutShort(const std::string& bytes) { return bytes.substr(0, bytes.rfind('\n') + 1); }

// The state folder is pointed at this test's temporary folder before any save or restore can run.
void ProfileTest::SetUp() {
    testsupport::clearLog();
    useStateFolder(dir_.str());
    g_lpCurrentPlayer = new EUserProfile("Alice");
    g_lpCurrentPlayer->_bSelected = 1;
    g_nPlayerCount = 1;
    EGlobalBank::CleanUp();
}

// The file layer, scene preloader, held profile, bank and player list are all reset, so nothing
// from one test reaches the next.
void ProfileTest::TearDown() {
    durable::setFileLayer(nullptr);
    SetProfileScenePreloader(nullptr);
    ReleaseHeldProfile();
    EGlobalBank::CleanUp();
    ClearPlayers();
    g_nPlayerCount = 0;
    delete g_lpCurrentPlayer;
    g_lpCurrentPlayer = nullptr;
}

std::string ProfileTest::path(const std::string& extension, const std::string& player) const {
    return folder_ + "/" + player + extension;
}

bool ProfileTest::exists(const std::string& extension, const std::string& player) const {
    return std::filesystem::exists(path(extension, player));
}

// "(absent)" tells a missing file apart from an empty one.
std::string ProfileTest::bytes(const std::string& extension, const std::string& player) const {
    if (!exists(extension, player)) return "(absent)";
    std::vector<uint8_t> b = testsupport::readFile(path(extension, player));
    return std::string(b.begin(), b.end());
}

void ProfileTest::put(const std::string& extension, const std::string& contents, const std::string& player) const {
    // Binary mode with truncation writes the bytes exactly as given. CR LF and zero bytes pass
    // through unchanged.
    std::ofstream f(path(extension, player), std::ios::binary | std::ios::trunc);
    f.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

void ProfileTest::remove(const std::string& extension, const std::string& player) const {
    std::error_code ec;
    // The error_code overload makes removing a missing file a silent no-op instead of throwing.
    std::filesystem::remove(path(extension, player), ec);
}

std::vector<std::string> ProfileTest::entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder_)) names.push_back(e.path().filename().string());
    // Sorting makes the list comparable to a fixed vector, whatever order the directory gives.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace profiletest
