// The demo data checked against itself and against the code: files.pak reads back through
// the resource layer with the build's password, every scene file parses with its required
// keys, and every picture, sequence, sound, video, font, scene and text a scene file or the
// code names is there. As scenes are added, this keeps the demo whole.
#include <gtest/gtest.h>
#include <minizip/unzip.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "BuildSettings.h"
#include "engine/core/KImageBuffer.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "game/assets/CreepingSmokeEmitter.h"
#include "game/assets/EmitterTextFile.h"
#include "game/player/EInventoryCell.h"
#include "tests/data/SceneReader.h"
#include "tests/support/StubGame.h"
#include "tests/support/TestSupport.h"

#ifndef HH_DATA_PAK
#error "the data build gives the path of files.pak"
#endif

namespace {

namespace fs = std::filesystem;
using datacheck::SceneLine;

struct Entry {
    uint64_t size = 0;
    bool encrypted = false;
};

class DemoData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        unzFile zip = unzOpen64(HH_DATA_PAK);
        if (!zip) return;
        for (int err = unzGoToFirstFile(zip); err == UNZ_OK; err = unzGoToNextFile(zip)) {
            char name[1024] = {};
            unz_file_info64 info;
            unzGetCurrentFileInfo64(zip, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0);
            if (std::string(name).back() != '/') entries_[name] = {info.uncompressed_size, (info.flag & 1) != 0};
        }
        unzClose(zip);
    }
    void SetUp() override {
        ASSERT_FALSE(entries_.empty()) << HH_DATA_PAK << " is missing or empty: build the demo_data target";
        // Only the archive answers: no loose file may stand in for a missing entry.
        KResourceRegistry::releaseArchives();
        ASSERT_EQ(KResourceRegistry::addArchive(HH_DATA_PAK, 0, build::kArchivePassword), K_RESOURCE_OK);
        game_.loadStringsTable(KPlatform::makeDataPath("l10n/tradfile.txt"));
    }
    void TearDown() override {
        KResourceRegistry::releaseArchives();
        KResourceRegistry::createFileSystemArchive();
    }

    static bool has(const std::string& name) { return entries_.count(name) != 0; }
    static std::string read(const std::string& name) { return datacheck::readDataFile(name); }
    bool hasString(const std::string& id) { return game_.getString(id.c_str()) != nullptr; }
    static std::vector<std::string> sceneFiles() {
        std::vector<std::string> scenes;
        for (const auto& [name, entry] : entries_)
            if (name.find('/') == std::string::npos && name.size() > 4 && name.compare(name.size() - 4, 4, ".scn") == 0)
                scenes.push_back(name);
        return scenes;
    }
    // The files of a font: "X.ttf" at n reads "fonts/X<n>-0", size 0 or less the name itself.
    static std::vector<std::string> fontFiles(const std::string& name, int size) {
        std::string base = size > 0 ? name.substr(0, name.size() - 4) + std::to_string(size) + "-0" : name;
        return {"fonts/" + base + ".txt", "fonts/" + base + ".png"};
    }

    static std::map<std::string, Entry> entries_;
    testsupport::StubGame game_;  // only for its strings table
};
std::map<std::string, Entry> DemoData::entries_;

TEST_F(DemoData, EveryEntryReadsBackWithTheBuildPassword) {
    for (const auto& [name, entry] : entries_) {
        EXPECT_TRUE(entry.encrypted) << name;
        unsigned char* data = nullptr;
        uint32_t size = 0;
        ASSERT_TRUE(KResourceRegistry::loadFile(KPlatform::makeDataPath(name.c_str()), data, size)) << name;
        EXPECT_EQ(size, entry.size) << name;
        delete[] data;
    }
    EXPECT_GT(game_.getStringCount(), 0);
}

TEST_F(DemoData, PicturesDecode) {
    for (const auto& [name, entry] : entries_) {
        const bool png = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
        const bool jpg = name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0;
        if (!png && !jpg) continue;
        const std::string bytes = read(name);
        KImageBuffer image;
        EXPECT_TRUE(image.decode(png ? K_IMAGE_PNG : K_IMAGE_JPG, reinterpret_cast<const unsigned char*>(bytes.data()),
                                 uint32_t(bytes.size())))
            << name;
    }
}

TEST_F(DemoData, StringsTableHasNoDuplicateIds) {
    const std::string table = read("l10n/tradfile.txt");
    ASSERT_FALSE(table.empty());
    // Every entry's id is the start of a line that is not inside a quoted text.
    std::set<std::string> seen;
    bool quoted = false;
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
        if (!quoted && !line.empty()) {
            const std::string id = line.substr(0, line.find_first_of(" \t"));
            EXPECT_TRUE(seen.insert(id).second) << "the strings table holds '" << id << "' twice";
            const size_t text = line.find_first_not_of(" \t", id.size());
            if (text != std::string::npos && line[text] == '"') quoted = true, line = line.substr(text + 1);
            else continue;
        }
        // Inside a quoted text: a lone quote ends it ("" stands for one quote).
        for (size_t i = 0; quoted && i < line.size(); ++i) {
            if (line[i] != '"') continue;
            if (i + 1 < line.size() && line[i + 1] == '"') ++i;
            else quoted = false;
        }
    }
    EXPECT_FALSE(quoted) << "a quoted text is not closed";
    EXPECT_EQ(static_cast<int>(seen.size()), game_.getStringCount());
}

// Required keys per record kind, as the game's reader asserts them.
const std::map<std::string, std::vector<std::string>> kRequired = {
    {"scene", {}},
    {"image", {"file", "type", "name"}},
    {"zone", {"name"}},
    {"emitter", {"name", "type"}},
    {"text", {"name", "textid", "fontname"}},
    {"anime", {"name", "target", "type"}},
    {"preload", {}}};
// Every key a record kind reads.
const std::map<std::string, std::vector<std::string>> kKeys = {
    {"scene", {"walksound", "sounddesign", "universe"}},
    {"image", {"file", "type", "invimage", "basedir", "name", "x", "y", "width", "height", "visible", "disable",
               "loop", "glitch", "nbframe", "bFade", "nFade", "halo", "halospeed", "fMaxBlend", "exit", "exitdoor",
               "exitwalkto", "exitwalkback", "destination", "mousepointer", "infotext"}},
    {"zone", {"name", "x", "y", "width", "height", "visible", "disable", "exit", "exitdoor", "exitwalkto",
              "exitwalkback", "destination", "mousepointer", "infotext"}},
    {"emitter", {"name", "type", "scale", "presetfile", "animationfile", "x", "y", "width", "height", "start", "loop"}},
    {"text", {"name", "textid", "fontname", "fontsize", "style", "x1", "x2", "y", "rotation", "fade", "R", "G", "B",
              "A", "visible"}},
    {"anime", {"name", "target", "type", "loop", "angle1", "angle2", "direction", "bounce", "counterfunction", "x",
               "y", "x2", "y2", "delaymin", "delaymax", "duration"}},
    {"preload", {"files"}}};

