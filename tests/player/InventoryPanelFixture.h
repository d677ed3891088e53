#pragma once
// The panels' test bench: the real picture and font banks on a small test archive, pictures
// that record where they are drawn, fonts of 10-pixel glyphs, a window whose frame time the
// test sets, the strings the panels ask for, and a host that records what the panels ask of
// the director.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/player/EPanelHost.h"
#include "tests/support/LoaderTestSupport.h"
#include "tests/support/RecordingBatch.h"
#include "tests/support/StubGame.h"
#include "tests/support/StubWindow.h"

namespace paneltest {

// One picture drawn: the end of its file name, where, how big, at what opacity.
struct Drawn {
    std::string name;
    float x, y, w, h, alpha;
};

// A decoding picture that records its draws into the fixture's list.
class RecordingPicture : public scenetest::DecodingPicture {
public:
    static KGraphic* make() { return new RecordingPicture(); }
    void drawRegionBlendedFloat(float x1, float y1, float x2, float y2, float x, float y, bool, bool) override;
    void drawRegionBlended(float x1, float y1, float x2, float y2, int16_t x, int16_t y, bool, bool) override;
    void drawRegionBlendedRotatedFloat(float x1, float y1, float x2, float y2, float x, float y, float, float,
                                       float fOpacity, bool, bool, float, float) override;
    void fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
};

// The draws since the last clear (fills are named "fill" with their corners in x, y, w, h).
std::vector<Drawn>& drawn();
// Draws whose picture name ends with `name`.
std::vector<Drawn> drawnOf(const std::string& name);

class FrameWindow : public testsupport::StubWindow {
public:
    double frameTime = 0;
    double getFrameTime() override { return frameTime; }
};

// Records every request, as "Name:arguments", in call order.
class RecordingHost : public EPanelHost {
public:
    std::vector<std::string> events;
    std::string hand;  // empty: nothing held
    bool sequencerEmpty = true;
    bool combines = true;
    // Run when the inventory reports a completed item or asks for a combination.
    std::function<void(const std::string&)> onItemCompleted;
    std::function<void(const std::string&, const std::string&)> onCombine;
    std::function<void(bool)> onShowDiary;

    void SetMousePointer(int n) override { events.push_back("Pointer:" + std::to_string(n)); }
    void ClearSceneInfoText() override { events.push_back("ClearInfo"); }
    void ForgetSceneHover() override { events.push_back("ForgetHover"); }
    void PlaySample(const char* s) override { events.push_back(std::string("Play:") + s); }
    bool isSequencerEmpty() override { return sequencerEmpty; }
    void Tutobox(const char* s, int x, int y, int a, int d) override;
    void ShowDiary(bool b) override;
    void UpdateInventoryArrows() override { events.push_back("Arrows"); }
    const char* getHandItemName() override { return hand.empty() ? nullptr : hand.c_str(); }
    void SetHandItem(const char* s) override;
    void ReleaseHandItem() override;
    bool CombineItems(const char* a, const char* b) override;
    void ItemCompleted(const char* s) override;

    // The events that begin with `prefix`.
    std::vector<std::string> eventsOf(const std::string& prefix) const;
    int count(const std::string& event) const;
};

class PanelTest : public scenetest::LoaderTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Panels the test made, freed before the banks are emptied.
    virtual void FreePanels() {}

    // The pointer at (x, y) with the left button: pressed now (up before), held, or up.
    static void pointerAt(float x, float y);
    static void press(float x, float y);
    static void hold(float x, float y);
    static bool clickConsumed();

    FrameWindow window;
    RecordingHost host;
    testsupport::RecordingBatch batch;

private:
    testsupport::StubGame game_;
    KBatch* savedBatch_ = nullptr;
};

}  // namespace paneltest
