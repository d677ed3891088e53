// The scene file's token readers and record reader: what each line gives, with the quirks
// stored scene files rely on.
#include <gtest/gtest.h>

#include <string>

#include "game/scene/EScene.h"
#include "game/scene/ESceneFileRecords.h"
#include "tests/support/TestSupport.h"

namespace {

using scenefile::Kind;

// The key is found as the first "key:" anywhere in the line, even inside a longer key.
TEST(SceneFileTokens, StringTokenFindsTheKeyAnywhereTrimsSpacesAndRefusesLongValues) {
    // A value of 255 characters is accepted; one of 256 is refused.
    const std::string v255(255, 'v'), v256(256, 'v');
    struct Case {
        const char* key;
        std::string line;
        bool found;
        std::string value;
    } cases[] = {
        {"name", "object:image|name:door|x:5|", true, "door"},
        {"x", "object:image|name:door|x:5", true, "5"},                    // no closing bar: to the line's end
        {"name", "object:text|fontname:tahoma|name:title|", true, "tahoma"},  // inside "fontname:"
        {"name", "object:image|name:  door  |", true, "door"},
        {"name", "object:image|name:\tdoor\t|", true, "\tdoor\t"},         // tabs stay
        {"file", "object:image|file:a.png:pictures/|", true, "a.png:pictures/"},
        {"name", "object:image|name:|", true, ""},
        {"name", "object:image|title:x|", false, ""},
        {"name", "name:" + v255 + "|", true, v255},
        {"name", "name:" + v255, true, v255},
    };
    for (const Case& c : cases) {
        // Each out starts as "previous"; the absent-key case ends with "", so a missing key clears
        // out, while an over-long value below leaves it alone.
        std::string out = "previous";
        EXPECT_EQ(EScene::GetStringToken(c.key, c.line, out), c.found) << c.line;
        EXPECT_EQ(out, c.value) << c.line;
    }

    testsupport::clearLog();
    std::string out = "previous";
    EXPECT_FALSE(EScene::GetStringToken("name", "name:" + v256 + "|", out));
    EXPECT_EQ(out, "previous");  // left as it was
    // An over-long value is refused and logged.
    EXPECT_TRUE(testsupport::logHas("GetStringToken overflow"));
}

TEST(SceneFileTokens, TypedTokensReadTheirNumberOrGiveTheDefault) {
    const std::string v256(256, '1');
    // Leading spaces are skipped, a sign is accepted, and reading stops at the first non-digit; no
    // digits or an absent key give 0.
    EXPECT_EQ(EScene::GetIntToken("w", "w: -12px|"), -12);
    EXPECT_EQ(EScene::GetIntToken("w", "w:+7|"), 7);
    EXPECT_EQ(EScene::GetIntToken("w", "w:px|"), 0);
    EXPECT_EQ(EScene::GetIntToken("w", "h:5|"), 0);
    // A value too large for an int is clamped to the int maximum.
    EXPECT_EQ(EScene::GetIntToken("w", "w:99999999999|"), 2147483647);
    // An over-long value gives 0, since the int reader has no default to fall back on.
    EXPECT_EQ(EScene::GetIntToken("w", "w:" + v256 + "|"), 0);

    EXPECT_FLOAT_EQ(EScene::GetFloatToken("x", "x:12.5|", 3), 12.5f);
    EXPECT_FLOAT_EQ(EScene::GetFloatToken("x", "x:-0.25e1|", 3), -2.5f);
    // A float reads its leading number; a present value with no number gives 0, as do an
    // overflowing value and nan.
    EXPECT_FLOAT_EQ(EScene::GetFloatToken("x", "x:7abc|", 3), 7);
    EXPECT_FLOAT_EQ(EScene::GetFloatToken("x", "y:1|", 3), 3);    // absent: the default
    EXPECT_FLOAT_EQ(EScene::GetFloatToken("x", "x:abc|", 3), 0);  // no number: 0
    EXPECT_FLOAT_EQ(EScene::GetFloatToken("x", "x:1e999|", 3), 0);
    EXPECT_FLOAT_EQ(EScene::GetFloatToken("x", "x:nan|", 3), 0);
    // An over-long value counts as absent, so it gives the default 3, unlike the int reader.
    EXPECT_FLOAT_EQ(EScene::GetFloatToken("x", "x:" + v256 + "|", 3), 3);

    // Only an exact lowercase "true" or "false", after spaces are trimmed, is read; any other
    // value, or an absent key, gives the default.
    struct Case {
        std::string line;
        bool bDefault, value;
    } cases[] = {
        {"b:true|", false, true},     {"b:false|", true, false},  {"b: false |", true, false},
        {"b:FALSE|", true, true},     {"b:True|", false, false},  {"b:\ttrue|", false, false},
        {"b:1|", true, true},         {"c:false|", true, true},
    };
    for (const Case& c : cases) EXPECT_EQ(EScene::GetBoolToken("b", c.line, c.bDefault), c.value) << c.line;
}

TEST(SceneFileTokens, ImageLinesGiveTheirValuesAndDefaults) {
    scenefile::Reader reader;
    scenefile::Line line = reader.read("object:image|file:door.png|type:img|name:door|");
    ASSERT_EQ(line.kind, Kind::image);
    const scenefile::ImageRecord& d = line.image;
    EXPECT_EQ(d.file, "door.png");
    EXPECT_EQ(d.type, "img");
    EXPECT_EQ(d.name, "door");
    EXPECT_EQ(d.invImage, "");
    EXPECT_EQ(d.baseDir, "");
    EXPECT_FLOAT_EQ(d.x, 0);
    EXPECT_EQ(d.width, 0);
    // A bare image line is visible, enabled, not looping and glitching, with one frame and a max
    // blend of 1.
    EXPECT_TRUE(d.visible);
    EXPECT_FALSE(d.disable);
    EXPECT_FALSE(d.loop);
    EXPECT_TRUE(d.glitch);
    EXPECT_EQ(d.nbFrame, 1);
    EXPECT_FALSE(d.fade);
    EXPECT_EQ(d.fadeTime, 0);
    EXPECT_FALSE(d.halo);
    EXPECT_FLOAT_EQ(d.maxBlend, 1);
    EXPECT_FALSE(d.exit);
    EXPECT_EQ(d.mousePointer, "");

    // The keys bFade and nFade fill fade and fadeTime.
    line = reader.read(
        "object:image|file:strip.png|type:t|invimage:inv_key|basedir:extra/|name:key[2]|x:10.5|y:20|width:30|"
        "height:40|visible:false|disable:true|loop:true|glitch:false|nbframe:4|bFade:true|nFade:250|halo:true|"
        "halospeed:0.02|fMaxBlend:0.5|exit:true|exitdoor:true|exitwalkto:true|exitwalkback:true|"
        "destination:house_hall|mousepointer:arrow_take|infotext:candle_info|");
    const scenefile::ImageRecord& r = line.image;
    EXPECT_EQ(r.invImage, "inv_key");
    EXPECT_EQ(r.baseDir, "extra/");
    EXPECT_EQ(r.name, "key[2]");
    EXPECT_FLOAT_EQ(r.x, 10.5f);
    EXPECT_FLOAT_EQ(r.y, 20);
    EXPECT_EQ(r.width, 30);
    EXPECT_EQ(r.height, 40);
    EXPECT_FALSE(r.visible);
    EXPECT_TRUE(r.disable);
    EXPECT_TRUE(r.loop);
    EXPECT_FALSE(r.glitch);
    EXPECT_EQ(r.nbFrame, 4);
    EXPECT_TRUE(r.fade);
    EXPECT_EQ(r.fadeTime, 250);
    EXPECT_TRUE(r.halo);
    EXPECT_FLOAT_EQ(r.haloSpeed, 0.02f);
    EXPECT_FLOAT_EQ(r.maxBlend, 0.5f);
    EXPECT_TRUE(r.exit && r.exitDoor && r.exitWalkTo && r.exitWalkBack);
    EXPECT_EQ(r.destination, "house_hall");
    EXPECT_EQ(r.mousePointer, "arrow_take");
    EXPECT_EQ(r.infoText, "candle_info");

    // A zone reads neither file, type, inventory picture nor folder.
    line = reader.read("object:zone|file:x.png|type:t|invimage:i|basedir:b/|name:spot|nbframe:0|");
    // The zone line is read with the image record, but file, type, invimage and basedir are
    // skipped.
    ASSERT_EQ(line.kind, Kind::zone);
    EXPECT_EQ(line.image.file, "");
    EXPECT_EQ(line.image.invImage, "");
    EXPECT_EQ(line.image.nbFrame, 1);  // 0 counts as 1

    // An over-long inventory picture or folder keeps the previous image line's.
    const std::string v256(256, 'x');
    // The reader keeps state between lines: an over-long invimage or basedir is refused, so the
    // earlier image line's value stays.
    line = reader.read("object:image|file:b.png|type:t|invimage:" + v256 + "|basedir:" + v256 + "|name:b|");
    EXPECT_EQ(line.image.invImage, "inv_key");
    EXPECT_EQ(line.image.baseDir, "extra/");
}

TEST(SceneFileTokens, SceneEmitterAndTextLines) {
    scenefile::Reader reader;
    scenefile::Line line = reader.read("object:scene|walksound:steps|sounddesign:wind|universe:house|");
    ASSERT_EQ(line.kind, Kind::scene);
    EXPECT_EQ(line.scene.walkSound, "steps");
    EXPECT_TRUE(line.scene.hasSoundDesign);
    EXPECT_EQ(line.scene.soundDesign, "wind");
    EXPECT_EQ(line.scene.universe, "house");
    // A bare scene line has no sound design, and its universe defaults to "none".
    line = reader.read("object:scene|");
    EXPECT_EQ(line.scene.walkSound, "");
    EXPECT_FALSE(line.scene.hasSoundDesign);
    EXPECT_EQ(line.scene.universe, "none");

    line = reader.read("object:emitter|name:snow|type:flake|x:100|y:50|width:300|height:20|start:false|");
    ASSERT_EQ(line.kind, Kind::emitter);
    EXPECT_EQ(line.emitter.type, "flake");
    EXPECT_EQ(line.emitter.width, 300);
    EXPECT_FALSE(line.emitter.creepingSmoke);
    EXPECT_TRUE(line.emitter.start);  // only a creeping smoke reads "start"
    line = reader.read("object:emitter|name:fog|type:creepingsmoke|scale:1.5|presetfile:fog.cse|animationfile:fog.csa|");
    EXPECT_TRUE(line.emitter.creepingSmoke);
    EXPECT_FLOAT_EQ(line.emitter.scale, 1.5f);
    EXPECT_EQ(line.emitter.presetFile, "fog.cse");
    EXPECT_EQ(line.emitter.animationFile, "fog.csa");
    EXPECT_TRUE(line.emitter.start);

    line = reader.read(
        "object:text|name:title|textid:TXT_HELLO|fontname:tahoma.ttf|fontsize:18|style:left|x1:10|x2:200|y:30|"
        "rotation:15|fade:250.9|R:1|G:0.5|B:0.25|A:0.75|visible:false|");
    ASSERT_EQ(line.kind, Kind::text);
    const scenefile::TextRecord& t = line.text;
    EXPECT_EQ(t.name, "title");
    EXPECT_EQ(t.fontSize, 18);
    // "left" is style 0.
    EXPECT_EQ(t.style, 0);
    EXPECT_FLOAT_EQ(t.rotation, 15);
    // The fade value is truncated to whole milliseconds: 250.9 gives 250.
    EXPECT_EQ(t.fadeTime, 250);
    EXPECT_FLOAT_EQ(t.green, 0.5f);
    EXPECT_FLOAT_EQ(t.alpha, 0.75f);
    EXPECT_FALSE(t.visible);
    // "right" is 1; "center", "middle" and an empty style all give 2.
    for (auto [style, n] : {std::pair{"right", 1}, {"center", 2}, {"middle", 2}, {"", 2}}) {
        line = reader.read(std::string("object:text|name:t|textid:a|fontname:f1|style:") + style + "|");
        EXPECT_EQ(line.text.style, n) << style;
    }
    line = reader.read("object:text|name:t|textid:a|fontname:f1|");
    EXPECT_EQ(line.text.style, 2);
    EXPECT_TRUE(line.text.visible);
    // "name:" first occurs inside "fontname:": the object is named after the font.
    line = reader.read("object:text|fontname:tahoma.ttf|name:title|textid:a|");
    EXPECT_EQ(line.text.name, "tahoma.ttf");
}

// One reader carries animation values from line to line; any field a line's type does not read
// keeps the value from the line before.
TEST(SceneFileTokens, AnimeLinesInheritWhatTheyDoNotRead) {
    scenefile::Reader reader;
    scenefile::Line line = reader.read("object:anime|name:slide|target:box|type:p2p|x:1|y:2|x2:3|y2:4|");
    ASSERT_EQ(line.kind, Kind::anime);
    EXPECT_EQ(line.anime.curve, 0);  // no rotate line above: linear
    EXPECT_FALSE(line.anime.loop);

    line = reader.read("object:anime|name:spin|target:wheel|type:rotate|angle1:-10|angle2:10|direction:1|"
                       "counterfunction:EASEOUT|duration:500|");
    EXPECT_TRUE(line.anime.loop);  // a rotation loops unless told
    EXPECT_EQ(line.anime.curve, 2);
    EXPECT_EQ(line.anime.angle1, -10);
    EXPECT_FLOAT_EQ(line.anime.x, 1);  // not read by rotate: the p2p line's

    line = reader.read("object:anime|name:slide2|target:box|type:p2p|x:5|delaymin:100|delaymax:200|bounce:true|");
    EXPECT_EQ(line.anime.curve, 2);  // the rotate line's curve
    // angle2 and direction are not read by p2p, so they carry over from the rotate line.
    EXPECT_EQ(line.anime.angle2, 10);
    EXPECT_EQ(line.anime.direction, 1);
    EXPECT_FLOAT_EQ(line.anime.x, 5);
    EXPECT_FLOAT_EQ(line.anime.x2, 0);  // read by p2p: absent is 0
    EXPECT_EQ(line.anime.delayMax, 200);
    // p2p reads duration, so its absence gives 0 instead of the rotate line's 500.
    EXPECT_FLOAT_EQ(line.anime.duration, 0);

    line = reader.read("object:anime|name:spin2|target:wheel|type:rotate|counterfunction:WOBBLE|loop:false|");
    EXPECT_EQ(line.anime.curve, 2);  // an unknown curve keeps the previous one
    EXPECT_FALSE(line.anime.loop);
    // rotate reads angle2, so its absence gives 0.
    EXPECT_EQ(line.anime.angle2, 0);
    line = reader.read("object:anime|name:spin3|target:wheel|type:rotate|");
    EXPECT_EQ(line.anime.curve, 0);  // absent: LINEAR
    line = reader.read("object:anime|name:roll|target:sky|type:marquee|direction:-2|duration:4000|");
    // marquee reads direction and keeps a negative value.
    EXPECT_EQ(line.anime.direction, -2);
    EXPECT_FLOAT_EQ(line.anime.x, 5);  // not read by marquee or rotate: the last p2p line's
}

TEST(SceneFileTokens, KindsRequiredKeysAndAnOverLongKind) {
    scenefile::Reader reader;
    // A preload record gives no kind here.
    EXPECT_EQ(reader.read("object:preload|files:a.png|").kind, Kind::none);
    // A line with no "object:" key has no kind.
    EXPECT_EQ(reader.read("name:x|file:a.png|").kind, Kind::none);
    EXPECT_EQ(reader.read("# object:zone|name:commented|").kind, Kind::zone);  // no comments here

    struct Case {
        const char* line;
        const char* missing;
    } cases[] = {
        {"object:image|type:t|name:n|", "file"},
        {"object:image|file:f.png|name:n|", "type"},
        {"object:image|file:f.png|type:t|", "name"},
        {"object:zone|x:1|", "name"},
        {"object:zone|name:n|exit:true|", "destination"},
        {"object:emitter|type:fire|", "name"},
        {"object:emitter|name:n|", "type"},
        {"object:emitter|name:n|type:creepingsmoke|", "presetfile"},
        {"object:text|textid:a|", "name"},  // with a "fontname:" pair "name:" would be found in it
        {"object:text|name:n|fontname:f1|", "textid"},
        {"object:text|name:n|textid:a|", "fontname"},
        {"object:anime|target:t|type:p2p|", "name"},
        {"object:anime|name:n|type:p2p|", "target"},
        {"object:anime|name:n|target:t|", "type"},
    };
    for (const Case& c : cases) {
        // A new reader for each case, so no values carried from an earlier line are there.
        scenefile::Reader fresh;
        const scenefile::Line line = fresh.read(c.line);
        // ASSERT stops the case first, so a null key is never compared as a string.
        ASSERT_NE(line.missingKey, nullptr) << c.line;
        EXPECT_STREQ(line.missingKey, c.missing) << c.line;
    }
    scenefile::Reader fresh;
    // Without an exit, a zone needs no destination.
    EXPECT_EQ(fresh.read("object:zone|name:n|exit:false|").missingKey, nullptr);
    // Only a creeping smoke emitter needs a presetfile.
    EXPECT_EQ(fresh.read("object:emitter|name:n|type:smoke|").missingKey, nullptr);
    const std::string v256(256, 'n');
    EXPECT_STREQ(fresh.read("object:zone|name:" + v256 + "|").missingKey, "name");  // too long counts as absent

    // An over-long kind leaves the previous line's kind.
    scenefile::Reader kinds;
    kinds.read("object:zone|name:a|");
    // The over-long kind is refused, so the zone kind stays, and the line's name is still read
    // into the image record.
    const scenefile::Line line = kinds.read("object:" + v256 + "|name:b|");
    EXPECT_EQ(line.kind, Kind::zone);
    EXPECT_EQ(line.image.name, "b");
}

}  // namespace
