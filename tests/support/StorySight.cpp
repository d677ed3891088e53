#include "tests/support/StorySight.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

#include "engine/core/KImageBuffer.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "game/director/ESceneDirector.h"
#include "game/scene/EObjectContainer.h"
#include "game/scene/EScene.h"
#include "game/scene/SceneObjectImage.h"
#include "tools/support/ListFile.h"

namespace storysight {

namespace {

struct Picture {
    std::string caption;
    bool background = false;
    // Its caption is written on it in that colour (a thing of the scene with words of its own).
    bool written = false;
    uint8_t ink = 0;  // 0 black, 255 white: every channel of the words' fully covered pixels
};

// The words' colour on a thing of that colour ("#rrggbb"): black on a light one, else white.
uint8_t inkOn(const std::string& colour) {
    if (colour.size() < 7 || colour[0] != '#') return 255;
    const long rgb = std::strtol(colour.substr(1, 6).c_str(), nullptr, 16);
    const long r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
    return r * 299 + g * 587 + b * 114 > 140000 ? 0 : 255;
}

// Every picture of the lists, by its path inside the pak. A sequence ("NAME" without an
// extension) is listed under its folder.
const std::map<std::string, Picture>& pictures() {
    static const std::map<std::string, Picture> list = [] {
        std::map<std::string, Picture> all;
        const std::filesystem::path folder = std::filesystem::path(HH_DATA_SOURCE) / "pictures";
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".txt") continue;
            std::vector<toolsupport::ListLine> lines;
            std::string error;
            if (!toolsupport::readListFile(entry.path().string(), lines, error)) continue;
            for (const toolsupport::ListLine& line : lines) {
                if (line.words.size() < 4) continue;
                Picture picture;
                picture.background = line.words[2].rfind("background", 0) == 0;
                if (line.words.size() > 4) {
                    for (size_t i = 4; i < line.words.size(); i++)
                        picture.caption += (i > 4 ? " " : "") + line.words[i];
                } else {
                    // No label: the picture names itself by its base name.
                    const std::string& name = line.words[0];
                    const size_t slash = name.find_last_of('/');
                    std::string base = name.substr(slash == std::string::npos ? 0 : slash + 1);
                    picture.caption = base.substr(0, base.find('.'));
                }
                std::string trimmed;
                for (char c : picture.caption)
                    if (!std::isspace(static_cast<unsigned char>(c))) trimmed += c;
                if (trimmed.empty()) picture.caption.clear();
                const std::string& kind = line.words[2];
                picture.written = !picture.caption.empty() && line.words.size() > 4 &&
                                  (kind == "object" || kind.rfind("object:", 0) == 0);
                picture.ink = inkOn(line.words[3]);
                all[line.words[0]] = picture;
            }
        }
        return all;
    }();
    return list;
}

const Picture* pictureOf(const std::string& file) {
    const std::string path = "pictures/" + file;
    const auto& all = pictures();
    auto found = all.find(path);
    if (found == all.end() && path.find('.') == std::string::npos) {
        // A sequence's frames are listed under the folder they are made in.
        found = all.find(path.substr(0, path.find_last_of('/')));
    }
    return found == all.end() ? nullptr : &found->second;
}

struct SceneFileLine {
    std::map<std::string, std::string> values;
};

// The records of a scene file of the data sources, each as its "key:value" pairs.
std::vector<SceneFileLine> sceneFile(const std::string& scene) {
    std::vector<SceneFileLine> records;
    std::ifstream in(std::filesystem::path(HH_DATA_SOURCE) / (scene + ".scn"));
    std::string line;
    while (std::getline(in, line)) {
        SceneFileLine record;
        std::istringstream pairs(line);
        std::string pair;
        while (std::getline(pairs, pair, '|')) {
            const size_t colon = pair.find(':');
            if (colon != std::string::npos) record.values[pair.substr(0, colon)] = pair.substr(colon + 1);
        }
        records.push_back(record);
    }
    return records;
}

// The words of a caption that name something: lower case, three letters at least, without
// the words any door or way says.
std::set<std::string> namingWords(const std::string& text) {
    static const std::set<std::string> kCommon = {"the", "and", "door", "doors", "open", "closed", "back", "down",
                                                  "with", "into", "from", "room", "way", "way", "to", "go", "of",
                                                  "up", "out", "through", "lit", "dark", "arrow", "opening", "house"};
    std::set<std::string> words;
    std::string word;
    for (size_t i = 0; i <= text.size(); i++) {
        const char c = i < text.size() ? text[i] : ' ';
        if (std::isalnum(static_cast<unsigned char>(c))) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            continue;
        }
        if (word.size() >= 3 && !kCommon.count(word)) words.insert(word);
        word.clear();
    }
    return words;
}