TEST_F(DemoData, SceneFilesParseWithTheirRequiredKeys) {
    const std::vector<std::string> scenes = sceneFiles();
    ASSERT_FALSE(scenes.empty());
    for (const std::string& scene : scenes) {
        const std::vector<SceneLine> lines = datacheck::sceneLines(read(scene));
        bool sceneRecord = false;
        std::set<std::string> images, anims;
        for (const SceneLine& line : lines) {
            const std::string where = scene + ":" + std::to_string(line.number);
            const auto kind = line.value("object");
            ASSERT_TRUE(kind && kRequired.count(*kind)) << where << ": no known \"object\" kind";
            sceneRecord |= *kind == "scene";
            for (const std::string& key : kRequired.at(*kind)) EXPECT_TRUE(line.value(key)) << where << ": no " << key;
            for (const std::string& key : kKeys.at(*kind))
                EXPECT_TRUE(line.keyStartsAPair(key)) << where << ": \"" << key << ":\" is first found inside another pair";
            if (line.value("exit") == "true") {
                EXPECT_TRUE(line.value("destination")) << where << ": an exit needs a destination";
            }
            if (*kind == "emitter" && line.value("type") == "creepingsmoke") {
                EXPECT_TRUE(line.value("presetfile")) << where << ": a creeping smoke needs its preset";
            }
            if (*kind == "image" || *kind == "zone") {
                EXPECT_TRUE(images.insert(*line.value("name")).second) << where << ": name used twice";
            }
            if (*kind == "anime") {
                EXPECT_TRUE(anims.insert(*line.value("name")).second) << where << ": animation name used twice";
                EXPECT_TRUE(images.count(line.value("target").value_or(""))) << where << ": the target is no image above";
            }
        }
        EXPECT_TRUE(sceneRecord) << scene << " has no \"scene\" record";
    }
}

// The picture of an image record, by the picture bank's rules: a sequence (no ".") by its
// first frame, a video by its file, a picture in its base folder (or "pictures/").
std::string pictureOf(const SceneLine& line) {
    const std::string file = line.value("file").value_or("");
    if (file.find('.') == std::string::npos) return "pictures/" + file + "/" + file + "0001.png";
    if (file.find(".ogv") != std::string::npos) return "videos/" + file;
    const std::string folder = line.value("basedir").value_or("");
    return (folder.empty() ? "pictures/" : folder) + file;
}

// The inventory picture of an item: a name without "." is completed with the number in the
// object's name ("_" and the bracketed number, -1 without one) and ".png".
std::string inventoryPictureOf(const SceneLine& line) {
    const std::string inv = line.value("invimage").value_or("");
    if (inv.find('.') != std::string::npos) return "pictures/" + inv;
    const std::string name = line.value("name").value_or("");
    const size_t open = name.find('['), close = name.find(']');
    const std::string index = open != std::string::npos && close > open ? name.substr(open + 1, close - open - 1) : "-1";
    return "pictures/" + inv + "_" + index + ".png";
}

// The entries of a preload record's list, split at "," with their blanks trimmed.
std::vector<std::string> preloadEntries(const std::string& files) {
    std::vector<std::string> entries;
    std::stringstream list(files);
    for (std::string piece; std::getline(list, piece, ',');) {
        const size_t first = piece.find_first_not_of(" \t");
        if (first != std::string::npos) entries.push_back(piece.substr(first, piece.find_last_not_of(" \t") + 1 - first));
    }
    return entries;
}

// The file a preload entry asks for, by the loader's rules: a sound by ".ogg" (":loop" may
// follow), a sequence (no ".") by its first frame, a picture in the folder after ":" or in
// "pictures/".
std::string preloadedFile(const std::string& entry) {
    const size_t ogg = entry.rfind(".ogg");
    if (ogg != std::string::npos) return "sounds/" + entry.substr(0, ogg) + ".ogg";
    if (entry.find('.') == std::string::npos) return "pictures/" + entry + "/" + entry + "0001.png";
    const size_t colon = entry.find(':');
    if (colon != std::string::npos) return entry.substr(colon + 1) + entry.substr(0, colon);
    return "pictures/" + entry;
}

TEST_F(DemoData, ScenesNameOnlyWhatExists) {
    static const std::set<std::string> kPointers = {"arrow_point", "arrow_walk", "arrow_walkback", "arrow_door",
                                                    "arrow_action", "arrow_look", "arrow_info", "arrow_talk",
                                                    "arrow_take", "arrow_wait", "arrow_puzzle"};
    for (const std::string& scene : sceneFiles()) {
        for (const SceneLine& line : datacheck::sceneLines(read(scene))) {
            const std::string where = scene + ":" + std::to_string(line.number);
            const std::string kind = line.value("object").value_or("");
            auto named = [&](const char* key) { return line.value(key).value_or(""); };
            std::vector<std::string> files;
            if (kind == "scene") {
                for (const char* key : {"walksound", "sounddesign"})
                    if (!named(key).empty()) files.push_back("sounds/" + named(key) + ".ogg");
            }
            if (kind == "image") {
                files.push_back(pictureOf(line));
                if (!named("invimage").empty()) files.push_back(inventoryPictureOf(line));
            }
            if (kind == "image" || kind == "zone") {
                if (!named("destination").empty()) files.push_back(named("destination") + ".scn");
                if (!named("mousepointer").empty()) {
                    EXPECT_TRUE(kPointers.count(named("mousepointer"))) << where;
                }
                // The info line is looked up without a bracketed number, then with "mo_" before it.
                const std::string info = named("infotext");
                if (!info.empty()) {
                    EXPECT_TRUE(hasString(info.substr(0, info.find('['))) || hasString("mo_" + info))
                        << where << ": no text '" << info << "'";
                }
            }
            if (kind == "preload") {
                for (const std::string& entry : preloadEntries(named("files"))) files.push_back(preloadedFile(entry));
            }
            if (kind == "text") {
                EXPECT_TRUE(hasString(named("textid"))) << where << ": no text '" << named("textid") << "'";
                for (const std::string& f : fontFiles(named("fontname"), std::atoi(named("fontsize").c_str()))) files.push_back(f);
            }
            for (const std::string& f : files) EXPECT_TRUE(has(f)) << where << ": '" << f << "' is not in the pak";
        }
    }
}

