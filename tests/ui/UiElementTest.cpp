// The element tree: routing with hover, capture and focus, transforms and hit tests, states,
// messages, animations and drawing order.
#include <cstring>
#include <string>

#include "engine/ui/KUIButton.h"
#include "engine/ui/KUIImage.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

// An interactive element that records what reaches it.
class Probe : public KUIElement {
public:
    // Interactive so the routing offers it pointer events; position and size are in its parent's
    // coordinates.
    Probe(KUIElement* lpParent, float x, float y, float w, float h) : KUIElement(lpParent) {
        setPosition(x, y);
        setSize(w, h);
        setInteractive(true);
    }
    // Copies every event offered, then lets the base class answer, so the probe still changes
    // state like any interactive element; tests read events to see whether routing reached it.
    bool handleEvent(KEvent* lpEvent) override {
        events.push_back(*lpEvent);
        return KUIElement::handleEvent(lpEvent);
    }
    // Records each ask (true) and each loss (false) of keyboard focus, and keeps focus only when
    // takesFocus is set.
    bool acceptFocus(bool bFocus) override {
        focusCalls.push_back(bFocus);
        return takesFocus;
    }
    // Counts how often the toolkit takes the capture away.
    void onCaptureLost() override { captureLost++; }

    std::vector<KEvent> events;
    std::vector<bool> focusCalls;
    bool takesFocus = false;
    int captureLost = 0;
};

using ElementTest = UiTest;

// Hover, press, drag off, drag back and release on a 100 by 40 button at (100, 100).
TEST_F(ElementTest, ButtonSendsTheCodesOfHoverPressDragOffBackAndRelease) {
    auto* button = new KUIButton(nullptr);
    button->setPosition(100, 100);
    button->setSize(100, 40);

    // Each step clears messages, so codes() shows only what that step sent; the codes are compared
    // as raw numbers.
    EXPECT_TRUE(move(150, 120));
    EXPECT_EQ(codes(), (std::vector<int32_t>{1801808897}));
    messages.clear();
    EXPECT_TRUE(press(150, 120));
    EXPECT_EQ(codes(), (std::vector<int32_t>{1801614339, 1801808899}));
    messages.clear();
    // Dragging off while pressed sends two codes; the capture holds, so moving back re-presses the
    // button without a new press.
    move(250, 120);
    EXPECT_EQ(codes(), (std::vector<int32_t>{1801808898, 1801808900}));
    messages.clear();
    move(150, 120);
    EXPECT_EQ(codes(), (std::vector<int32_t>{1801808899}));
    messages.clear();
    EXPECT_TRUE(release(150, 120));
    EXPECT_EQ(codes(), (std::vector<int32_t>{1801614337, 1801808900}));
    // isClicked reports a click once and clears it, so the second call is false.
    EXPECT_TRUE(button->isClicked());
    EXPECT_FALSE(button->isClicked());
    // The pointer is still over the button after the release, so it falls back to hover.
    EXPECT_EQ(button->getState(), K_UIELEMENT_HOVER);
}

TEST_F(ElementTest, ReleasingOffThePressedButtonDoesNotClick) {
    auto* button = new KUIButton(nullptr);
    button->setPosition(100, 100);
    button->setSize(100, 40);
    move(150, 120);
    press(150, 120);
    // Leaving while pressed drops the state to normal though the capture is kept until the
    // release.
    move(300, 300);
    EXPECT_EQ(button->getState(), K_UIELEMENT_NORMAL);
    messages.clear();
    // The release lands off the button, so nothing consumes it.
    EXPECT_FALSE(release(300, 300));
    EXPECT_EQ(count(K_UIBUTTON_MSG_CLICKED), 0);
    EXPECT_FALSE(button->isClicked());
    // Nothing is captured any more: the next move hovers normally.
    move(150, 120);
    EXPECT_EQ(button->getState(), K_UIELEMENT_HOVER);
}

