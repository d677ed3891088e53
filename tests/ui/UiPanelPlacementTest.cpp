// A panel with one of each widget, drawn through recording pictures and a recording text
// face: every draw, carried to the screen by the view matrix the UI set for it, lands on its
// widget's rectangle, and hit tests at those points find the same widgets.
#include "engine/ui/KUIButton.h"
#include "engine/ui/KUIEditField.h"
#include "engine/ui/KUIImage.h"
#include "engine/ui/KUILayout.h"
#include "engine/ui/KUISelector.h"
#include "engine/ui/KUISlider.h"
#include "engine/ui/KUIText.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

struct Rect {
    float x1, y1, x2, y2;
};

class PanelTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        panel = new KUIImage(nullptr);
        panel->setPosition(200, 150);
        panel->setSize(400, 300);
        panel->setGraphic(&panelPic, 0, 0, 400, 300);

        auto* row = new KUILayout(panel);
        row->setPosition(20, 20);
        row->setSize(360, 40);
        for (auto*& b : rowButtons) {
            b = new KUIButton(row);
            b->setSize(100, 40);
            for (int s = 0; s < 5; s++) b->setBackground(s, &buttonPic, 0, 0, 100, 40);
        }

        label = new KUIText(panel);
        label->setPosition(20, 80);
        label->setSize(360, 30);
        label->setFont(&face, -1);
        label->setTextAlignment(2);
        label->setTextVAlignment(2);
        label->setText("Options");

        field = new KUIEditField(panel);
        field->setPosition(20, 130);
        field->setSize(200, 30);
        field->setFont(&face);
        for (int s = 0; s < 5; s++) field->setBackground(s, &fieldPic, 0, 0, 200, 30);
        field->setText("name");
        field->setFocus();

        slider = new KUISlider(panel);
        slider->setPosition(20, 180);
        slider->setSize(360, 20);
        for (int s = 0; s < 5; s++) {
            slider->setBackground(s, &trackPic, 0, 0, 360, 20);
            slider->setThumb(s, &thumbPic, 0, 0, 20, 20);
        }
        slider->setValue(0.5f);

        selector = new KUISelector(panel);
        selector->setPosition(20, 220);
        selector->setSize(300, 40);
        for (auto*& b : options) {
            b = new KUIButton(selector);
            b->setSize(100, 40);
            b->setBackground(K_UIELEMENT_NORMAL, &optionPic, 0, 0, 100, 40);
            b->setBackground(K_UIELEMENT_DISABLED, &optionPic, 0, 40, 100, 80);
        }
        selector->setSelected(options[1]);
    }

    void drawAll() {
        for (RecordingGraphic* g : {&panelPic, &buttonPic, &fieldPic, &trackPic, &thumbPic, &optionPic})
            g->draws.clear();
        face.draws.clear();
        frame(16);
        drawFrame();
    }

    static Rect onScreen(const Matrix& m, float x1, float y1, float x2, float y2) {
        const Point a = toScreen(m, x1, y1), b = toScreen(m, x2, y2);
        return {a.x, a.y, b.x, b.y};
    }
    static void expectRect(const Rect& got, const Rect& want) {
        EXPECT_NEAR(got.x1, want.x1, 1e-3);
        EXPECT_NEAR(got.y1, want.y1, 1e-3);
        EXPECT_NEAR(got.x2, want.x2, 1e-3);
        EXPECT_NEAR(got.y2, want.y2, 1e-3);
    }
    static Rect drawn(const Draw& d) { return onScreen(d.view, d.dst[0], d.dst[1], d.dst[2], d.dst[3]); }
    // What a click at the middle of a drawn rectangle reaches.
    KUIElement* hitAtMiddle(const Rect& r) {
        float x = (r.x1 + r.x2) / 2, y = (r.y1 + r.y2) / 2;
        return KUIElement::getElementAtPoint(root(), &x, &y);
    }

    RecordingGraphic panelPic, buttonPic, fieldPic, trackPic, thumbPic, optionPic;
    RecordingFace face;
    KUIImage* panel = nullptr;
    KUIButton* rowButtons[3] = {};
    KUIText* label = nullptr;
    KUIEditField* field = nullptr;
    KUISlider* slider = nullptr;
    KUISelector* selector = nullptr;
    KUIButton* options[2] = {};
};