// An exit's hover line is its action ("Go to", "Walk to", "Go back to") followed by the name
// of where it leads: the destination's text, looked up as the info line does (without a
// bracketed number, then with "mo_" before it). Without it the line ends at "Go back to".
TEST_F(DemoData, EveryExitNamesWhereItLeads) {
    int exits = 0;
    for (const std::string& scene : sceneFiles()) {
        for (const SceneLine& line : datacheck::sceneLines(read(scene))) {
            if (line.value("exit") != "true") continue;
            const std::string where = scene + ":" + std::to_string(line.number);
            // An exit of no kind shows the look cursor and no line at all.
            EXPECT_TRUE(line.value("exitdoor") == "true" || line.value("exitwalkto") == "true" ||
                        line.value("exitwalkback") == "true")
                << where << ": an exit needs its kind (door, walk to or back)";
            const std::string destination = line.value("destination").value_or("");
            EXPECT_TRUE(hasString(destination.substr(0, destination.find('['))) || hasString("mo_" + destination))
                << where << ": no name for '" << destination << "'";
            exits++;
        }
    }
    EXPECT_GT(exits, 60);
}

// The creeping smokes of the scene files: the preset and the path file are there and read.
// The other particle emitters: the pictures of their types.
TEST_F(DemoData, SceneEmittersNameOnlyWhatExists) {
    int checked = 0;
    for (const std::string& scene : sceneFiles()) {
        for (const SceneLine& line : datacheck::sceneLines(read(scene))) {
            if (line.value("object") != "emitter") continue;
            const std::string where = scene + ":" + std::to_string(line.number);
            const std::string type = line.value("type").value_or("");
            std::vector<std::string> files;
            if (type == "creepingsmoke") files.push_back(line.value("presetfile").value_or(""));
            if (type == "flake") files.push_back("pictures/particule-etoile2.png");
            if (type == "fire") files.push_back("pictures/particle.png");
            const std::string path = type == "creepingsmoke" ? line.value("animationfile").value_or("") : "";
            if (!path.empty()) {
                files.push_back(path);
                CreepingSmokeEmitter emitter(nullptr);
                emitter.LoadAnimation(KPlatform::makeDataPath(path.c_str()));
                EXPECT_FALSE(emitter.getPathPoints().empty()) << where << ": '" << path << "' gives no point";
            }
            for (const std::string& f : files) EXPECT_TRUE(has(f)) << where << ": '" << f << "' is not in the pak";
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

// Every emitter preset reads with the game's reader and names a sprite sheet that is there,
// square, cut into whole frames by the preset's division, with the frames its texture limit
// asks for.
TEST_F(DemoData, EmitterPresetsNameTheirSheets) {
    int checked = 0;
    for (const auto& [name, entry] : entries_) {
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".cse") != 0) continue;
        CreepingSmokeEmitter emitter(nullptr);
        emitter.LoadPreset(KPlatform::makeDataPath(name.c_str()));
        ASSERT_TRUE(emitter.hasSpriteSettings()) << name << ": no sheet or no division";
        const std::string sheet = std::string("pictures/") + emitter._lpSpriteGraphic;
        ASSERT_TRUE(has(sheet)) << name << ": '" << sheet << "' is not in the pak";
        const std::string bytes = read(sheet);
        KImageBuffer image;
        ASSERT_TRUE(image.decode(K_IMAGE_PNG, reinterpret_cast<const unsigned char*>(bytes.data()),
                                 uint32_t(bytes.size())))
            << sheet;
        const int division = emitter._nSpriteDiv;
        EXPECT_EQ(image.getWidth(), image.getHeight()) << sheet;
        EXPECT_EQ(image.getWidth() % uint32_t(division), 0u) << sheet << " in " << division << " frames across";
        EXPECT_LT(TruncToInt(emitter._fTextureLimit), division * division) << name;
        ++checked;
    }
    EXPECT_GE(checked, 5);
}

// Hint shows a question's answer, "answer_" + the question's id without "question_": every
// question of the strings table has one that says something, so Hint never shows an id.
TEST_F(DemoData, EveryQuestionHasAnAnswer) {
    const std::string table = read("l10n/tradfile.txt");
    ASSERT_FALSE(table.empty());
    const std::string prefix = "question_";
    int questions = 0;
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
        if (line.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string id = line.substr(0, line.find_first_of(" \t"));
        const std::string answerId = "answer_" + id.substr(prefix.size());
        ++questions;
        const char* szAnswer = game_.getString(answerId.c_str());
        ASSERT_NE(szAnswer, nullptr) << id << " has no " << answerId;
        const std::string answer = szAnswer;
        EXPECT_GE(answer.size(), 3u) << answerId << " is empty";
        EXPECT_NE(answer, answerId) << answerId;
        EXPECT_NE(answer, game_.getString(id.c_str())) << answerId << " repeats its question";
    }
    EXPECT_GE(questions, 65);
}

// The names the code asks for directly, from the lists beside this test.
TEST_F(DemoData, NamesTheCodeAsksForAreThere) {
    int checked = 0;
    for (const auto& file : fs::directory_iterator(HH_DATA_NAMES)) {
        std::ifstream in(file.path());
        std::string text;
        for (int number = 1; std::getline(in, text); ++number) {
            std::istringstream words(text);
            std::string first, second, third;
            if (!(words >> first) || first[0] == '#') continue;
            words >> second >> third;
            const std::string where = file.path().filename().string() + ":" + std::to_string(number);
            ++checked;
            if (first == "string") {
                EXPECT_TRUE(hasString(second)) << where << ": no text '" << second << "'";
            } else if (first == "font" || first == "bitmapfont") {
                for (const std::string& f : fontFiles(second, first == "font" ? std::atoi(third.c_str()) : 0))
                    EXPECT_TRUE(has(f)) << where << ": '" << f << "' is not in the pak";
            } else {
                EXPECT_TRUE(has(first)) << where << ": '" << first << "' is not in the pak";
            }
        }
    }
    EXPECT_GT(checked, 200);
}

// The arguments of a call whose text starts after its opening parenthesis, split at the commas
// outside parentheses and string literals, each trimmed.
std::vector<std::string> callArguments(const std::string& source, size_t open) {
    std::vector<std::string> arguments(1);
    int nDepth = 0;
    for (size_t i = open; i < source.size(); i++) {
        const char c = source[i];
        if (c == '"') {
            const size_t close = source.find('"', i + 1);
            if (close == std::string::npos) break;
            arguments.back() += source.substr(i, close - i + 1);
            i = close;
            continue;
        }
        if (c == '(') nDepth++;
        if (c == ')' && nDepth-- == 0) break;
        if (c == ',' && nDepth == 0) {
            arguments.emplace_back();
            continue;
        }
        if (!std::isspace(static_cast<unsigned char>(c)) || !arguments.back().empty()) arguments.back() += c;
    }
    return arguments;
}

// What the places say is read from the strings table in the player's language: every line a
// location's code hands to the heroine, a speaker or the voice-over as a written literal is a
// text id of the table, never words of their own ("Il ne se passe rien").
TEST_F(DemoData, ThePlacesSpeakTheirLinesFromTheStringsTable) {
    // The call and the place of its text among its arguments.
    static const std::pair<const char*, size_t> kSpeaking[] = {{"voiceOver(", 1},   {"heroineSays(", 1},
                                                               {"speakerSays(", 3}, {"remark(", 1},
                                                               {"islandRemark(", 1}, {"islandLine(", 1}};
    int lines = 0;
    const fs::path locations = fs::path(HH_DATA_NAMES) / ".." / ".." / ".." / "game" / "locations";
    for (const auto& file : fs::recursive_directory_iterator(locations)) {
        if (file.path().extension() != ".cpp") continue;
        std::ifstream in(file.path());
        const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const auto& [szCall, nText] : kSpeaking) {
            for (size_t at = source.find(szCall); at != std::string::npos; at = source.find(szCall, at + 1)) {
                if (at > 0 && (std::isalnum(static_cast<unsigned char>(source[at - 1])) || source[at - 1] == '_')) continue;
                const std::vector<std::string> arguments = callArguments(source, at + std::strlen(szCall));
                if (arguments.size() <= nText) continue;
                const std::string& text = arguments[nText];
                if (text.size() < 2 || text.front() != '"' || text.back() != '"') continue;
                lines++;
                EXPECT_TRUE(hasString(text.substr(1, text.size() - 2)))
                    << file.path().filename().string() << ": " << szCall << "... " << text
                    << " is no text of the strings table";
            }
        }
    }
    EXPECT_GE(lines, 200);
}