TEST_F(ElementTest, PressOnEmptySpaceThenDragOntoAButtonNeitherHoversNorPressesIt) {
    auto* button = new KUIButton(nullptr);
    button->setPosition(100, 100);
    button->setSize(100, 40);
    EXPECT_FALSE(press(20, 20));  // nothing consumes it; the root keeps the capture
    // The root holds the capture, so these moves reach no button and codesFrom(button) stays
    // empty.
    move(150, 120);
    move(160, 125);
    EXPECT_EQ(button->getState(), K_UIELEMENT_NORMAL);
    EXPECT_TRUE(codesFrom(button).empty());
    release(160, 125);
    EXPECT_EQ(count(K_UIBUTTON_MSG_CLICKED), 0);
    EXPECT_EQ(count(K_UIBUTTON_MSG_DOWN), 0);
    EXPECT_FALSE(button->isClicked());
}

// 100 by 40 at (100, 100), turned 90 degrees clockwise and doubled about its middle (150, 120):
// it covers x 110..190 and y 20..220 on screen.
TEST_F(ElementTest, HitTestingFollowsRotationAndScale) {
    // A full-screen probe underneath catches every press the turned element misses, so each case
    // checks both.
    auto* under = new Probe(nullptr, 0, 0, 1024, 768);
    auto* turned = new Probe(nullptr, 100, 100, 100, 40);
    turned->setRotation(90);
    turned->setScale(2);

    struct Case {
        int x, y;
        bool hit;
        float localX, localY;
    };
    // Traced for the first case: local (90.5, 4.5) less the middle (50, 20) is (40.5, -15.5),
    // doubled (81, -31), turned clockwise (31, 81), plus the screen middle (150, 120) gives (181,
    // 201); reversing (100, 120) gives local (50, 45), below the 40-pixel height.
    const Case cases[] = {
        {181, 201, true, 90.5f, 4.5f},   // near the bottom: the element's right end
        {151, 31, true, 5.5f, 19.5f},    // near the top: its left end
        {119, 121, true, 50.5f, 35.5f},  // left of the middle: its bottom edge
        {100, 120, false, 0, 0},         // inside the unturned rectangle only
        {195, 120, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        turned->events.clear();
        under->events.clear();
        // Press and release together, so the capture ends before the next case.
        press(c.x, c.y);
        release(c.x, c.y);
        EXPECT_EQ(!turned->events.empty(), c.hit);
        EXPECT_EQ(!under->events.empty(), !c.hit);
        float x = float(c.x), y = float(c.y);
        // getElementAtPoint rewrites x and y in place into the found element's coordinates.
        KUIElement* found = KUIElement::getElementAtPoint(root(), &x, &y);
        EXPECT_EQ(found, c.hit ? static_cast<KUIElement*>(turned) : under);
        if (c.hit) {
            EXPECT_NEAR(x, c.localX, 1e-3);
            EXPECT_NEAR(y, c.localY, 1e-3);
            // Handlers get the element coordinates truncated.
            EXPECT_EQ(turned->events[0].nMouseX, int(c.localX));
            EXPECT_EQ(turned->events[0].nMouseY, int(c.localY));
        }
    }
}

TEST_F(ElementTest, ChildTransformsComposeWithTheirParents) {
    auto* parent = new KUIElement(nullptr);
    parent->setPosition(100, 100);
    parent->setSize(100, 40);
    parent->setRotation(90);
    auto* child = new Probe(parent, 10, 10, 20, 10);
    // Child point (6.5, 4.5) is parent point (16.5, 14.5), which the turn puts at (155.5, 86.5).
    float x = 155.5f, y = 86.5f;
    EXPECT_EQ(KUIElement::getElementAtPoint(root(), &x, &y), child);
    EXPECT_NEAR(x, 6.5f, 1e-3);
    EXPECT_NEAR(y, 4.5f, 1e-3);
    // The parent's own rotation pivot moves with its centre offset.
    parent->setCenter(-50, -20);  // pivot at the top-left corner (100, 100)
    // With the pivot at the parent's origin, parent point (16.5, 14.5) turns clockwise to (-14.5,
    // 16.5) and is then moved by (100, 100).
    x = 100 - 14.5f, y = 100 + 16.5f;
    EXPECT_EQ(KUIElement::getElementAtPoint(root(), &x, &y), child);
    EXPECT_NEAR(x, 6.5f, 1e-3);
    EXPECT_NEAR(y, 4.5f, 1e-3);
}

TEST_F(ElementTest, UnreachableElementsLetThePointerThroughToWhatLiesBelow) {
    struct Case {
        const char* name;
        void (*apply)(KUIElement*);
    };
    // Each case spoils the upper element one way; only the first leaves it reachable.
    const Case cases[] = {
        {"reachable", [](KUIElement*) {}},
        {"animating", [](KUIElement* e) { e->animateBlend(1, 1, 0, 1000, 0); }},
        {"zero width", [](KUIElement* e) { e->setSize(0, 40); }},
        {"zero height", [](KUIElement* e) { e->setSize(100, 0); }},
        {"transparent", [](KUIElement* e) { e->setBlend(0); }},
        {"input disabled", [](KUIElement* e) { e->setInputEnabled(false); }},
        {"hidden", [](KUIElement* e) { e->setVisible(false); }},
        {"inert", [](KUIElement* e) { e->setState(K_UIELEMENT_INERT); }},
        {"zero scale", [](KUIElement* e) { e->setScale(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh elements each round, deleted at its end, so one case's state cannot carry into the
        // next.
        auto* lower = new Probe(nullptr, 0, 0, 400, 400);
        auto* upper = new Probe(nullptr, 100, 100, 100, 40);
        auto* upperChild = new Probe(upper, 0, 0, 10, 10);
        c.apply(upper);
        const bool reachable = std::strcmp(c.name, "reachable") == 0;
        press(150, 120);
        release(150, 120);
        // (150, 120) lies inside both; when upper cannot be reached the lower one gets the press
        // instead.
        EXPECT_EQ(upper->events.empty(), !reachable);
        EXPECT_EQ(lower->events.empty(), reachable);
        // (105, 105) lands in upperChild's 10 by 10 square at upper's corner, so an unreachable
        // parent must also hide its children.
        press(105, 105);
        release(105, 105);
        EXPECT_EQ(upperChild->events.empty(), !reachable);
        delete lower;
        delete upper;
    }
}

TEST_F(ElementTest, TouchesMayMissByTheTouchMarginWhileMiceMayNot) {
    auto* lower = new Probe(nullptr, 0, 0, 400, 400);
    auto* target = new Probe(nullptr, 100, 100, 100, 40);
    EXPECT_EQ(target->getTouchMargin(), 10);

    // x 91 is 9 pixels left of the target's edge at 100; a mouse gets no margin, so the press
    // falls through to lower.
    EXPECT_TRUE(press(91, 120));
    release(91, 120);
    EXPECT_TRUE(target->events.empty());
    EXPECT_FALSE(lower->events.empty());

    window.touchEmulation = true;
    lower->events.clear();
    EXPECT_FALSE(press(150, 120));  // mouse events are refused in touch emulation
    EXPECT_TRUE(target->events.empty());
    // The same point as a touch is taken: 9 pixels is within the 10-pixel margin, and nTouchX is
    // 91 - 100.
    EXPECT_TRUE(touch(0, 91, 120));
    EXPECT_EQ(target->events.size(), 1u);
    EXPECT_EQ(target->events[0].nTouchX, -9);  // element coordinates, outside the rectangle
    // The phase-2 touch still reaches the target that took phase 0.
    touch(2, 91, 120);
    EXPECT_EQ(target->events.size(), 2u);
    touch(0, 89, 120);  // 11 pixels off
    EXPECT_EQ(target->events.size(), 2u);
    // At 11 pixels the touch misses and lower takes it; that lower holds only this one event also
    // shows the refused mouse press reached nobody.
    EXPECT_EQ(lower->events.size(), 1u);
}

TEST_F(ElementTest, DeletingTheHoveredCapturedAndFocusedElementClearsThePointers) {
    auto* probe = new Probe(nullptr, 100, 100, 100, 40);
    // With takesFocus set, the press also gives the probe keyboard focus.
    probe->takesFocus = true;
    move(150, 120);
    press(150, 120);  // hovered, captured and focused
    ASSERT_EQ(KUIElement::getFocusedElement(), probe);
    // Deleting the element must clear the toolkit's focus, hover and capture references to it.
    delete probe;
    EXPECT_EQ(KUIElement::getFocusedElement(), nullptr);
    // The routing no longer reaches for it (the sanitiser build would report a freed element).
    move(160, 125);
    release(160, 125);
    typeChar('a');
    frame(16);
    // The deleted element has left the root's child list.
    EXPECT_EQ(root()->getFirstChild(), nullptr);
}

TEST_F(ElementTest, SwitchingInputOffReleasesCaptureAndHover) {
    auto* probe = new Probe(nullptr, 100, 100, 100, 40);
    move(150, 120);
    press(150, 120);
    ASSERT_EQ(probe->getState(), K_UIELEMENT_DOWN);
    messages.clear();
    // Turning interactivity off mid-press takes the capture (onCaptureLost once), drops the state
    // to normal and sends leave before up.
    probe->setInteractive(false);
    EXPECT_EQ(probe->captureLost, 1);
    EXPECT_EQ(probe->getState(), K_UIELEMENT_NORMAL);
    EXPECT_EQ(codes(), (std::vector<int32_t>{K_UIELEMENT_MSG_MOUSELEAVE, K_UIELEMENT_MSG_UP}));
    probe->events.clear();
    move(160, 125);  // the button is still down, but nothing holds the capture
    EXPECT_EQ(probe->events.size(), 1u);  // offered, and refused: it is not interactive
    probe->setInteractive(true);
    move(150, 120);
    // Hovered again but never pressed, so switching input off drops only the hover and
    // onCaptureLost is not called again.
    probe->setInputEnabled(false);
    EXPECT_EQ(probe->getState(), K_UIELEMENT_NORMAL);  // the hover went with the input
    EXPECT_EQ(probe->captureLost, 1);
}

TEST_F(ElementTest, AHitTestAnswerOfZeroMakesTheElementTransparent) {
    auto* lower = new Probe(nullptr, 0, 0, 400, 400);
    auto* upper = new Probe(nullptr, 100, 100, 100, 40);
    float seenX = -1, seenY = -1;
    // The hit-test message arrives at the root's callback with nResult 1 and the point in upper's
    // coordinates; setting nResult to 0 refuses the point.
    answer = [&](KUIMessage* m) {
        if (m->nMessage != K_UIELEMENT_MSG_HITTEST || m->lpElement != upper) return;
        EXPECT_EQ(m->nResult, 1);
        seenX = m->fParam1, seenY = m->fParam2;
        m->nResult = 0;
    };
    // (130, 125) is (30, 25) inside upper at (100, 100).
    press(130, 125);
    EXPECT_TRUE(upper->events.empty());
    EXPECT_FALSE(lower->events.empty());
    EXPECT_EQ(seenX, 30);
    EXPECT_EQ(seenY, 25);
}

TEST_F(ElementTest, StateChangesSendTheirMessagesInOrder) {
    struct Case {
        int32_t from, to;
        std::vector<int32_t> expected;
    };
    // States are given as raw numbers; each case lists the messages in the order they must come.
    const Case cases[] = {
        {1, 2, {K_UIELEMENT_MSG_MOUSEENTER}},
        {2, 1, {K_UIELEMENT_MSG_MOUSELEAVE}},
        {1, 3, {K_UIELEMENT_MSG_DOWN}},
        {0, 3, {K_UIELEMENT_MSG_DOWN}},
        {3, 2, {K_UIELEMENT_MSG_UP}},
        {3, 0, {K_UIELEMENT_MSG_UP}},
        {3, 1, {K_UIELEMENT_MSG_MOUSELEAVE, K_UIELEMENT_MSG_UP}},
        {2, 4, {K_UIELEMENT_MSG_DISABLED}},
        {4, 1, {K_UIELEMENT_MSG_MOUSELEAVE, K_UIELEMENT_MSG_ENABLED}},
        {4, 2, {K_UIELEMENT_MSG_ENABLED}},
        {2, 2, {}},
    };
    auto* e = new KUIElement(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        // A silent setState reaches the starting state without sending anything, so only the
        // second change is recorded.
        e->setSilent(true);
        e->setState(c.from);
        e->setSilent(false);
        messages.clear();
        // Setting the state it already has, as in the last case, sends nothing.
        e->setState(c.to);
        EXPECT_EQ(codes(), c.expected);
    }
}

TEST_F(ElementTest, DisablingAHoveredElementThenEnablingIt) {
    auto* probe = new Probe(nullptr, 100, 100, 100, 40);
    move(150, 120);
    messages.clear();
    // Disabling sends only DISABLED; the leave comes on the way back to normal, before ENABLED.
    probe->setState(K_UIELEMENT_DISABLED);
    probe->setState(K_UIELEMENT_NORMAL);
    EXPECT_EQ(codes(), (std::vector<int32_t>{K_UIELEMENT_MSG_DISABLED, K_UIELEMENT_MSG_MOUSELEAVE,
                                             K_UIELEMENT_MSG_ENABLED}));
}

TEST_F(ElementTest, MessagesGoToTheNearestCallbackUpTheTreeUnlessSilent) {
    // Static so the captureless callback can reach it without a capture; cleared first because it
    // outlives each test.
    static std::vector<int32_t> own;
    own.clear();
    auto* panel = new KUIElement(nullptr);
    auto* inner = new KUIElement(panel);
    auto* leaf = new KUIElement(inner);
    inner->setMessageCallback([](KUIMessage* m) {
        own.push_back(m->nMessage);
        m->nResult = 7;
    });
    // The last argument is the starting result: inner's callback overwrites it with 7 and the
    // message goes no further.
    EXPECT_EQ(leaf->sendMessage(K_UIBUTTON_MSG_CLICKED, 0, 0, 0, 3), 7);
    EXPECT_EQ(own, (std::vector<int32_t>{K_UIBUTTON_MSG_CLICKED}));
    EXPECT_TRUE(messages.empty());  // the root's callback is not reached past the nearer one
    // panel has no callback of its own, so the root's recording callback gets the message, leaves
    // nResult alone and 3 comes back.
    EXPECT_EQ(panel->sendMessage(K_UIBUTTON_MSG_CLICKED, 0, 0, 0, 3), 3);
    EXPECT_EQ(messages.size(), 1u);
    leaf->setSilent(true);
    // A silent element calls no callback and returns its starting value 5 unchanged.
    EXPECT_EQ(leaf->sendMessage(K_UIBUTTON_MSG_CLICKED, 0, 0, 0, 5), 5);
    EXPECT_EQ(own.size(), 1u);
}

TEST_F(ElementTest, KeyboardFocusComesWithAPressAndGoesWithAPressOnEmptySpace) {
    auto* field = new Probe(nullptr, 100, 100, 100, 40);
    field->takesFocus = true;
    auto* other = new Probe(nullptr, 300, 100, 100, 40);
    press(150, 120);
    release(150, 120);
    EXPECT_EQ(KUIElement::getFocusedElement(), field);
    field->events.clear();
    // Both the character and the key go to the focused element, character first.
    typeChar('x');
    keyDown(3);
    ASSERT_EQ(field->events.size(), 2u);
    EXPECT_EQ(field->events[0].nType, K_EVENT_WIDE_CHAR);

    // A press elsewhere asks the new element first, then tells the old one.
    press(350, 120);
    release(350, 120);
    // other is asked first and refuses, since takesFocus is false; field is then told it lost
    // focus, so no element holds it.
    EXPECT_EQ(other->focusCalls, (std::vector<bool>{true}));
    EXPECT_EQ(field->focusCalls, (std::vector<bool>{true, false}));
    EXPECT_EQ(KUIElement::getFocusedElement(), nullptr);

    field->setFocus();
    EXPECT_EQ(KUIElement::getFocusedElement(), field);
    press(600, 600);  // empty space
    EXPECT_EQ(KUIElement::getFocusedElement(), nullptr);
    EXPECT_EQ(field->focusCalls.back(), false);
    root()->setFocus();  // the root refuses it
    EXPECT_EQ(KUIElement::getFocusedElement(), nullptr);
}

TEST_F(ElementTest, ARightButtonPressIsConsumedWithoutPressingAnything) {
    auto* button = new KUIButton(nullptr);
    button->setPosition(100, 100);
    button->setSize(100, 40);
    move(150, 120);
    messages.clear();
    // Button 2 is consumed yet sends no codes and leaves the hover state as it was.
    EXPECT_TRUE(press(150, 120, 2));
    EXPECT_TRUE(release(150, 120, 2));
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(button->getState(), K_UIELEMENT_HOVER);
}

TEST_F(ElementTest, AnimationsAdvanceByFrameTimeAndHoverFollowsWhatMovesUnderThePointer) {
    move(150, 20);  // the pointer rests where the button will arrive
    auto* button = new KUIButton(nullptr);
    button->setSize(100, 40);
    // Moves x from 0 to 100 over 100 ms linearly, so 50 ms gives x 50.
    button->animatePosition(0, 0, 100, 0, 0, 100, K_EASE_LINEAR);
    frame(50);
    EXPECT_FLOAT_EQ(button->getX(), 50);
    // While the button moves, pointer moves do not hover it, even ones that end over it.
    move(60, 20);
    move(150, 20);
    EXPECT_EQ(button->getState(), K_UIELEMENT_NORMAL);  // skipped while it moves
    frame(50);
    EXPECT_FLOAT_EQ(button->getX(), 100);
    // The first finished animation makes the UI resend the pointer every frame.
    EXPECT_EQ(button->getState(), K_UIELEMENT_HOVER);
    // Blend from 1 to 0 over 40 ms: 20 ms gives 0.5, and a further 40 ms runs past the end and
    // stops at 0.
    button->animateBlend(1, 0, 0, 40, K_EASE_LINEAR);
    frame(20);
    EXPECT_FLOAT_EQ(button->getBlend(), 0.5f);
    frame(40);
    EXPECT_FLOAT_EQ(button->getBlend(), 0);
}

TEST_F(ElementTest, ShowingAnElementUnderThePointerHoversIt) {
    auto* probe = new Probe(nullptr, 100, 100, 100, 40);
    probe->setVisible(false);
    move(150, 120);
    EXPECT_EQ(probe->getState(), K_UIELEMENT_NORMAL);
    // Making it visible re-tests the pointer at once, with no further move.
    probe->setVisible(true);
    EXPECT_EQ(probe->getState(), K_UIELEMENT_HOVER);
}

TEST_F(ElementTest, NamesAndClassTags) {
    auto* panel = new KUIElement(nullptr);
    auto* a = new KUIElement(panel);
    auto* b = new KUIElement(a);
    auto* c = new KUIElement(panel);
    b->setName("target");
    c->setName("target");
    EXPECT_EQ(KUIElement::getElementByName("target"), b);  // depth first, in order
    EXPECT_EQ(KUIElement::getElementByName("missing"), nullptr);
    EXPECT_EQ(panel->getFirstChild(), a);
    EXPECT_EQ(a->getNextSibling(), c);
    EXPECT_EQ(c->getNextSibling(), nullptr);

    // Names are cut to 99 characters.
    const std::string longName(150, 'n');
    a->setName(longName.c_str());
    EXPECT_EQ(std::string(a->getName()), longName.substr(0, 99));

    // Nine tags are added but Tag8 is not kept; matching is on the whole tag, so the prefix Tag
    // matches nothing.
    for (int i = 0; i < 9; i++) a->addClassTag(("Tag" + std::to_string(i)).c_str());
    EXPECT_TRUE(a->hasClassTag("Tag7"));
    EXPECT_FALSE(a->hasClassTag("Tag8"));
    EXPECT_FALSE(a->hasClassTag("Tag"));
    KUIButton button(panel);
    EXPECT_TRUE(button.hasClassTag("KUIButton"));
    // fromElement returns the button for a button and null for a plain element.
    EXPECT_EQ(KUIButton::fromElement(&button), &button);
    EXPECT_EQ(KUIButton::fromElement(a), nullptr);
}

TEST_F(ElementTest, ElementsMadeBeforeInitializeWarn) {
    // Undoes the fixture's initialize so the element below is created too early.
    KUIElement::cleanup();
    {
        KUIElement early(nullptr);
        EXPECT_TRUE(testsupport::logHas("UI: element created before KUIElement::initialize() was called, WARNING"));
        EXPECT_FALSE(KUIElement::processEvent(nullptr));
    }
    // Once the early element is gone the toolkit is still uninitialised, so a real press is
    // refused too.
    KEvent e{};
    e.nType = K_EVENT_MOUSE_DOWN;
    EXPECT_FALSE(KUIElement::processEvent(&e));
}

TEST_F(ElementTest, TheSharedFlatPictureFiltersLinearly) {
    // shared is set only by makeShared, the graphic maker installed in SetUp, so a non-null value
    // shows the toolkit made its picture through the maker.
    ASSERT_NE(shared, nullptr);
    EXPECT_TRUE(shared->linearFilter);
}

TEST_F(ElementTest, DrawingFollowsTheTreeWithBlendMultipliedAndOtherLayersLeftOut) {
    RecordingGraphic picture;
    auto* panel = new KUIImage(nullptr);
    panel->setPosition(10, 20);
    panel->setSize(200, 100);
    panel->setBlend(0.5f);
    panel->setGraphic(&picture, 0, 0, 200, 100);
    auto* child = new KUIImage(panel);
    child->setPosition(5, 5);
    child->setSize(20, 20);
    child->setBlend(0.5f);
    child->setGraphic(&picture, 0, 0, 20, 20);
    auto* elsewhere = new KUIImage(panel);
    // A different layer pointer keeps this element out of the layer being drawn.
    int otherLayer = 0;
    elsewhere->setLayer(&otherLayer);
    elsewhere->setSize(20, 20);
    elsewhere->setGraphic(&picture, 0, 0, 20, 20);
    new KUIImage(elsewhere);  // takes its parent's layer, so it is left out too

    drawFrame();
    // Only panel and child draw: 0.5, then 0.5 × 0.5 = 0.25, and the child's origin (5, 5) in the
    // panel at (10, 20) lands on screen at (15, 25).
    ASSERT_EQ(picture.draws.size(), 2u);
    EXPECT_FLOAT_EQ(picture.draws[0].opacity, 0.5f);
    EXPECT_FLOAT_EQ(picture.draws[1].opacity, 0.25f);
    const Point p = toScreen(picture.draws[1].view, 0, 0);
    EXPECT_NEAR(p.x, 15, 1e-4);
    EXPECT_NEAR(p.y, 25, 1e-4);
    // The view goes back to the identity after the UI.
    EXPECT_EQ(currentView(), (Matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
}

}  // namespace
}  // namespace uitest