TEST_F(PanelTest, EveryWidgetIsDrawnWhereItIsPlaced) {
    drawAll();
    ASSERT_EQ(panelPic.draws.size(), 1u);
    expectRect(drawn(panelPic.draws[0]), {200, 150, 600, 450});

    ASSERT_EQ(buttonPic.draws.size(), 3u);  // a row of 360 with gaps of 30
    expectRect(drawn(buttonPic.draws[0]), {220, 170, 320, 210});
    expectRect(drawn(buttonPic.draws[1]), {350, 170, 450, 210});
    expectRect(drawn(buttonPic.draws[2]), {480, 170, 580, 210});

    ASSERT_EQ(face.draws.size(), 2u);  // the label, then the field's text
    const TextDraw& text = face.draws[0];
    EXPECT_EQ(text.text, U"Options");
    expectRect(onScreen(text.view, text.x1, text.y1, text.x2, text.y2), {220, 235, 580, 260});
    const TextDraw& typed = face.draws[1];
    EXPECT_EQ(typed.text, U"name");
    expectRect(onScreen(typed.view, typed.x1, typed.y1, typed.x2, typed.y2), {220, 280, 420, 310});

    ASSERT_EQ(fieldPic.draws.size(), 1u);
    expectRect(drawn(fieldPic.draws[0]), {220, 280, 420, 310});
    ASSERT_EQ(shared->draws.size(), 1u);  // the cursor block on the first character
    expectRect(drawn(shared->draws[0]), {220, 280, 230, 310});

    ASSERT_EQ(trackPic.draws.size(), 1u);
    expectRect(drawn(trackPic.draws[0]), {220, 330, 580, 350});
    ASSERT_EQ(thumbPic.draws.size(), 1u);
    expectRect(drawn(thumbPic.draws[0]), {390, 330, 410, 350});

    ASSERT_EQ(optionPic.draws.size(), 2u);
    expectRect(drawn(optionPic.draws[0]), {220, 370, 320, 410});
    expectRect(drawn(optionPic.draws[1]), {420, 370, 520, 410});
    EXPECT_EQ(optionPic.draws[1].src[1], 40);  // the selection shows its disabled picture

    // Clicks at those places reach those widgets.
    EXPECT_EQ(hitAtMiddle(drawn(buttonPic.draws[1])), rowButtons[1]);
    EXPECT_EQ(hitAtMiddle(drawn(fieldPic.draws[0])), field);
    EXPECT_EQ(hitAtMiddle(drawn(thumbPic.draws[0])), slider);
    EXPECT_EQ(hitAtMiddle(drawn(optionPic.draws[0])), options[0]);
}

TEST_F(PanelTest, ATurnedAndShrunkPanelCarriesItsWidgetsAlong) {
    panel->setRotation(30);
    panel->setScale(0.5f);
    drawAll();
    // Each drawing's middle, wherever the turn puts it, is where a click finds its widget.
    ASSERT_EQ(buttonPic.draws.size(), 3u);
    for (int i = 0; i < 3; i++) EXPECT_EQ(hitAtMiddle(drawn(buttonPic.draws[i])), rowButtons[i]);
    EXPECT_EQ(hitAtMiddle(drawn(fieldPic.draws[0])), field);
    EXPECT_EQ(hitAtMiddle(drawn(trackPic.draws[0])), slider);
    EXPECT_EQ(hitAtMiddle(drawn(optionPic.draws[1])), options[1]);
    // The panel turns clockwise about its middle (400, 300): its top-left corner moves to
    // (400, 300) + 0.5 x R(30)(-200, -150).
    const Rect p = drawn(panelPic.draws[0]);
    const float c = 0.8660254f, s = 0.5f;
    EXPECT_NEAR(p.x1, 400 + 0.5f * (-200 * c + 150 * s), 1e-3);
    EXPECT_NEAR(p.y1, 300 + 0.5f * (-200 * s - 150 * c), 1e-3);
    // And a click reaches the widget the screen shows there.
    const Rect b = drawn(buttonPic.draws[2]);
    const int x = static_cast<int>((b.x1 + b.x2) / 2), y = static_cast<int>((b.y1 + b.y2) / 2);
    messages.clear();
    move(x, y);
    press(x, y);
    release(x, y);
    EXPECT_TRUE(rowButtons[2]->isClicked());
}

}  // namespace
}  // namespace uitest