// A picture list of data/pictures, read as the picture maker reads it: name -> kind and label.
struct ListedPicture {
    std::string kind, label;
};
std::map<std::string, ListedPicture> pictureList(const std::string& file) {
    std::map<std::string, ListedPicture> pictures;
    std::ifstream list(std::string(HH_DATA_NAMES) + "/../../../data/pictures/" + file);
    EXPECT_TRUE(list.is_open()) << file;
    for (std::string line; std::getline(list, line);) {
        std::istringstream words(line);
        std::string name, size, colour;
        ListedPicture picture;
        if (!(words >> name >> size >> picture.kind >> colour) || name[0] == '#') continue;
        std::getline(words >> std::ws, picture.label);
        pictures[name] = picture;
    }
    return pictures;
}

// Every picture of the lists of data/pictures by its name in the pak: kind and label.
std::map<std::string, ListedPicture> everyListedPicture() {
    std::map<std::string, ListedPicture> pictures;
    for (const auto& file : fs::directory_iterator(std::string(HH_DATA_NAMES) + "/../../../data/pictures"))
        if (file.path().extension() == ".txt") pictures.merge(pictureList(file.path().filename().string()));
    return pictures;
}

// A name as a person reads it: lower case, every character that is no letter or digit a
// blank, blanks single, with one blank before and after ("First-floor landing" reads
// " first floor landing ").
std::string plainWords(const std::string& text) {
    std::string words = " ";
    for (const char c : text) {
        const bool bWord = std::isalnum(static_cast<unsigned char>(c)) != 0;
        if (bWord) words += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (words.back() != ' ') words += ' ';
    }
    if (words.back() != ' ') words += ' ';
    return words;
}

// The place an exit leads to names itself twice: in the exit's hover line ("Go to", "Walk
// to", "Go back to" and the destination's text, looked up as the game does) and in its title,
// the label of its scene picture: the first image of its scene file that the picture lists
// make as a background (drawn on its plate, or only named where its kind puts no plate). The
// line's name is the title, or words of it as they stand there ("Jail" in "Middle Ages: the
// jail", "First floor" in "First-floor landing"): a person arriving reads the place the line
// promised. So does a way's own caption where it names the place: its words after the last
// " to " or " into " of a "Back to ..." or a "Way ..." ("Way down to the jail"), but a "the".
TEST_F(DemoData, EveryExitsHoverLineNamesItsDestinationsTitle) {
    const std::map<std::string, ListedPicture> pictures = everyListedPicture();
    ASSERT_FALSE(pictures.empty());
    auto titleOf = [&](const std::string& scene) -> std::string {
        for (const SceneLine& line : datacheck::sceneLines(read(scene + ".scn"))) {
            if (line.value("object") != "image") continue;
            const auto listed = pictures.find(pictureOf(line));
            if (listed != pictures.end() && listed->second.kind.rfind("background", 0) == 0) return listed->second.label;
        }
        return "";
    };
    int exits = 0, signs = 0;
    for (const std::string& scene : sceneFiles()) {
        for (const SceneLine& line : datacheck::sceneLines(read(scene))) {
            if (line.value("exit") != "true") continue;
            const std::string where = scene + ":" + std::to_string(line.number);
            const std::string destination = line.value("destination").value_or("");
            const char* szName = game_.getString(destination.substr(0, destination.find('[')).c_str());
            if (!szName) szName = game_.getString(("mo_" + destination).c_str());
            if (!szName) continue;  // told by the test above
            std::string title = titleOf(destination);
            if (title.size() >= 2 && title.front() == '"' && title.back() == '"') title = title.substr(1, title.size() - 2);
            EXPECT_TRUE(plainWords(title).find(plainWords(szName)) != std::string::npos)
                << where << ": the way to " << destination << " says \"" << szName << "\", the place is titled \""
                << title << "\"";
            exits++;
            const auto sign = pictures.find(pictureOf(line));
            const std::string caption = sign == pictures.end() ? "" : plainWords(sign->second.label);
            if (caption.rfind(" back to ", 0) != 0 && caption.rfind(" way ", 0) != 0) continue;
            size_t to = caption.rfind(" to "), skip = 4;
            const size_t into = caption.rfind(" into ");
            if (into != std::string::npos && (to == std::string::npos || into > to)) to = into, skip = 6;
            if (to == std::string::npos) continue;
            std::string place = caption.substr(to + skip - 1);  // " the jail "
            if (place.rfind(" the ", 0) == 0) place = place.substr(4);
            EXPECT_TRUE(plainWords(title).find(place) != std::string::npos)
                << where << ": the way to " << destination << " reads " << sign->second.label
                << ", the place is titled \"" << title << "\"";
            signs++;
        }
    }
    EXPECT_GT(exits, 60);
    EXPECT_GT(signs, 40);
}