EObjectContainerNode* nodeOf(const std::string& object) {
    // The image of that name drawn on top: a close-up's own way back over its scene's.
    for (EObjectContainerNode* p = g_ObjectContainerList._lpLast; p; p = p->_lpPrev)
        if (p->_nType == SCENEOBJECT_IMAGE && object == p->_szName) return p;
    return nullptr;
}

bool contains(SceneObjectImage* lpImage, float x, float y) {
    const float fX = lpImage->GetX(), fY = lpImage->GetY();
    return x >= fX && y >= fY && x < fX + static_cast<float>(lpImage->GetWidth()) &&
           y < fY + static_cast<float>(lpImage->GetHeight());
}

// The picture `over` hides all of `under`.
bool covers(SceneObjectImage* over, SceneObjectImage* under) {
    return contains(over, under->GetX(), under->GetY()) &&
           contains(over, under->GetX() + static_cast<float>(under->GetWidth()) - 1,
                    under->GetY() + static_cast<float>(under->GetHeight()) - 1);
}

// A picture of the pak as a player sees it: its alpha, and where its caption's words are.
struct Seen {
    int w = 0, h = 0;
    std::vector<uint8_t> alpha;
    std::vector<std::pair<int, int>> words;  // the caption's fully covered pixels

    bool opaque(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && alpha[size_t(y) * w + x] >= 128; }
};

const Seen& seen(const std::string& file) {
    static std::map<std::string, Seen> cache;
    auto found = cache.find(file);
    if (found != cache.end()) return found->second;
    Seen& picture = cache[file];
    unsigned char* lpData = nullptr;
    uint32_t nSize = 0;
    const std::string path = "pictures/" + file;
    if (!KResourceRegistry::loadFile(KPlatform::makeDataPath(path.c_str()), lpData, nSize)) return picture;
    KImageBuffer image;
    const bool bPng = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
    const bool bDecoded = image.decode(bPng ? K_IMAGE_PNG : K_IMAGE_JPG, lpData, nSize);
    delete[] lpData;
    if (!bDecoded) return picture;
    picture.w = int(image.getWidth()), picture.h = int(image.getHeight());
    const auto* lpPixels = reinterpret_cast<const uint8_t*>(image.getPixels());
    const Picture* lpList = pictureOf(file);
    picture.alpha.resize(size_t(picture.w) * picture.h);
    for (int y = 0; y < picture.h; y++)
        for (int x = 0; x < picture.w; x++) {
            const uint8_t* p = lpPixels + (size_t(y) * picture.w + x) * 4;
            picture.alpha[size_t(y) * picture.w + x] = p[3];
            if (lpList && lpList->written && p[3] == 255 && p[0] == lpList->ink && p[1] == lpList->ink &&
                p[2] == lpList->ink)
                picture.words.emplace_back(x, y);
        }
    return picture;
}

