// Fuzzes the strings table reader: any bytes, in any of its encodings, then lookups of
// the first ids the input itself holds.
#include <cstdint>
#include <string>

#include "engine/app/KGame.h"
#include "engine/core/KPlatform.h"

namespace {

class FuzzGame : public KGame {
public:
    const char* getGameName() override { return "Fuzz"; }
    const char* getGameShortName() override { return "fuzz"; }
    const char* getDeveloperName() override { return "fuzz"; }
    const char* getGameVersion() override { return "0"; }
    KWindow* createGameWindow() override { return nullptr; }
    void Run() override {}
    void destroyGameWindow(KWindow*) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzGame game;
    game.readStringsTable(data, static_cast<uint32_t>(size));
    std::string text(reinterpret_cast<const char*>(data), size);
    // The 8-bit ids that start the first lines, as an 8-bit table would store them.
    for (size_t start = 0, n = 0; start < text.size() && n < 4; n++) {
        size_t end = text.find_first_of("\t \n", start);
        game.getString(text.substr(start, end == std::string::npos ? std::string::npos : end - start).c_str());
        if (end == std::string::npos) break;
        start = end + 1;
    }
    game.getString("");
    game.freeStringsTable();
    KPlatform::clearLog();
    return 0;
}
