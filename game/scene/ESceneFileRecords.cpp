/*
 * Turns one scene-file line into a Line record. read picks the record kind from the "object" key
 * and hands the line to one reader per kind, which fills that kind's record using EScene's token
 * readers. Required keys go through require: when one is absent, it stores the key in missingKey
 * and the reader returns at once, so later fields keep their defaults. Every string read through
 * keep or require lands in _kept, so a value rejected as too long leaves the previous line's value
 * for that key. Anime lines build into the persistent _anime and are copied out at the end.
 */
#include "game/scene/ESceneFileRecords.h"

#include "engine/core/KEaseCurve.h"
#include "game/scene/EScene.h"
#include "game/assets/ESceneNumbers.h"
#include "game/scene/SceneObjectAnimation.h"

namespace scenefile {

namespace {

// Maps a style word to an alignment index: "left" gives 0, "right" gives 1, and any other word,
// such as "center" or a misspelt one, gives 2.
int styleOf(const std::string& style) {
    if (style == "left") return 0;
    if (style == "right") return 1;
    return 2;
}

// The curve a "counterfunction" names, or the one given when it names none.
int curveOf(const std::string& name, int nCurve) {
    if (name == "LINEAR") return K_EASE_LINEAR;
    if (name == "EASEIN") return K_EASE_IN;
    if (name == "EASEOUT") return K_EASE_OUT;
    if (name == "EASEINOUT") return K_EASE_IN_OUT;
    // Any other name, such as a lowercase "linear", falls back to nCurve; readAnime passes the
    // curve left by the previous anime line.
    return nCurve;
}

}  // namespace

// Reads into the _kept slot for this key and returns it whatever GetStringToken reports: an absent
// key clears the slot, while an over-long value leaves the previous line's value. The returned
// reference stays valid because std::map never moves its nodes on later insertions.
const std::string& Reader::keep(const char* szKey, const std::string& line) {
    std::string& value = _kept[szKey];
    EScene::GetStringToken(szKey, line, value);
    return value;
}

// A false read, whether absent or over-long, names szKey in result.missingKey and leaves out
// untouched; only a successful read copies the kept value into out.
bool Reader::require(const char* szKey, const std::string& line, std::string& out, Line& result) {
    std::string& value = _kept[szKey];
    if (!EScene::GetStringToken(szKey, line, value)) {
        result.missingKey = szKey;
        return false;
    }
    out = value;
    return true;
}

Line Reader::read(const std::string& line) {
    Line result;
    // An unrecognised object word leaves kind as none and every record at its defaults.
    const std::string& object = keep("object", line);
    if (object == "scene") {
        result.kind = Kind::scene;
        readScene(line, result);
    } else if (object == "image" || object == "zone") {
        // Zones share ImageRecord; the flag makes readImage skip the file, type, invimage and
        // basedir keys.
        result.kind = object == "zone" ? Kind::zone : Kind::image;
        readImage(line, result.kind == Kind::zone, result);
    } else if (object == "emitter") {
        result.kind = Kind::emitter;
        readEmitter(line, result);
    } else if (object == "text") {
        result.kind = Kind::text;
        readText(line, result);
    } else if (object == "anime") {
        result.kind = Kind::anime;
        readAnime(line, result);
    }
    return result;
}

void Reader::readScene(const std::string& line, Line& result) {
    SceneRecord& r = result.scene;
    std::string value;
    if (EScene::GetStringToken("walksound", line, value)) r.walkSound = value;
    // Presence is kept apart from the value, so an empty "sounddesign:" still counts as given.
    r.hasSoundDesign = EScene::GetStringToken("sounddesign", line, value);
    if (r.hasSoundDesign) r.soundDesign = value;
    // An over-long universe value also makes GetStringToken return false, so it too reads as
    // "none".
    r.universe = EScene::GetStringToken("universe", line, value) ? value : "none";
}

void Reader::readImage(const std::string& line, bool bZone, Line& result) {
    ImageRecord& r = result.image;
    if (!bZone) {
        // Required keys are checked in order and the first absent one is reported, so a line
        // lacking both file and name reports file.
        if (!require("file", line, r.file, result)) return;
        if (!require("type", line, r.type, result)) return;
        // Optional strings read through keep become empty when their key is absent.
        r.invImage = keep("invimage", line);
        r.baseDir = keep("basedir", line);
    }
    if (!require("name", line, r.name, result)) return;
    r.x = EScene::GetFloatToken("x", line, 0);
    r.y = EScene::GetFloatToken("y", line, 0);
    r.width = EScene::GetIntToken("width", line);
    r.height = EScene::GetIntToken("height", line);
    r.visible = EScene::GetBoolToken("visible", line, true);
    r.disable = EScene::GetBoolToken("disable", line, false);
    r.loop = EScene::GetBoolToken("loop", line, false);
    r.glitch = EScene::GetBoolToken("glitch", line, true);
    r.nbFrame = EScene::GetIntToken("nbframe", line);
    // An absent or zero nbframe becomes 1; a negative count passes through unchanged.
    if (r.nbFrame == 0) r.nbFrame = 1;
    // bFade, nFade and fMaxBlend are matched exactly as written, since GetStringToken searches for
    // the key text followed by a colon.
    r.fade = EScene::GetBoolToken("bFade", line, false);
    r.fadeTime = EScene::GetIntToken("nFade", line);
    r.halo = EScene::GetBoolToken("halo", line, false);
    r.haloSpeed = EScene::GetFloatToken("halospeed", line, 0);
    r.maxBlend = EScene::GetFloatToken("fMaxBlend", line, 1);
    r.exit = EScene::GetBoolToken("exit", line, false);
    r.exitDoor = EScene::GetBoolToken("exitdoor", line, false);
    r.exitWalkTo = EScene::GetBoolToken("exitwalkto", line, false);
    r.exitWalkBack = EScene::GetBoolToken("exitwalkback", line, false);
    // destination is required only when exit is true; a non-exit image never reports it missing.
    if (r.exit && !require("destination", line, r.destination, result)) return;
    r.mousePointer = keep("mousepointer", line);
    r.infoText = keep("infotext", line);
}

void Reader::readEmitter(const std::string& line, Line& result) {
    EmitterRecord& r = result.emitter;
    if (!require("name", line, r.name, result)) return;
    if (!require("type", line, r.type, result)) return;
    // Only the exact type "creepingsmoke" reads scale, presetfile, animationfile and start; other
    // emitters keep those at their defaults, with start true.
    r.creepingSmoke = r.type == "creepingsmoke";
    if (r.creepingSmoke) {
        r.scale = EScene::GetFloatToken("scale", line, 0);
        if (!require("presetfile", line, r.presetFile, result)) return;
        r.animationFile = keep("animationfile", line);
    }
    r.x = EScene::GetFloatToken("x", line, 0);
    r.y = EScene::GetFloatToken("y", line, 0);
    r.width = EScene::GetIntToken("width", line);
    r.height = EScene::GetIntToken("height", line);
    if (r.creepingSmoke) r.start = EScene::GetBoolToken("start", line, true);
    r.loop = EScene::GetBoolToken("loop", line, false);
}

void Reader::readText(const std::string& line, Line& result) {
    TextRecord& r = result.text;
    if (!require("name", line, r.name, result)) return;
    if (!require("textid", line, r.textId, result)) return;
    if (!require("fontname", line, r.fontName, result)) return;
    r.fontSize = EScene::GetIntToken("fontsize", line);
    std::string style;
    // An absent style reads as "center", giving 2; style:right gives 1.
    r.style = styleOf(EScene::GetStringToken("style", line, style) ? style : "center");
    r.x1 = EScene::GetFloatToken("x1", line, 0);
    r.x2 = EScene::GetFloatToken("x2", line, 0);
    r.y = EScene::GetFloatToken("y", line, 0);
    r.rotation = EScene::GetFloatToken("rotation", line, 0);
    // fade is read as a float and converted by SceneTruncInt, whereas an image's nFade is read
    // directly as an integer.
    r.fadeTime = SceneTruncInt(EScene::GetFloatToken("fade", line, 0));
    // Each colour channel, alpha included, is 0 when its key is absent.
    r.red = EScene::GetFloatToken("R", line, 0);
    r.green = EScene::GetFloatToken("G", line, 0);
    r.blue = EScene::GetFloatToken("B", line, 0);
    r.alpha = EScene::GetFloatToken("A", line, 0);
    r.visible = EScene::GetBoolToken("visible", line, true);
}

void Reader::readAnime(const std::string& line, Line& result) {
    // Fills the reader's persistent record, so keys this line does not read, such as angles on a
    // P2P line, keep the previous anime line's values. An early return on a missing key skips the
    // final copy, which leaves result.anime at its defaults while _anime already holds the fields
    // read before the missing key.
    AnimeRecord& r = _anime;
    if (!require("name", line, r.name, result)) return;
    if (!require("target", line, r.target, result)) return;
    if (!require("type", line, r.type, result)) return;
    const ESceneAnimationKind kind = SceneAnimationKind(r.type);
    // loop defaults to true for rotations and to false for every other kind.
    r.loop = EScene::GetBoolToken("loop", line, kind == SCENEANIM_ROTATE);
    if (kind == SCENEANIM_ROTATE) {
        r.angle1 = EScene::GetIntToken("angle1", line);
        r.angle2 = EScene::GetIntToken("angle2", line);
    }
    // direction is read only for rotate and marquee animations.
    if (kind == SCENEANIM_ROTATE || kind == SCENEANIM_MARQUEE) r.direction = EScene::GetIntToken("direction", line);
    if (kind == SCENEANIM_ROTATE || kind == SCENEANIM_P2P) r.bounce = EScene::GetBoolToken("bounce", line, false);
    if (kind == SCENEANIM_ROTATE) {
        std::string curve;
        // An absent counterfunction counts as LINEAR; an unrecognised name keeps the previous
        // anime line's curve, which is 0 before any anime line has set one.
        r.curve = curveOf(EScene::GetStringToken("counterfunction", line, curve) ? curve : "LINEAR", r.curve);
    }
    if (kind == SCENEANIM_P2P) {
        r.x = EScene::GetFloatToken("x", line, 0);
        r.y = EScene::GetFloatToken("y", line, 0);
        r.x2 = EScene::GetFloatToken("x2", line, 0);
        r.y2 = EScene::GetFloatToken("y2", line, 0);
        r.delayMin = EScene::GetIntToken("delaymin", line);
        r.delayMax = EScene::GetIntToken("delaymax", line);
    }
    // duration is read for every animation kind.
    r.duration = EScene::GetFloatToken("duration", line, 0);
    result.anime = r;
}

}  // namespace scenefile