// A place's title carries its world: where one title of a world's places names it before a
// colon ("Egypt: the street"), every background its scenes show does so alike, the maze's
// rooms that its scene shows in turn too ("Egypt: maze room 2").
TEST_F(DemoData, EveryTitleOfAWorldCarriesItsWorld) {
    const std::map<std::string, ListedPicture> pictures = everyListedPicture();
    std::map<std::string, std::map<std::string, std::string>> titles;  // universe -> picture -> title
    for (const std::string& scene : sceneFiles()) {
        std::string universe;
        for (const SceneLine& line : datacheck::sceneLines(read(scene))) {
            if (line.value("object") == "scene") universe = line.value("universe").value_or("");
            const auto listed = pictures.find(line.value("object") == "image" ? pictureOf(line) : "");
            if (listed == pictures.end() || listed->second.kind.rfind("background", 0) != 0) continue;
            std::string title = listed->second.label;
            if (title.size() >= 2 && title.front() == '"' && title.back() == '"') title = title.substr(1, title.size() - 2);
            if (title.find_first_not_of(' ') != std::string::npos) titles[universe][listed->first] = title;
        }
    }
    int worlds = 0;
    for (const auto& [universe, shown] : titles) {
        std::map<std::string, int> heads;  // "Egypt" -> titles that begin with it
        for (const auto& [picture, title] : shown)
            if (title.find(": ") != std::string::npos) heads[title.substr(0, title.find(": "))]++;
        if (heads.empty()) continue;
        worlds++;
        EXPECT_EQ(heads.size(), 1u) << universe << "'s titles name " << heads.size() << " worlds";
        const std::string head = heads.begin()->first + ": ";
        for (const auto& [picture, title] : shown)
            EXPECT_EQ(title.rfind(head, 0), 0u) << picture << " titles a place of " << universe << " \"" << title << "\"";
    }
    EXPECT_GE(worlds, 6);
}

// The extras menu shows each game by its thumbnail alone, which names it: every game of the
// grid has one of its own in the pak, and its label is the name of no other game and not that
// of the stand-in the menu falls back to.
TEST_F(DemoData, EveryMiniGameOfTheMenuHasAThumbnailOfItsOwn) {
    std::map<std::string, ListedPicture> pictures = pictureList("minigames.txt");
    std::map<std::string, std::string> named = {{pictures["pictures/mg_default_screenshot.png"].label, "the stand-in"}};
    for (int n = 1; n <= 25; ++n) {
        const std::string name = "pictures/mg_screenshot_" + std::to_string(n) + ".png";
        EXPECT_TRUE(has(name)) << "game " << n << " shows the stand-in thumbnail: " << name << " is missing";
        const auto [it, bNew] = named.emplace(pictures[name].label, "game " + std::to_string(n));
        EXPECT_TRUE(bNew) << "game " << n << " is named " << it->first << " like " << it->second;
    }
}

// The mark of a combinable item in the inventory bar does not look like the mouse pointer:
// it is none of the pointer's pictures ("arrow_...") and is drawn as another kind of picture.
TEST_F(DemoData, TheBarsCombineMarkIsNoPointer) {
    const std::string mark = std::string("pictures/") + EInventoryCell::kMarkPicture + ".png";
    ASSERT_TRUE(has(mark));
    std::map<std::string, ListedPicture> hud = pictureList("hud.txt");
    ASSERT_EQ(hud.count(mark), 1u) << mark << " is not in the HUD's list";
    int pointers = 0;
    for (const auto& [name, picture] : pictureList("startup.txt")) {
        if (name.rfind("pictures/arrow_", 0) != 0) continue;
        ++pointers;
        EXPECT_NE(name, mark);
        EXPECT_NE(picture.kind, hud[mark].kind) << mark << " is made like the pointer " << name;
    }
    EXPECT_EQ(pointers, 11);
}

// The ids of the table whose texts a character speaks: the heroine's and the ghosts' lines,
// her remarks and refusals ("GLOBAL_ZEZEZU_NOEFFECT2"); not the interface, the puzzles' rules
// and hints, the pages of the diary and the Inca book, the cinematics' cards.
bool isSpokenLine(const std::string& id) {
    static const char* const kNotSpoken[] = {"UI_",       "MOUSEOVER_", "ERR_",     "MODE_",      "RULE",
                                             "HINT",      "CAPTION_",   "INCABOOK_", "DIARY_",    "ENVELOPE_",
                                             "CINEMATIC_", "TITLE_",    "MENU_",    "LOADING_",   "MINIGAME_",
                                             "MINIJEU_",  "MOSAIC_",    "TUTOBOX_", "GLOBAL_TUTO", "PLANTMEMORY_",
                                             "QUERY_",    "PENTAGRAM_", "PIRATE_TITLE", "COLORBLIND_", "IHM_",
                                             "DIALOG_",   "ENIGME_",    "THEEND_"};
    if (id.empty() || !std::isupper(static_cast<unsigned char>(id[0])) || id.find('_') == std::string::npos) return false;
    for (const char* szPrefix : kNotSpoken)
        if (id.rfind(szPrefix, 0) == 0) return false;
    return true;
}

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The strings files the table is joined from, by id: "HALL_ZEZEZU_PLANT" -> "house1".
std::map<std::string, std::string> stringsFileOfEachId() {
    std::map<std::string, std::string> files;
    const fs::path folder = fs::path(HH_DATA_NAMES) / ".." / ".." / ".." / "data" / "l10n" / "tradfile.d";
    for (const auto& file : fs::directory_iterator(folder)) {
        std::ifstream in(file.path());
        for (std::string line; std::getline(in, line);) {
            const size_t tab = line.find('\t');
            if (tab != std::string::npos && tab > 0 && std::isalpha(static_cast<unsigned char>(line[0])))
                files[line.substr(0, tab)] = file.path().stem().string();
        }
    }
    return files;
}

// "W's N" in a name ("Ferryman's coin"): the thing's owner and what it is, lower case; false
// when the name has none.
bool ownerAndThing(const std::string& name, std::string& owner, std::string& thing) {
    const size_t mark = name.find("'s ");
    if (mark == std::string::npos || mark == 0) return false;
    size_t start = mark, end = mark + 3;
    while (start > 0 && std::isalpha(static_cast<unsigned char>(name[start - 1]))) start--;
    while (end < name.size() && std::isalpha(static_cast<unsigned char>(name[end]))) end++;
    owner = lowered(name.substr(start, mark - start));
    thing = lowered(name.substr(mark + 3, end - mark - 3));
    return !owner.empty() && !thing.empty();
}

