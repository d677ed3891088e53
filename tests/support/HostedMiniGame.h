#pragma once
// A mini-game on the running game and its data, in a mini-game host of its own, driven
// through the window stand-in's mouse: each frame the host is given the pointer the game's
// input pass read.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/KMersenneTwister.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/SceneMiniJeu.h"
#include "game/assets/EPointer.h"
#include "tests/support/GameDriver.h"

namespace testsupport {

class HostedMiniGame : public ::testing::Test {
protected:
    // The game to host, built once the running game is there, with the hooks given.
    virtual EMiniJeuBase* build(EMiniJeuHooks hooks) = 0;
    void SetUp() override {
        game_ = std::make_unique<gamedriver::GameDriver>();
        game_->start();
        EMiniJeuBase::InitShared();
        KMersenneTwister::seed(5);
        EMiniJeuHooks hooks;
        hooks.closeHost = [this] { closes_++; };
        host_ = std::make_unique<SceneMiniJeu>(nullptr, build(std::move(hooks)));
    }
    void TearDown() override {
        host_.reset();
        EMiniJeuBase::FreeShared();
        game_.reset();
    }
    template <class T> T& as() { return *static_cast<T*>(host_->GetGame()); }
    // One frame of the game, then the host's input, logic and drawing passes on the pointer
    // read by it (drawn after the game's frame: the pieces animate on drawn time).
    void frame() {
        game_->frame();
        EPointer::Update();
        EPointer::SetButton(0, EPointer::isDown(0), lastLeft_);
        lastLeft_ = EPointer::isDown(0);
        host_->GetGame()->Check();
        for (int i = 0; i < logicPasses_; i++) host_->Logic();
        if (bDraw_) host_->Draw();
    }
    void frames(int n) {
        for (int i = 0; i < n; i++) frame();
    }
    bool runUntil(const std::function<bool()>& cond, int nMax = 600) {
        for (int i = 0; i < nMax; i++) {
            if (cond()) return true;
            frame();
        }
        return cond();
    }
    void click(int x, int y) {
        game_->press(x, y);
        frame();
        game_->release(x, y);
        frame();
    }
    // A press on one of the host's zones as its zone handler receives it.
    void zone(const char* szZone, int x = 10, int y = 740) {
        EPointer::SetButton(0, true, false);
        host_->ObjectClicked(szZone, x, y);
        EPointer::SetButton(0, false, false), EPointer::ConsumeClick();
    }
    std::unique_ptr<gamedriver::GameDriver> game_;
    std::unique_ptr<SceneMiniJeu> host_;
    int logicPasses_ = 1;  // host logic passes a frame
    bool bDraw_ = true;    // the host drawn each frame
    bool lastLeft_ = false;
    int closes_ = 0;
};

}  // namespace testsupport
