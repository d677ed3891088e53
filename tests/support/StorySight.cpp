#include "tests/support/StorySight.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "game/scene/EObjectContainer.h"
#include "game/scene/EScene.h"
#include "game/scene/SceneObjectImage.h"
#include "tools/support/ListFile.h"

namespace storysight {

namespace {

struct Picture {
    std::string caption;
    bool background = false;
};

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

}  // namespace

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
