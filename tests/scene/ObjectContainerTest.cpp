// The object container: one list over every open scene, lookups by the oldest name, and
// clean-ups that free exactly one scene's objects.
#include <gtest/gtest.h>

#include "game/assets/EFontBank.h"
#include "game/scene/EObjectContainer.h"
#include "game/scene/SceneObjectImage.h"
#include "game/scene/SceneObjectText.h"
#include "tests/scene/SceneFixture.h"

using namespace scenetest;

namespace {

std::vector<std::string> listed() {
    std::vector<std::string> out;
    for (EObjectContainerNode* lpNode = g_ObjectContainerList._lpFirst; lpNode; lpNode = lpNode->_lpNext)
        out.push_back(lpNode->_strSceneName + "/" + lpNode->_szName);
    return out;
}

// The list read backward, reversed: it must equal the forward walk.
std::vector<std::string> listedBackward() {
    std::vector<std::string> out;
    for (EObjectContainerNode* lpNode = g_ObjectContainerList._lpLast; lpNode; lpNode = lpNode->_lpPrev)
        out.insert(out.begin(), lpNode->_strSceneName + "/" + lpNode->_szName);
    return out;
}

class ObjectContainerTest : public SceneTest {};

TEST_F(ObjectContainerTest, ClosingACloseUpFreesOnlyItsObjects) {
    addPicture("lamp.png", 4, 4);
    start();
    RecordingScene* lpScene = makeScene("room", "object:zone|name:door|\n"
                                                "object:image|file:lamp.png|type:t|name:lamp|\n"
                                                "object:zone|name:shelf|\n");
    makeScene("closeup", "object:zone|name:lid|\nobject:zone|name:door|\n");
    makeScene("room2", "object:zone|name:door|\n");
    EXPECT_EQ(g_ObjectContainerList._nCount, 6);

    // Names repeat across scenes: lookups take the oldest, the scene built first.
    SceneObjectImage* lpDoor = lpScene->GetImageObject("door");
    EXPECT_STREQ(lpDoor->GetSceneName(), "room");
    KGraphic* lpLamp = image("lamp")->GetGraphic();
    EXPECT_TRUE(EObjectContainer::isPictureShown(lpLamp));
    EXPECT_TRUE(EObjectContainer::isPictureShown(nullptr));  // zones hold no picture

    testsupport::clearLog();
    EObjectContainer::CleanUpScene("closeup");
    EXPECT_EQ(listed(), (std::vector<std::string>{"room/door", "room/lamp", "room/shelf", "room2/door"}));
    EXPECT_EQ(listedBackward(), listed());
    EXPECT_EQ(g_ObjectContainerList._nCount, 4);
    EXPECT_EQ(lpScene->GetImageObject("door"), lpDoor);
    EXPECT_TRUE(testsupport::logHas("EObjectContainer cleanup scene: closeup"));
    EXPECT_TRUE(testsupport::logHas("EObjectContainer cleanup 0002 object deleted in scene closeup"));
    EXPECT_EQ(countLog("EObjectContainer: SceneObject deleted"), 2);

    // The first and the last entries can go too.
    EObjectContainer::CleanUpScene("room");
    EXPECT_EQ(listed(), (std::vector<std::string>{"room2/door"}));
    EXPECT_EQ(listedBackward(), listed());
    EXPECT_FALSE(EObjectContainer::isPictureShown(lpLamp));

    testsupport::clearLog();
    EObjectContainer::CleanUpScene("Room2");  // ids are compared whole and case-sensitively
    EXPECT_EQ(testsupport::logMessages(), (std::vector<std::string>{"EObjectContainer cleanup scene: Room2"}));
    EObjectContainer::ReleaseAll();
    EXPECT_EQ(g_ObjectContainerList._nCount, 0);
    EXPECT_EQ(g_ObjectContainerList._lpFirst, nullptr);
    EXPECT_EQ(g_ObjectContainerList._lpLast, nullptr);
}

// A lookup of one kind that meets an object of another kind under the name (a scene file that
// gives one name to two objects) finds nothing and tells the director the file is damaged.
TEST(ObjectContainerLookups, TypedLookupsTakeTheOldestObjectOfTheName) {
    EFontBank::SetFontLoader([](KText*, const char*, const char*) { return true; });
    testsupport::TempDir dir;
    FakeDirector director;
    EScene scene(&director);
    scene.SetName("room");
    scene.parseSceneFile(writeTestFile(dir, "room.scn", "object:text|name:sign|textid:none|fontname:tahoma12|\n"
                                               "object:zone|name:sign|\n"
                                               "object:zone|name:plate|\n").c_str());
    EXPECT_NE(scene.GetImageObject("sign"), nullptr);  // images skip other kinds
    EXPECT_NE(scene.GetTextObject("sign"), nullptr);
    EXPECT_EQ(scene.GetTextObject("nothing"), nullptr);
    EXPECT_EQ(scene.GetEmitterObject("nothing"), nullptr);
    EXPECT_EQ(scene.GetAnimationObject("nothing"), nullptr);
    EXPECT_EQ(director.count("NoteUnreadableScene"), 0);  // a name the file lacks is no damage here
    testsupport::clearLog();
    EXPECT_EQ(scene.GetTextObject("sign")->_strText, "**TEXT NO FOUND**");  // no strings table
    EXPECT_EQ(scene.GetTextObject("plate"), nullptr);
    EXPECT_EQ(scene.GetEmitterObject("sign"), nullptr);
    EXPECT_EQ(scene.GetAnimationObject("sign"), nullptr);
    EXPECT_EQ(director.count("NoteUnreadableScene room"), 1);
    EXPECT_TRUE(testsupport::logHas("EScene: the object plate asked for in scene room is not a text, ERROR"));
    EObjectContainer::ReleaseAll();
    EFontBank::CleanUp();
    EFontBank::_bCleaningUp = false;
    EFontBank::SetFontLoader(nullptr);
}

}  // namespace