// The notebook's page names the things of the story as the player meets them: every name an
// objective, a question or an answer (the ids "objective_", "question_", "answer_" + the
// world + ...) gives is the caption of a picture of that world's scenes (their universe), or
// the name of an item as the bar names it under the pointer (its text "inv_..."). A caption also
// names its thing by its words before a " (" or ": " ("Keyhole" for "Keyhole (use the basement
// key)"). A name is what stands in double quotes, whole; and, outside quotes, what begins at a
// capital letter that opens no sentence ("use the Repaired switch on the Switch (broken)"):
// some name must stand there word for word (a plural "s" may follow). Names of persons and
// places that no picture shows by that caption, and roman numerals, are no such names.
// The characters speak of things as people do, in lower case: a line naming a thing with a
// capital in the middle of a sentence ("behind the Coal grid") reads as a label (a numbered
// name, "Kimono 1", is given as it stands). And in any of these texts a thing named in lower
// case keeps its name, in every form:
// - "the statuette's head" where the thing is a "Statuette head 1" is a second name for it;
// - a thing whose name gives its owner ("Ferryman's coin") keeps that owner: "Seth's coin" or
//   "the coin of Seth" is a second name for it;
// - an item named in lower case ("the piece of wood") is one of the world the text is read in:
//   a notebook text's world by its id, a line's by its id's first word when that is a world
//   ("INCA_..."; the "GLOBAL_..." lines are spoken anywhere), else by the strings file it is
//   written in, when that file is named after a world ("house3.txt");
// - what the notebook names after a person ("Murray's chest") is named by a word of the names
//   of that world's things: a player finds no chest where the pictures show a "Safe (closed)".
TEST_F(DemoData, HintsNameThingsAsTheirPicturesAndItemsDo) {
    // The ghosts and people met in person, the Inca people, the river; "I"; the clock's numerals.
    static const std::set<std::string> kNotThings = {"Murray", "Natsumi", "Yumanco",  "Guillem", "Seth",   "Richard",
                                                     "Inty",   "Inca",    "Styx",     "I",       "V",      "VIII",
                                                     "III",    "Isaac",   "Nathan",   "Zezezu",  "Neferes", "Atsuhito",
                                                     "Japan"};
    const std::map<std::string, ListedPicture> pictures = everyListedPicture();
    auto unquoted = [](std::string label) {
        if (label.size() >= 2 && label.front() == '"' && label.back() == '"') label = label.substr(1, label.size() - 2);
        return label;
    };
    std::map<std::string, std::set<std::string>> named;  // world -> its captions
    std::set<std::string> everyCaption;                    // the captions of every world, for the lines
    for (const std::string& scene : sceneFiles()) {
        std::string world;
        for (const SceneLine& line : datacheck::sceneLines(read(scene))) {
            if (line.value("object") == "scene") world = line.value("universe").value_or("");
            if (line.value("object") != "image" || world.empty()) continue;
            const auto listed = pictures.find(pictureOf(line));
            if (listed == pictures.end()) continue;
            const std::string caption = unquoted(listed->second.label);
            named[world].insert(caption);
            for (const char* szCut : {" (", ": "})
                if (caption.find(szCut) != std::string::npos) named[world].insert(caption.substr(0, caption.find(szCut)));
        }
    }
    for (const auto& [world, captions] : named) everyCaption.insert(captions.begin(), captions.end());
    std::set<std::string> items;  // the items' names
    // The worlds an item is found in: those whose pictures carry its name, and the one its id
    // names ("inv_middleage_wood"); by its name in lower case.
    std::map<std::string, std::set<std::string>> itemWorlds;
    const std::string table = read("l10n/tradfile.txt");
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("inv_", 0) != 0) continue;
        const std::string id = line.substr(0, line.find_first_of(" \t"));
        const char* szName = game_.getString(id.c_str());
        if (!szName) continue;
        items.insert(szName);
        std::set<std::string>& worlds = itemWorlds[lowered(szName)];
        for (const auto& [world, captions] : named)
            if (captions.count(szName) || id.rfind("inv_" + world + "_", 0) == 0) worlds.insert(world);
    }
    // Every name in lower case, for the names written in lower case.
    std::set<std::string> lowerNames;
    for (const std::set<std::string>* lpNames : {&everyCaption, &items})
        for (const std::string& name : *lpNames) lowerNames.insert(lowered(name));
    // The things named with their owner: what they are -> owner -> the name.
    std::map<std::string, std::map<std::string, std::string>> owned;
    for (const std::set<std::string>* lpNames : {&everyCaption, &items})
        for (const std::string& name : *lpNames) {
            std::string owner, thing;
            if (ownerAndThing(name, owner, thing)) owned[thing][owner] = name;
        }
    // The words of the names of each world's things, lower case.
    std::map<std::string, std::set<std::string>> worldWords;
    for (const auto& [world, captions] : named) {
        std::set<std::string> names = captions;
        for (const std::string& item : items)
            if (itemWorlds[lowered(item)].count(world)) names.insert(item);
        for (const std::string& name : names) {
            std::istringstream words(plainWords(name));
            for (std::string word; words >> word;) worldWords[world].insert(word);
        }
    }
    const std::map<std::string, std::string> fileOf = stringsFileOfEachId();
    // The world a text is read in, "" when it is spoken anywhere.
    auto worldOf = [&](const std::string& id, bool bSpoken) -> std::string {
        const size_t under = id.find('_');
        if (!bSpoken) return id.substr(under + 1, id.find('_', under + 1) - under - 1);
        const std::string first = lowered(id.substr(0, under));
        if (named.count(first) || first == "global") return first == "global" ? "" : first;
        const auto file = fileOf.find(id);
        if (file == fileOf.end()) return "";
        for (const auto& [world, captions] : named)
            if (file->second.rfind(world, 0) == 0) return world;
        return "";
    };

    int texts = 0, names = 0, spoken = 0, lowerItems = 0, owners = 0;
    lines = std::istringstream(table);
    for (std::string line; std::getline(lines, line);) {
        const std::string id = line.substr(0, line.find_first_of(" \t"));
        const size_t under = id.find('_');
        const std::string kind = id.substr(0, under);
        const bool bSpoken = isSpokenLine(id);
        if (!bSpoken && kind != "objective" && kind != "question" && kind != "answer") continue;
        const std::string world = worldOf(id, bSpoken);
        if (!bSpoken && !named.count(world)) continue;  // "objective_none"
        const std::set<std::string>& captions = bSpoken ? everyCaption : named[world];
        const char* szText = game_.getString(id.c_str());
        if (!szText) continue;
        const std::string text = szText;
        texts++;
        spoken += bSpoken;
        auto isName = [&](const std::string& name) { return captions.count(name) || items.count(name); };
        // The longest name standing at `at`: word for word, then no further letter but a
        // plural "s"; "" when none.
        auto nameAt = [&](size_t at) {
            auto fits = [&](const std::string& name) {
                if (name.empty() || text.compare(at, name.size(), name) != 0) return false;
                size_t end = at + name.size();
                if (end < text.size() && text[end] == 's') end++;
                return end >= text.size() || !std::isalpha(static_cast<unsigned char>(text[end]));
            };
            std::string found;
            const std::set<std::string>* const lpLists[] = {&captions, &items};
            for (const std::set<std::string>* lpNames : lpLists)
                for (const std::string& name : *lpNames)
                    if (name.size() > found.size() && fits(name)) found = name;
            return found;
        };
        auto wordAt = [&](size_t at) {
            size_t end = at;
            while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) end++;
            return text.substr(at, end - at);
        };
        // "x's y" where some thing is named "X y...": a second name of that thing.
        auto possessiveVariant = [&](size_t at, size_t end) -> std::string {
            if (text.compare(end, 3, "'s ") != 0) return "";
            const std::string plain = lowered(text.substr(at, end - at) + " " + wordAt(end + 3));
            for (const std::string& name : lowerNames)
                if (name.rfind(plain, 0) == 0 && (name.size() == plain.size() || name[plain.size()] == ' ')) return name;
            return "";
        };
        // "X's y" or "the y of X" where the thing y is named with another owner ("Ferryman's
        // coin"): that name, else "".
        auto otherOwnersName = [&](const std::string& owner, const std::string& thing) -> std::string {
            const auto things = owned.find(lowered(thing));
            if (things == owned.end() || owner.empty()) return "";
            owners++;
            return things->second.count(lowered(owner)) ? "" : things->second.begin()->second;
        };
        // An item's name written in lower case in a text of another world: that world, else "".
        for (const auto& [name, worlds] : itemWorlds) {
            if (world.empty() || worlds.empty() || name.find(' ') == std::string::npos || name.rfind("the ", 0) == 0)
                continue;
            for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
                const size_t end = at + name.size();
                if ((at > 0 && std::isalpha(static_cast<unsigned char>(text[at - 1]))) ||
                    (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))))
                    continue;
                lowerItems++;
                EXPECT_TRUE(worlds.count(world)) << id << ": \"" << text.substr(at, 30) << "...\" names a thing of "
                                                 << *worlds.begin() << ", in a text of " << world;
            }
        }
        bool bSentenceStarts = true;
        for (size_t i = 0; i < text.size(); i++) {
            const char c = text[i];
            if (c == '"' && !bSpoken) {
                const size_t close = text.find('"', i + 1);
                ASSERT_NE(close, std::string::npos) << id << ": a quote is not closed";
                const std::string name = text.substr(i + 1, close - i - 1);
                names++;
                EXPECT_TRUE(isName(name)) << id << ": \"" << name << "\" is the caption of no picture of " << world
                                          << " and no item's name";
                i = close;
                continue;
            }
            if (c == '.' || c == '?' || c == '!' || (c == '"' && bSpoken)) bSentenceStarts = true;
            if (!std::isalpha(static_cast<unsigned char>(c)) || (i > 0 && std::isalpha(static_cast<unsigned char>(text[i - 1]))))
                continue;
            // The first letter of a word.
            const std::string word = wordAt(i);
            const size_t end = i + word.size();
            const bool bOpensSentence = bSentenceStarts;
            bSentenceStarts = false;
            const std::string variant = possessiveVariant(i, end);
            EXPECT_TRUE(variant.empty()) << id << ": \"" << text.substr(i, 30) << "...\" names the thing called \""
                                         << variant << "\" otherwise";
            const bool bOwner = text.compare(end, 3, "'s ") == 0;
            const std::string thing = bOwner ? wordAt(end + 3) : "";
            std::string other = bOwner ? otherOwnersName(word, thing) : "";
            if (text.compare(end, 4, " of ") == 0 && end + 4 < text.size() &&
                std::isupper(static_cast<unsigned char>(text[end + 4])))
                other = otherOwnersName(wordAt(end + 4), word);
            EXPECT_TRUE(other.empty()) << id << ": \"" << text.substr(i, 30) << "...\" names the thing called \""
                                       << other << "\" otherwise";
            if (!bSpoken && bOwner && kNotThings.count(word) && !thing.empty()) {
                const std::set<std::string>& known = worldWords[world];
                EXPECT_TRUE(known.count(lowered(thing)) || known.count(lowered(thing) + "s"))
                    << id << ": \"" << text.substr(i, 30) << "...\": no picture or item of " << world
                    << " names a " << thing;
            }
            if (bOpensSentence || !std::isupper(static_cast<unsigned char>(c)) || kNotThings.count(word)) continue;
            names++;
            const std::string name = nameAt(i);
            // A numbered name ("Kimono 1") is a name only, which the lines give as it stands.
            if (bSpoken)
                EXPECT_TRUE(name.empty() || std::isdigit(static_cast<unsigned char>(name.back())))
                    << id << ": \"" << text.substr(i, 30) << "...\": a line names a thing with a capital, as a label does";
            else
                EXPECT_FALSE(name.empty()) << id << ": \"" << text.substr(i, 30) << "...\" names no picture of " << world
                                           << " and no item";
        }
    }
    EXPECT_GE(texts, 600);
    EXPECT_GE(spoken, 400);
    EXPECT_GE(names, 150);
    EXPECT_GE(lowerItems, 20);  // the items a text names in lower case were found
    EXPECT_GE(owners, 2);       // and the things named with their owner
}

