#include "game/director/debug/SceneTest.h"

#include "game/assets/EImageBank.h"
#include "game/scene/EObjectContainer.h"
#include "game/assets/EPointer.h"

void SceneTest::Init() {
    _lpButtons = EImageBank::getImage("buttons.png", "", false, false, false, "pictures/");
    StartAnimation("crabeP2P");
}

void SceneTest::Check() {
    // No hover text and no clicks: the emitters are only looked up.
    GetEmitterObject("shortcirc");
    if (EPointer::isDown(0)) GetEmitterObject("explosion");
}

void SceneTest::Close() { EObjectContainer::CleanUpScene(GetName().c_str()); }
