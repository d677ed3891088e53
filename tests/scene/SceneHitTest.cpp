// The pointer pass of a scene: hit margins, newest first, hover (pointer shape and info
// line), clicks on exits, info voice-overs, held items, and clicks beside every object.
#include <gtest/gtest.h>

#include "game/assets/EPointer.h"
#include "game/scene/SceneObjectImage.h"
#include "tests/scene/SceneFixture.h"

using namespace scenetest;

namespace {

// Adds one helper that runs a whole pointer pass and reports where the click landed.
class SceneHitTest : public SceneTest {
protected:
    // Hovers and clicks at (x, y); the name of the object the click reached, or "".
    std::string clickAt(RecordingScene* lpScene, float x, float y) {
        // Only this pass's slot calls should be searched.
        lpScene->calls.clear();
        // With the hovered name cleared, the hover runs again even when the pointer stays on the
        // same object.
        _szOverReset(lpScene);
        pointer(x, y, true);
        lpScene->Check();
        for (const std::string& call : lpScene->calls)
            if (call.rfind("ObjectClicked ", 0) == 0) return call.substr(14);
        return "";
    }
    // Writing the terminator empties the scene's record of the hovered object.
    static void _szOverReset(RecordingScene* lpScene) { lpScene->_szOverObject[0] = 0; }
};

// The zone spans x 100 to 140 and y 50 to 80. With 10 more on the left and top and 20 more on the
// right and bottom, hits run from x 90 to 160 and y 40 to 100. 160.9 still hits because it is
// truncated to 160.
TEST_F(SceneHitTest, TheActiveRectangleReachesTenPixelsLeftAndAboveAndTwentyRightAndBelow) {
    start();
    RecordingScene* lpScene = makeScene("s", "object:zone|name:box|x:100|y:50|width:40|height:30|\n");
    struct Case {
        float x, y;
        bool hit;
    } cases[] = {
        {90, 40, true},    {160, 100, true},   {120, 70, true},   {89, 60, false},   {89.9f, 60, false},  // truncated to 89
        {161, 60, false},  {160.9f, 60, true}, {120, 39, false},  {120, 101, false}, {90, 100, true},
        {160, 40, true},   {-5, -5, false},
    };
    for (const Case& c : cases) EXPECT_EQ(clickAt(lpScene, c.x, c.y) == "box", c.hit) << c.x << "," << c.y;

    // The margins alone: a zone without a size can still be hit.
    RecordingScene* lpDot = makeScene("t", "object:zone|name:dot|x:10|y:10|\n");
    // Size 0 at (10, 10) leaves only the margins, so hits run from 0 to 30 on both axes.
    EXPECT_EQ(clickAt(lpDot, 0, 0), "dot");
    EXPECT_EQ(clickAt(lpDot, 30, 30), "dot");
    EXPECT_EQ(clickAt(lpDot, 31, 30), "");
    // The static check gives the same answer: 31 on the second coordinate is past 10 + 0 + 20.
    EXPECT_TRUE(EScene::HitTest(30, 30, 10, 10, 0, 0));
    EXPECT_FALSE(EScene::HitTest(30, 31, 10, 10, 0, 0));
}

TEST_F(SceneHitTest, TheNewestVisibleEnabledObjectOfTheSceneWins) {
    addPicture("under.png", 50, 50);
    addPicture("over.png", 50, 50);
    start();
    RecordingScene* lpScene = makeScene("s",
        "object:image|file:under.png|type:t|name:under|x:0|y:0|\n"
        "object:image|file:over.png|type:t|name:over|x:20|y:20|\n"
        "object:zone|name:hidden|x:0|y:0|width:100|height:100|visible:false|\n"
        "object:zone|name:disabled|x:0|y:0|width:100|height:100|disable:true|\n");
    // (30, 30) lies in both images and the later one wins. (5, 5) is outside over's left margin,
    // which starts at 10. The hidden and disabled zones cover both points but never win.
    EXPECT_EQ(clickAt(lpScene, 30, 30), "over");
    EXPECT_EQ(clickAt(lpScene, 5, 5), "under");
    drawFrame(lpScene, 0);
    ASSERT_EQ(drawCalls().size(), 2u);  // the later one on top; the zones draw nothing
    EXPECT_EQ(drawCalls()[0].picture, "under.png");
    EXPECT_EQ(drawCalls()[1].picture, "over.png");

    lpScene->SetVisible("over", false);  // no longer hit at once, while it fades out
    // The hit test drops the object as soon as it is hidden, even while it is still being drawn.
    EXPECT_EQ(clickAt(lpScene, 30, 30), "under");

    // Objects of another open scene (a close-up) are not this scene's.
    RecordingScene* lpCloseUp = makeScene("closeup", "object:zone|name:lid|x:0|y:0|width:10|height:10|\n");
    // Adding the close-up does not change what this scene's pass reaches.
    EXPECT_EQ(clickAt(lpScene, 5, 5), "under");
    EXPECT_EQ(clickAt(lpCloseUp, 5, 5), "lid");
}

TEST_F(SceneHitTest, HoverShowsThePointerAndItsTextOncePerObject) {
    start();
    RecordingScene* lpScene = makeScene("s",
        "object:zone|name:look|x:0|y:0|width:10|height:10|mousepointer:arrow_look|\n"
        "object:zone|name:puzzle|x:100|y:0|width:10|height:10|mousepointer:arrow_puzzle|\n"
        "object:zone|name:odd|x:200|y:0|width:10|height:10|mousepointer:arrow_funny|\n");
    director.calls.clear();
    pointer(5, 5, false);
    lpScene->Check();
    // The pointer is reset to 0 first, and then the object's own pointer is set by name.
    EXPECT_EQ(director.calls, (std::vector<std::string>{"SetMousePointer 0", "SetMousePointerByName arrow_look"}));
    // "Look" is the MOUSEOVER_LOOK text, chosen by the arrow_look pointer.
    EXPECT_STREQ(lpScene->_szInfoText, "Look");
    EXPECT_STREQ(lpScene->_szOverObject, "look");
    EXPECT_EQ(lpScene->calls, (std::vector<std::string>{"ObjectOver look"}));

    // Staying on it hovers it once. Off every object the cursor is the plain arrow again and
    // the line is empty (once, not every frame), so coming back hovers it again.
    lpScene->Check();
    EXPECT_EQ(lpScene->calls.size(), 1u);
    director.calls.clear();
    pointer(500, 500, false);
    lpScene->Check();
    lpScene->Check();
    EXPECT_EQ(director.calls, (std::vector<std::string>{"SetMousePointer 0"}));
    EXPECT_STREQ(lpScene->_szInfoText, "");
    EXPECT_STREQ(lpScene->_szOverObject, "");
    pointer(5, 5, false);
    lpScene->Check();
    EXPECT_EQ(lpScene->calls.size(), 2u);
    EXPECT_STREQ(lpScene->_szInfoText, "Look");

    // Without the system cursor only the puzzle pointer brings a text.
    director.systemCursor = false;
    // Clearing the hovered name makes the next Check hover the same object again under the new
    // setting.
    lpScene->_szOverObject[0] = 0;
    lpScene->Check();
    EXPECT_STREQ(lpScene->_szInfoText, "");
    pointer(105, 5, false);
    lpScene->Check();
    EXPECT_STREQ(lpScene->_szInfoText, "Puzzle");
    pointer(205, 5, false);
    lpScene->Check();
    EXPECT_STREQ(lpScene->_szInfoText, "");
    // A pointer name the scene has no text for is still passed on to the director.
    EXPECT_TRUE(director.called("SetMousePointerByName arrow_funny"));

    // With an item held the object's pointer is not shown; during narration nothing is hovered.
    director.calls.clear();
    director.handItem = "inv_key";
    pointer(5, 5, false);
    lpScene->Check();
    // With an item held, only the plain pointer is set, not arrow_look.
    EXPECT_EQ(director.calls, (std::vector<std::string>{"SetMousePointer 0"}));
    director.narration = true;
    lpScene->_szOverObject[0] = 0;
    director.calls.clear();
    lpScene->Check();
    // During narration the pass asks nothing of the director and records no hovered object.
    EXPECT_TRUE(director.calls.empty());
    EXPECT_STREQ(lpScene->_szOverObject, "");
}

TEST_F(SceneHitTest, ExitsShowTheirKindAndDestinationOnHover) {
    start();
    RecordingScene* lpScene = makeScene("s",
        "object:zone|name:a|x:0|y:0|width:10|height:10|exit:true|exitdoor:true|exitwalkto:true|destination:house_hall|\n"
        "object:zone|name:b|x:100|y:0|width:10|height:10|exit:true|exitwalkto:true|destination:nowhere|\n"
        "object:zone|name:c|x:200|y:0|width:10|height:10|exit:true|exitwalkback:true|destination:house_hall|\n"
        "object:zone|name:d|x:300|y:0|width:10|height:10|exit:true|destination:house_hall|\n");
    struct Case {
        float x;
        const char* pointer;
        const char* info;
    } cases[] = {
        {5, "SetObjectMousePointer 3", "Go to the hall"},  // the door kind comes first
        {105, "SetMousePointer 1", "Walk to"},             // no text for the destination: the action alone
        {205, "SetObjectMousePointer 2", "Back to the hall"},
        {305, "SetObjectMousePointer 5", ""},
    };
    for (const Case& c : cases) {
        director.calls.clear();
        pointer(c.x, 5, false);
        lpScene->Check();
        // The last director call is the pointer the exit finally set.
        EXPECT_EQ(director.calls.back(), c.pointer) << c.x;
        EXPECT_STREQ(lpScene->_szInfoText, c.info) << c.x;
    }
    // A scene that handles the hover itself keeps the exit's pointer and text unset.
    lpScene->overHandled = true;
    lpScene->_szOverObject[0] = 0;
    director.calls.clear();
    pointer(5, 5, false);
    lpScene->Check();
    // When the slot reports the hover handled, only the reset happens, but the hovered name is
    // still recorded.
    EXPECT_EQ(director.calls, (std::vector<std::string>{"SetMousePointer 0"}));
    EXPECT_STREQ(lpScene->_szOverObject, "a");
}

TEST_F(SceneHitTest, TheInfoLineLooksUpTheIdWithoutItsIndexThenWithMo) {
    start();
    RecordingScene* lpScene = makeScene("s", "");
    struct Case {
        const char* prefix;
        const char* id;
        const char* line;
    } cases[] = {
        {"Take", "flaskpieces[2]", "Take flask pieces"},
        {"", "vase", " a vase"},    // "mo_vase"
        {"Look", "vase[1]", "Look"},  // "mo_vase[1]" is not there
        {"", "", ""},
        {"Go to", "house_hall", "Go to the hall"},
    };
    for (const Case& c : cases) {
        // An index in brackets is dropped before lookup, so "flaskpieces[2]" finds "flask pieces".
        // "vase" is missing and is retried as "mo_vase". That retry keeps the index, so "vase[1]"
        // gives the prefix alone. An empty prefix still leaves the joining space.
        lpScene->SetInfoText(c.prefix, c.id);
        EXPECT_STREQ(lpScene->_szInfoText, c.line) << c.id;
    }
}

TEST_F(SceneHitTest, AClickOnAnExitStartsTheSceneChange) {
    start();
    RecordingScene* lpScene = makeScene("s",
        "object:zone|name:door|x:0|y:0|width:10|height:10|exit:true|exitdoor:true|destination:house_hall|"
        "infotext:candle_info|\n"
        "object:zone|name:back|x:100|y:0|width:10|height:10|exit:true|exitwalkback:true|destination:house_cellar|\n");
    pointer(5, 5, true);
    lpScene->Check();
    // The pass hovers before it clicks.
    EXPECT_EQ(lpScene->calls, (std::vector<std::string>{"ObjectOver door", "ObjectClicked door"}));
    // Only the door kind plays the door sample and asks for the exit zoom (1); the walk-back exit
    // sends 0. Both walk.
    EXPECT_TRUE(director.called("PlaySample opendoor"));
    EXPECT_TRUE(director.called("SetExitZoom 1"));
    EXPECT_TRUE(director.called("SetWalkSound 1"));
    EXPECT_TRUE(director.called("GoToScene house_hall '' 1"));
    // The exit's infotext is voiced over under the id "infotext".
    EXPECT_TRUE(director.called("VoiceOver infotext 'A candle burns' '' 0"));
    EXPECT_FALSE(EPointer::isLeftClicked());  // consumed
    EXPECT_TRUE(testsupport::logHas("ObjectClicked(door,5.000000,5.000000);"));

    director.calls.clear();
    pointer(105, 5, true);
    lpScene->Check();
    EXPECT_TRUE(director.called("SetExitZoom 0"));
    EXPECT_FALSE(director.called("PlaySample opendoor"));
    EXPECT_TRUE(director.called("GoToScene house_cellar '' 1"));

    // A scene that handles the click keeps its place.
    director.calls.clear();
    // A click the slot handles starts no scene change and leaves the click unconsumed.
    lpScene->clickHandled = true;
    pointer(5, 5, true);
    lpScene->Check();
    EXPECT_EQ(director.count("GoToScene"), 0);
    EXPECT_EQ(director.count("VoiceOver"), 0);
    EXPECT_TRUE(EPointer::isLeftClicked());  // let through
}

TEST_F(SceneHitTest, AHeldItemIsUsedOnTheObjectAndTheHandEmptiedEitherWay) {
    start();
    RecordingScene* lpScene = makeScene("s", "object:zone|name:lock|x:0|y:0|width:10|height:10|\n");
    director.handItem = "inv_key";
    pointer(5, 5, true);
    lpScene->Check();
    EXPECT_EQ(lpScene->calls.back(), "ItemUsed inv_key lock");
    EXPECT_TRUE(testsupport::logHas("ItemUsed(inv_key,lock);"));
    // The hand is emptied last, and SayNoEffect follows when the slot does not handle the item.
    EXPECT_EQ(director.calls.back(), "ReleaseHandItem");
    EXPECT_TRUE(director.called("SayNoEffect"));

    director.calls.clear();
    director.handItem = "inv_key";
    lpScene->itemHandled = true;
    lpScene->Check();
    // A handled item skips SayNoEffect, but the hand is still emptied.
    EXPECT_FALSE(director.called("SayNoEffect"));
    EXPECT_TRUE(director.called("ReleaseHandItem"));
    EXPECT_EQ(lpScene->calls.back(), "ItemUsed inv_key lock");
}

TEST_F(SceneHitTest, AClickBesideEveryObjectClosesAnOpenCloseUp) {
    start();
    RecordingScene* lpScene = makeScene("s", "object:zone|name:z|x:0|y:0|width:10|height:10|\n");
    director.calls.clear();
    pointer(500, 500, true);
    lpScene->Check();
    // A miss with no close-up open changes nothing and leaves the click for others.
    EXPECT_TRUE(director.calls.empty());
    EXPECT_TRUE(EPointer::isLeftClicked());

    director.vignetteOpen = director.miniGameOpen = true;
    lpScene->Check();
    // An open mini-game keeps the close-up open.
    EXPECT_TRUE(director.calls.empty());

    director.miniGameOpen = false;
    lpScene->Check();
    // With only the close-up open, a miss closes it and consumes the click.
    EXPECT_EQ(director.calls, (std::vector<std::string>{"CloseVignette"}));
    EXPECT_FALSE(EPointer::isLeftClicked());
}

}  // namespace