// Each item has one name: the bar's picture of it ("pictures/inv_<stem>.png") is labelled with
// the name the bar gives it under the pointer (its text "inv_<stem>"), and so is the picture
// it is taken from ("<folder>/<stem>.png", "<stem>_messy.png" or "<stem>_ground.png"; its
// words before a " (" or ": "). The seven pieces of the envelope share one name.
// A scene picture that becomes an item (its "invimage") says every word of the item's name
// ("Torch (unlit)" for the "Unlit torch", "Framed picture on the dresser"): a "Paper" taken
// as a "Sheet of paper" is two names. The pieces of a set are named one by one ("Vase piece
// 2/6"), the set as a whole. The bar's pictures of a set's pieces ("inv_<stem>_<n>.png", the
// piece taken first) are numbered as one set: piece n of all of them, "n/N".
TEST_F(DemoData, EachItemHasOneName) {
    const std::map<std::string, ListedPicture> pictures = everyListedPicture();
    std::map<std::string, std::string> labelOfStem;  // "house_statuette_part_head1" -> its label
    for (const auto& [path, picture] : pictures) {
        const size_t slash = path.rfind('/'), dot = path.rfind('.');
        if (path.rfind("pictures/", 0) != 0 || slash == std::string::npos || dot == std::string::npos || dot < slash)
            continue;
        std::string label = picture.label;
        if (label.size() >= 2 && label.front() == '"' && label.back() == '"') label = label.substr(1, label.size() - 2);
        for (const char* szCut : {" (", ": "}) label = label.substr(0, label.find(szCut));
        if (!label.empty() && label != " ") labelOfStem[path.substr(slash + 1, dot - slash - 1)] = label;
    }
    std::istringstream lines(read("l10n/tradfile.txt"));
    int items = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::string id = line.substr(0, line.find_first_of(" \t"));
        const char* szName = id.rfind("inv_", 0) == 0 ? game_.getString(id.c_str()) : nullptr;
        if (!szName) continue;
        items++;
        const std::string stem = id.substr(4);
        for (const std::string& picture : {id, stem, stem + "_messy", stem + "_ground"}) {
            const auto labelled = labelOfStem.find(picture);
            if (labelled == labelOfStem.end()) continue;
            EXPECT_EQ(labelled->second, szName) << "the picture " << picture << " names the item " << id << " otherwise";
        }
    }
    EXPECT_GE(items, 100);
    std::set<std::string> envelopeNames;
    for (const auto& [stem, label] : labelOfStem)
        if (stem.rfind("envelope_", 0) == 0) envelopeNames.insert(label);
    EXPECT_EQ(envelopeNames.size(), 1u) << "the envelope's pieces have " << envelopeNames.size() << " names";

    int taken = 0;
    for (const std::string& scene : sceneFiles())
        for (const SceneLine& line : datacheck::sceneLines(read(scene))) {
            const std::string item = line.value("invimage").value_or("");
            const std::string object = line.value("name").value_or("");
            const auto listed = pictures.find(pictureOf(line));
            if (item.empty() || object.find('[') != std::string::npos || listed == pictures.end()) continue;
            const char* szName = game_.getString(item.substr(0, item.rfind(".png")).c_str());
            if (!szName) continue;  // the envelope's pieces, the map: no item of the bar
            taken++;
            const std::string caption = plainWords(listed->second.label);
            std::istringstream itemWords(plainWords(szName));
            std::string unsaid;
            for (std::string word; itemWords >> word;)
                if (caption.find(" " + word + " ") == std::string::npos) unsaid += " " + word;
            EXPECT_EQ(unsaid, "") << scene << ":" << line.number << ": " << object << " reads " << listed->second.label
                                  << ", taken it is the item \"" << szName << "\"";
        }
    EXPECT_GE(taken, 80);

    std::map<std::string, std::map<int, std::string>> sets;  // "vasepieces" -> piece -> label
    for (const auto& [path, picture] : pictures) {
        const size_t under = path.rfind('_'), dot = path.rfind(".png");
        if (path.rfind("pictures/inv_", 0) != 0 || under == std::string::npos || dot == std::string::npos || dot < under)
            continue;
        const std::string number = path.substr(under + 1, dot - under - 1);
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) continue;
        sets[path.substr(13, under - 13)][std::stoi(number)] = picture.label;
    }
    for (const auto& [set, pieces] : sets)
        for (const auto& [piece, label] : pieces) {
            const size_t slash = label.rfind('/');
            if (slash == std::string::npos) continue;
            size_t from = slash;
            while (from > 0 && std::isdigit(static_cast<unsigned char>(label[from - 1]))) from--;
            const std::string expected = std::to_string(piece) + "/" + std::to_string(pieces.size());
            EXPECT_EQ(label.compare(from, expected.size(), expected), 0)
                << "the bar's picture of piece " << piece << " of the " << pieces.size() << " of " << set << " reads "
                << label;
        }
    EXPECT_GE(sets.size(), 3u);
}

