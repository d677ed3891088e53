#pragma once
#include <map>
#include <string>

// The values one line of a scene file gives, read with EScene's token readers. Reading is
// kept apart from making objects so that what a file asks for can be known without acting on
// it (the fuzz target stops where the game would stop).
namespace scenefile {

enum class Kind { none, scene, image, zone, emitter, text, anime };

struct SceneRecord {
    std::string walkSound;    // empty when absent
    bool hasSoundDesign = false;
    std::string soundDesign;  // empty when absent
    std::string universe;     // "none" when absent
};

struct ImageRecord {
    std::string file, type, invImage, baseDir, name;
    float x = 0, y = 0;
    int width = 0, height = 0;
    bool visible = true, disable = false, loop = false, glitch = true;
    int nbFrame = 1;
    bool fade = false;
    int fadeTime = 0;
    bool halo = false;
    float haloSpeed = 0;
    float maxBlend = 1;
    bool exit = false, exitDoor = false, exitWalkTo = false, exitWalkBack = false;
    std::string destination, mousePointer, infoText;
};

struct EmitterRecord {
    std::string name, type;
    float scale = 0;
    std::string presetFile, animationFile;
    float x = 0, y = 0;
    int width = 0, height = 0;
    bool start = true, loop = false;
    bool creepingSmoke = false;
};

struct TextRecord {
    std::string name, textId, fontName;
    int fontSize = 0;
    int style = 2;  // 0 left, 1 right, 2 centred
    float x1 = 0, x2 = 0, y = 0, rotation = 0;
    int fadeTime = 0;
    float red = 0, green = 0, blue = 0, alpha = 0;
    bool visible = true;
};

// A line does not reset what it does not read: the values stay those of the previous
// "anime" line.
struct AnimeRecord {
    std::string name, target, type;
    bool loop = false;
    int angle1 = 0, angle2 = 0, direction = 0;
    bool bounce = false;
    int curve = 0;
    float x = 0, y = 0, x2 = 0, y2 = 0;
    int delayMin = 0, delayMax = 0;
    float duration = 0;
};

// What one line gives. A required key that is absent (or too long) names itself in
// missingKey; the game stops there.
struct Line {
    Kind kind = Kind::none;
    const char* missingKey = nullptr;
    SceneRecord scene;
    ImageRecord image;
    EmitterRecord emitter;
    TextRecord text;
    AnimeRecord anime;
};

// Reads the lines of one file in order. Text values that are too long leave the reader's
// value of that key as it was (an over-long "object" keeps the previous line's kind, an
// over-long "invimage" the previous image's picture), so one reader serves one whole file.
class Reader {
public:
    Line read(const std::string& line);

private:
    // EScene::GetStringToken into the value this key keeps across lines.
    const std::string& keep(const char* szKey, const std::string& line);
    bool require(const char* szKey, const std::string& line, std::string& out, Line& result);
    void readScene(const std::string& line, Line& result);
    void readImage(const std::string& line, bool bZone, Line& result);
    void readEmitter(const std::string& line, Line& result);
    void readText(const std::string& line, Line& result);
    void readAnime(const std::string& line, Line& result);

    std::map<std::string, std::string> _kept;
    AnimeRecord _anime;
};

}  // namespace scenefile
