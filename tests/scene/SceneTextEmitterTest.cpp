// Scene texts (box, style, colour, fade, rotation of the whole view) and scene emitters
// ("flake", "fire", "creepingsmoke").
#include <gtest/gtest.h>

#include "game/assets/CreepingSmokeEmitter.h"
#include "game/assets/EFont.h"
#include "game/player/EParticleEffect.h"
#include "game/scene/EObjectContainer.h"
#include "game/scene/SceneObjectParticleEmitter.h"
#include "game/scene/SceneObjectText.h"
#include "tests/scene/SceneFixture.h"

using namespace scenetest;

namespace {

// A text face that writes down what it is asked to draw, in the window's call list.
class RecordingFont : public EFont {
public:
    // Takes the window's call list by reference, so what the font draws lands in the same list as
    // the window's own calls, in the order they happen; the list must outlive the font.
    RecordingFont(EFontBank* lpEntry, std::vector<std::string>& log) : EFont(lpEntry), calls(log) {}
    std::vector<std::string>& calls;
    // Each component is written with two decimals, so a text opacity of 0.4 shows as "0.40" and
    // tests can compare whole strings.
    void setColor(float r, float g, float b, float a) override {
        char sz[96];
        snprintf(sz, sizeof sz, "color %.2f %.2f %.2f %.2f", r, g, b, a);
        calls.push_back(sz);
    }
    // Records the string, both horizontal bounds, the line, the alignment, and the spacing and
    // line height truncated to whole numbers. For example, style right gives alignment 1, and an
    // unset line height shows as -1.
    void drawTextBox(const void* lpStr, int x1, int x2, int y, int nAlign, float fSpacing, float fLineHeight) override {
        calls.push_back("box '" + std::string(static_cast<const char*>(lpStr)) + "' " + std::to_string(x1) + " " +
                        std::to_string(x2) + " " + std::to_string(y) + " " + std::to_string(nAlign) + " " +
                        std::to_string(int(fSpacing)) + " " + std::to_string(int(fLineHeight)));
    }
};

class SceneTextEmitterTest : public SceneTest {
protected:
    // The text object owns the returned font from here on, so callers keep the pointer only to
    // pass it along and never delete it.
    RecordingFont* record(SceneObjectText* lpText) {
        // Made before the old face goes, so that the font stays in the bank.
        RecordingFont* lpFont = new RecordingFont(lpText->_lpFont->getEntry(), window.calls);
        lpText->_lpFont.reset(lpFont);
        return lpFont;
    }
    // Calls of the window and of the font in one drawn frame, in their order.
    std::vector<std::string> frame(EScene* lpScene, RecordingFont*, double ms) {
        // Clearing first leaves only this frame's window and font calls in the returned list.
        window.calls.clear();
        drawFrame(lpScene, ms);
        return window.calls;
    }
};

TEST_F(SceneTextEmitterTest, ATextFadesInItsBoxAndVanishesAtOnceWhenHidden) {
    start();
    RecordingScene* lpScene = makeScene("s",
        "object:text|name:title|textid:TXT_HELLO|fontname:tahoma.ttf|fontsize:14|style:right|x1:10.7|x2:300|y:40|"
        "fade:100|R:1|G:0.5|B:0|A:0.8|\n"
        "object:text|name:lost|textid:NO_SUCH_ID|fontname:tahoma.ttf|fontsize:14|visible:false|\n");
    SceneObjectText* lpTitle = lpScene->GetTextObject("title");
    RecordingFont* lpFont = record(lpTitle);
    // The alpha 0.40 is A 0.8 scaled by 50 of the 100 ms fade; x1 10.7 reaches the box as 10.
    EXPECT_EQ(frame(lpScene, lpFont, 50),
              (std::vector<std::string>{"color 1.00 0.50 0.00 0.40", "box 'Hello there' 10 300 40 1 0 -1"}));

    lpScene->SetVisible("title", false);
    EXPECT_TRUE(frame(lpScene, lpFont, 50).empty());  // gone at once, its opacity held
    // Hiding keeps the opacity where the fade left it, so a later show resumes from 0.4.
    EXPECT_FLOAT_EQ(lpTitle->getOpacity(), 0.4f);
    lpScene->SetVisible("title", true);  // from where it was
    // Another 50 ms adds half of 0.8 to 0.4, giving 0.6.
    EXPECT_EQ(frame(lpScene, lpFont, 50)[0], "color 1.00 0.50 0.00 0.60");
    // Another 100 ms would pass 0.8, so the fade stops at A.
    EXPECT_EQ(frame(lpScene, lpFont, 100)[0], "color 1.00 0.50 0.00 0.80");
    lpScene->SetVisible("title", true);  // no change: nothing
    EXPECT_EQ(frame(lpScene, lpFont, 100)[0], "color 1.00 0.50 0.00 0.80");

    SceneObjectText* lpLost = lpScene->GetTextObject("lost");
    // An unknown text id is not fatal: the text gets this placeholder instead.
    EXPECT_EQ(lpLost->_strText, "**TEXT NO FOUND**");
    EXPECT_FALSE(lpLost->isVisible());
    // Created with visible:false, the text starts fully transparent rather than at A.
    EXPECT_FLOAT_EQ(lpLost->getOpacity(), 0);
}

TEST_F(SceneTextEmitterTest, ATurnedTextTurnsTheWholeViewWhileItIsDrawn) {
    start();
    RecordingScene* lpScene = makeScene("s",
        "object:text|name:sign|textid:TXT_HELLO|fontname:tahoma.ttf|fontsize:14|style:left|x1:0|x2:100|y:5|"
        "rotation:15|A:1|\n");
    RecordingFont* lpFont = record(lpScene->GetTextObject("sign"));
    // With no fade given, the first frame already uses A:1, and R, G and B default to 0. The
    // rotation wraps only the box: the view is turned to 15 before it and back to 0 after.
    EXPECT_EQ(frame(lpScene, lpFont, 0),
              (std::vector<std::string>{"color 0.00 0.00 0.00 1.00", "setViewTransform 0 0 15 1",
                                        "box 'Hello there' 0 100 5 0 0 -1", "setViewTransform 0 0 0 1"}));
}

TEST_F(SceneTextEmitterTest, FlakeAndFireEmitFromTheirSegmentsOnceStarted) {
    addPicture("particle.png", 4, 4);
    start();
    RecordingScene* lpScene = makeScene("s",
        "object:emitter|name:snow|type:flake|x:500|y:100|width:300|\n"
        "object:emitter|name:dot|type:flake|x:20|y:30|width:0|\n"
        "object:emitter|name:hearth|type:fire|x:200|y:300|width:100|\n"
        "object:emitter|name:odd|type:lava|\n");
    SceneObjectParticleEmitter* lpSnow = lpScene->GetEmitterObject("snow");
    const EParticleEffect& snow = *lpSnow->_lpEffect1;
    EXPECT_FLOAT_EQ(snow._fLife, 3);
    EXPECT_EQ(snow._nParticlesPerEmission, 1);
    EXPECT_EQ(snow._nStyle, EPARTICLE_FLAKE);
    ASSERT_EQ(snow.getSources().size(), 1u);
    const EParticleEffect::Segment& segment = snow.getSources().front();
    // The segment is centred on x. With x 500 and width 300, it runs from 500 - 150 to 500 + 150.
    EXPECT_FLOAT_EQ(segment.fX1, 350);
    EXPECT_FLOAT_EQ(segment.fX2, 650);
    ASSERT_EQ(segment.lstPoints.size(), 3u);  // a point every 100 pixels
    EXPECT_FLOAT_EQ(segment.lstPoints[1].fX, 450);

    const EParticleEffect::Segment& dot = lpScene->GetEmitterObject("dot")->_lpEffect1->getSources().front();
    EXPECT_FLOAT_EQ(dot.fX1, 20);
    // A width of 0 makes both ends the emitter's own x.
    EXPECT_FLOAT_EQ(dot.fX2, 20);  // a single point
    EXPECT_FLOAT_EQ(dot.lstPoints.front().fY, 30);

    SceneObjectParticleEmitter* lpHearth = lpScene->GetEmitterObject("hearth");
    ASSERT_NE(lpHearth->_lpEffect2, nullptr);
    // Both effects take the hearth's x 200 and width 100 and end at 200 - 50 and 200 + 50.
    EXPECT_FLOAT_EQ(lpHearth->_lpEffect1->getSources().front().fX2, 150);
    EXPECT_FLOAT_EQ(lpHearth->_lpEffect2->getSources().front().fX2, 250);
    EXPECT_EQ(lpHearth->_lpEffect2->_nParticlesPerEmission, 2);
    EXPECT_EQ(lpHearth->_lpEffect2->_nStyle, EPARTICLE_FIRE);
    // An unknown type builds no particle effect, and the object is still created.
    EXPECT_EQ(lpScene->GetEmitterObject("odd")->_lpEffect1, nullptr);

    // Effects stay idle until StartEmitter; StartEmitter starts every effect the object has.
    EXPECT_FALSE(lpHearth->_lpEffect1->_bRunning);
    lpScene->StartEmitter("hearth");
    EXPECT_TRUE(lpHearth->_lpEffect1->_bRunning && lpHearth->_lpEffect2->_bRunning);
    EXPECT_TRUE(testsupport::logHas("StartEmitter(hearth);"));
    EXPECT_TRUE(testsupport::logHas("Start Emitter hearth"));
    // Twenty 16 ms frames, each followed by Logic, give the running fire time to emit.
    for (int i = 0; i < 20; ++i) {
        drawFrame(lpScene, 16);
        lpScene->Logic();
    }
    EXPECT_GT(lpHearth->_lpEffect1->getParticleCount(), 0);
    lpScene->StopEmitter("hearth");
    EXPECT_FALSE(lpHearth->_lpEffect1->_bRunning || lpHearth->_lpEffect2->_bRunning);
    // An unknown emitter name is ignored.
    lpScene->StartEmitter("nothing");  // no such emitter: nothing
}

TEST_F(SceneTextEmitterTest, AFireWithoutItsPictureReportsItAndMakesOneEffect) {
    start();
    // No particle.png was added in this test, so the fire cannot build its second effect.
    RecordingScene* lpScene = makeScene("s", "object:emitter|name:hearth|type:fire|x:200|y:300|width:100|\n");
    SceneObjectParticleEmitter* lpHearth = lpScene->GetEmitterObject("hearth");
    EXPECT_NE(lpHearth->_lpEffect1, nullptr);
    EXPECT_EQ(lpHearth->_lpEffect2, nullptr);
    // The missing picture raises at least one message box and names the picture in the log.
    EXPECT_GE(countBoxes(), 1);
    EXPECT_TRUE(testsupport::logContains("particle.png"));
}

TEST_F(SceneTextEmitterTest, ACreepingSmokeKeepsItsOwnPositionUnlessGivenOneAndFollowsStart) {
    // Each preset line is a field name and its value, both read into the smoke emitter.
    data.add("fog.cse", std::string("_fRate 5\n_nSpriteDiv 2\n"));
    start();
    RecordingScene* lpScene = makeScene("s",
        "object:emitter|name:fog|type:creepingsmoke|presetfile:fog.cse|\n"
        "object:emitter|name:mist|type:creepingsmoke|presetfile:fog.cse|x:40|y:50|scale:2|start:false|\n");
    CreepingSmokeEmitter* lpFog = lpScene->GetEmitterObject("fog")->_lpSmoke;
    ASSERT_NE(lpFog, nullptr);
    EXPECT_FLOAT_EQ(lpFog->_fRate, 5);  // read from the preset
    // Without x, y or scale, the smoke keeps its own position 0 and a rescale of 1, and it starts
    // active.
    EXPECT_FLOAT_EQ(lpFog->_fX, 0);
    EXPECT_FLOAT_EQ(lpFog->_fReScale, 1);
    EXPECT_TRUE(lpFog->_bActive);

    SceneObjectParticleEmitter* lpMist = lpScene->GetEmitterObject("mist");
    EXPECT_FLOAT_EQ(lpMist->_lpSmoke->_fX, 40);
    EXPECT_FLOAT_EQ(lpMist->_lpSmoke->_fY, 50);
    EXPECT_FLOAT_EQ(lpMist->_lpSmoke->_fReScale, 2);
    // start:false leaves the smoke idle until StartEmitter is called.
    EXPECT_FALSE(lpMist->_lpSmoke->_bActive);
    EXPECT_STREQ(lpMist->_szPresetFile, "fog.cse");
    lpScene->StartEmitter("mist");
    EXPECT_TRUE(lpMist->_lpSmoke->_bActive);

    // The emitter bank keeps a smoke while an emitter object holds it.
    EXPECT_TRUE(EObjectContainer::isEmitterHeld(lpFog));
    // Cleaning up the scene releases its emitter objects, so the bank no longer holds their smoke.
    EObjectContainer::CleanUpScene("s");
    EXPECT_FALSE(EObjectContainer::isEmitterHeld(lpFog));
}

}  // namespace