// The mean colour of a picture's opaque pixels, leaving out the near-black ones (a pointer's
// outline); false when the picture is missing or has none.
bool fillColour(const std::string& name, double rgb[3]) {
    const std::string bytes = datacheck::readDataFile(name);
    KImageBuffer image;
    const bool png = name.compare(name.size() - 4, 4, ".png") == 0;
    if (bytes.empty() || !image.decode(png ? K_IMAGE_PNG : K_IMAGE_JPG,
                                       reinterpret_cast<const unsigned char*>(bytes.data()), uint32_t(bytes.size())))
        return false;
    const auto* lpBytes = reinterpret_cast<const uint8_t*>(image.getPixels());
    double sum[3] = {0, 0, 0}, n = 0;
    for (size_t i = 0; i < size_t(image.getWidth()) * image.getHeight(); ++i) {
        const uint8_t* p = lpBytes + i * 4;
        if (p[3] < 200 || std::max({p[0], p[1], p[2]}) < 48) continue;
        for (int c = 0; c < 3; ++c) sum[c] += p[c];
        ++n;
    }
    if (n == 0) return false;
    for (int c = 0; c < 3; ++c) rgb[c] = sum[c] / n;
    return true;
}

// The back pointer stands out from what it points at: its colour lies far from that of every
// sign of a way back it shows over (the house's light signs, the worlds' dark and brown ones),
// so that its arrow is not lost on them.
TEST_F(DemoData, TheBackPointerStandsOutFromTheSignsItShowsOver) {
    double pointer[3];
    ASSERT_TRUE(fillColour("pictures/arrow_walkback.png", pointer));
    int signs = 0;
    for (const std::string& scene : sceneFiles())
        for (const SceneLine& line : datacheck::sceneLines(read(scene))) {
            const bool bBack =
                line.value("exitwalkback") == "true" || line.value("mousepointer") == std::string("arrow_walkback");
            if (!bBack || line.value("object") != std::string("image")) continue;
            double sign[3];
            const std::string picture = pictureOf(line);
            ASSERT_TRUE(fillColour(picture, sign)) << picture;
            const double distance =
                std::hypot(pointer[0] - sign[0], pointer[1] - sign[1], pointer[2] - sign[2]);
            EXPECT_GE(distance, 120) << scene << ":" << line.number << ": the back pointer on " << picture << " ("
                                     << int(sign[0]) << ", " << int(sign[1]) << ", " << int(sign[2]) << ")";
            ++signs;
        }
    EXPECT_GT(signs, 30);
}

}  // namespace