struct Area {
    const char* szWhat;
    int x, y, w, h;
    bool holds(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// What lies over a shown picture's words: the count of them under each later picture, and
// which are under any. False when the picture shows no words.
bool wordsUnder(EObjectContainerNode* lpNode, const std::string& closeUp, std::map<std::string, int>& under,
                std::vector<bool>& hidden) {
    SceneObjectImage* lpImage = lpNode->_lpImage;
    const std::string file = lpImage->GetFile();
    if (!lpImage->IsVisible() || file.empty()) return false;
    const Seen& picture = seen(file);
    if (picture.words.empty()) return false;
    const int x = int(lpImage->GetX()), y = int(lpImage->GetY());
    hidden.assign(picture.words.size(), false);
    // The later pictures of its scene, and every picture of a close-up drawn over it.
    const bool bUnderCloseUp = !closeUp.empty() && closeUp != lpNode->_strSceneName;
    bool bAfter = false;
    for (EObjectContainerNode* p = g_ObjectContainerList._lpFirst; p; p = p->_lpNext) {
        if (p == lpNode) bAfter = true;
        if (p == lpNode || p->_nType != SCENEOBJECT_IMAGE) continue;
        const bool bLater = bAfter && p->_strSceneName == lpNode->_strSceneName;
        if (!bLater && !(bUnderCloseUp && p->_strSceneName == closeUp)) continue;
        SceneObjectImage* lpOver = p->_lpImage;
        const std::string overFile = lpOver->GetFile();
        if (!lpOver->IsVisible() || overFile.empty()) continue;
        const int ox = int(lpOver->GetX()), oy = int(lpOver->GetY());
        if (overFile == file && ox == x && oy == y) continue;
        const Seen& over = seen(overFile);
        // A close-up's ground as large as the screen hides its scene; a veil of the place's
        // own over the whole place (its light, its darkness) hides nothing.
        if (over.w >= 1024 && over.h >= 600 && bUnderCloseUp && p->_strSceneName == closeUp) return false;
        if (over.w >= 1024 && over.h >= 600) continue;
        // Under a picture that hides it whole (another state of the thing, a close-up's panel)
        // there is nothing to read.
        if (covers(lpOver, lpImage)) return false;
        int n = 0;
        for (size_t i = 0; i < picture.words.size(); i++) {
            const bool bUnder = over.opaque(x + picture.words[i].first - ox, y + picture.words[i].second - oy);
            n += bUnder;
            if (bUnder) hidden[i] = true;
        }
        if (n > 0) under[p->_szName] += n;
    }
    return true;
}

}  // namespace

std::vector<Covered> coveredCaptions(const std::string& scene, const Overlays& overlays) {
    // The HUD's pieces where the game draws them: the bar, the Menu button, the envelope.
    std::vector<Area> areas;
    if (overlays.bHud) areas.push_back({"the inventory bar", 0, 672, 1024, 96});
    if (overlays.bHud) areas.push_back({"the Menu button", 890, 0, 134, 76});
    if (overlays.bEnvelope) areas.push_back({"the envelope's count", 9, 8, 90, 36});
    if (overlays.nBand > 0) areas.push_back({"the heroine's band", 0, 0, 1024, overlays.nBand});
    for (const Overlays::Plate& plate : overlays.plates)
        areas.push_back({plate.what.c_str(), plate.x, plate.y, plate.w, plate.h});
    std::vector<Covered> findings;
    for (EObjectContainerNode* lpNode = g_ObjectContainerList._lpFirst; lpNode; lpNode = lpNode->_lpNext) {
        if (lpNode->_nType != SCENEOBJECT_IMAGE || lpNode->_strSceneName != scene) continue;
        std::map<std::string, int> under;
        std::vector<bool> hidden;
        if (!wordsUnder(lpNode, overlays.closeUp, under, hidden)) continue;
        const Seen& picture = seen(lpNode->_lpImage->GetFile());
        const int x = int(lpNode->_lpImage->GetX()), y = int(lpNode->_lpImage->GetY());
        const int nWords = int(picture.words.size());
        // A caption hidden whole lies under the pictures of what the thing has become (the
        // boat with its mast over the boat without, the door's two wings over the wires), which
        // name themselves; only one that shows in part is a caption a player cannot read.
        if (std::count(hidden.begin(), hidden.end(), true) * 10 >= nWords * 9) under.clear();
        for (const Area& area : areas)
            for (const auto& [px, py] : picture.words) under[area.szWhat] += area.holds(x + px, y + py);
        for (const Overlays::Sheet& sheet : overlays.sheets) {
            const Seen& over = seen(sheet.file);
            for (const auto& [px, py] : picture.words) under[sheet.what] += over.opaque(x + px - sheet.x, y + py - sheet.y);
        }
        // A few pixels of a letter's edge under a neighbour's outline still read.
        const int nTolerated = std::max(3, nWords / 50);
        for (const auto& [what, n] : under)
            if (n > nTolerated)
                findings.push_back(
                    {scene, lpNode->_szName, what, captionOf("pictures/" + std::string(lpNode->_lpImage->GetFile()))});
    }
    return findings;
}

void addDrawnPortraits(Overlays& overlays, ESceneDirector& director) {
    for (const ESceneDirector::DrawnPortrait& p : director.getDrawnPortraits())
        overlays.sheets.push_back({std::string("the portrait ") + p.szName, std::string(p.szName) + ".png", int(p.x), int(p.y)});
}

std::vector<std::string> readableCaptions(const std::string& scene) {
    std::vector<std::string> captions;
    // One picture shown twice at one place (a thing's look and its click zone) is read once.
    std::set<std::tuple<std::string, int, int>> places;
    for (EObjectContainerNode* lpNode = g_ObjectContainerList._lpFirst; lpNode; lpNode = lpNode->_lpNext) {
        if (lpNode->_nType != SCENEOBJECT_IMAGE || lpNode->_strSceneName != scene) continue;
        std::map<std::string, int> under;
        std::vector<bool> hidden;
        if (!wordsUnder(lpNode, "", under, hidden)) continue;
        const auto nHidden = size_t(std::count(hidden.begin(), hidden.end(), true));
        const std::string file = lpNode->_lpImage->GetFile();
        if (nHidden * 10 >= hidden.size() * 9) continue;
        if (places.emplace(file, int(lpNode->_lpImage->GetX()), int(lpNode->_lpImage->GetY())).second)
            captions.push_back(captionOf("pictures/" + file));
    }
    return captions;
}

std::vector<CaptionInk> captionInks(const std::string& scene, const std::string& closeUp) {
    std::vector<CaptionInk> inks;
    for (EObjectContainerNode* lpNode = g_ObjectContainerList._lpFirst; lpNode; lpNode = lpNode->_lpNext) {
        if (lpNode->_nType != SCENEOBJECT_IMAGE || lpNode->_strSceneName != scene) continue;
        std::map<std::string, int> under;
        std::vector<bool> hidden;
        if (!wordsUnder(lpNode, closeUp, under, hidden)) continue;
        const std::string file = lpNode->_lpImage->GetFile();
        const Seen& picture = seen(file);
        const int x = int(lpNode->_lpImage->GetX()), y = int(lpNode->_lpImage->GetY());
        CaptionInk ink{lpNode->_szName, captionOf("pictures/" + file), {}};
        for (size_t i = 0; i < picture.words.size(); i++)
            if (!hidden[i]) ink.pixels.emplace_back(x + picture.words[i].first, y + picture.words[i].second);
        if (!ink.pixels.empty()) inks.push_back(std::move(ink));
    }
    return inks;
}

std::string captionOf(const std::string& picture) {
    const auto& all = pictures();
    auto found = all.find(picture);
    return found == all.end() ? "" : found->second.caption;
}

std::string placeCaptions(const std::string& scene) {
    std::string text;
    for (const SceneFileLine& record : sceneFile(scene)) {
        auto file = record.values.find("file");
        if (file == record.values.end()) continue;
        if (const Picture* lpPicture = pictureOf(file->second); lpPicture && lpPicture->background)
            text += (text.empty() ? "" : "; ") + lpPicture->caption;
    }
    return text;
}

std::string exitOf(const std::string& object) {
    EObjectContainerNode* lpNode = nodeOf(object);
    return lpNode && lpNode->_lpImage->IsExit() ? lpNode->_lpImage->GetDestination() : "";
}

std::string universeOf(const std::string& object) {
    EObjectContainerNode* lpNode = nodeOf(object);
    if (!lpNode) return "";
    for (const SceneFileLine& record : sceneFile(lpNode->_strSceneName)) {
        auto universe = record.values.find("universe");
        if (universe != record.values.end()) return universe->second;
    }
    return "";
}

std::string undrawnReason(const std::string& object, const std::string& destination) {
    EObjectContainerNode* lpNode = nodeOf(object);
    if (!lpNode) return "no such object";
    SceneObjectImage* lpImage = lpNode->_lpImage;
    if (!lpImage->IsVisible()) return "it is hidden";
    const std::string file = lpImage->GetFile();
    if (file.empty()) return "a bare zone, no picture of its own";
    const Picture* lpPicture = pictureOf(file);
    if (!lpPicture) return "its picture " + file + " is in no picture list";
    if (lpPicture->caption.empty()) return "its picture " + file + " has no caption";
    // Where a player (and the story driver) clicks it: its middle.
    const float x = lpImage->GetX() + static_cast<float>(lpImage->GetWidth()) / 2;
    const float y = lpImage->GetY() + static_cast<float>(lpImage->GetHeight()) / 2;
    for (EObjectContainerNode* p = lpNode->_lpNext; p; p = p->_lpNext) {
        if (p->_nType != SCENEOBJECT_IMAGE || !p->_lpImage->IsVisible()) continue;
        if (std::string(p->_lpImage->GetFile()).empty() || !contains(p->_lpImage, x, y)) continue;
        // A picture that takes no click and leaves some of the object in sight (a part laid on
        // the outline it completes) lets the click through to what the player sees around it.
        if (p->_lpImage->IsDisabled() && !covers(p->_lpImage, lpImage)) continue;
        if (p->_strSceneName != lpNode->_strSceneName)
            return "its middle lies under the scene " + p->_strSceneName + " (" + p->_szName + ")";
        return "its middle lies under the picture of " + std::string(p->_szName) + " (\"" +
               captionOf("pictures/" + std::string(p->_lpImage->GetFile())) + "\")";
    }
    if (destination.empty()) return "";
    const std::set<std::string> place = namingWords(placeCaptions(destination));
    for (const std::string& word : namingWords(lpPicture->caption))
        if (place.count(word)) return "";
    return "its caption \"" + lpPicture->caption + "\" does not say it leads to " + destination + " (\"" +
           placeCaptions(destination) + "\")";
}

}  // namespace storysight
