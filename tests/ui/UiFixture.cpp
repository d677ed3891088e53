/*
 * Sets up and drives the UI toolkit for each test. SetUp installs the test clock, the pointer
 * reader and the graphic maker before initialize, then hooks the root's message callback; TearDown
 * undoes them. Each input helper builds one KEvent, updates the pointer state kept for
 * readPointer, and returns whether processEvent consumed the event. Messages reaching the root are
 * kept in messages, which codes, codesFrom and count read.
 */
#include "tests/ui/UiFixture.h"

#include "tests/support/TestSupport.h"

namespace uitest {

// Static so the plain-function callbacks can reach them; SetUp resets them for each test.
RecordingGraphic* UiTest::shared = nullptr;
KUIPointerState UiTest::pointer;
std::vector<Msg> UiTest::messages;
std::function<void(KUIMessage*)> UiTest::answer;

KGraphic* UiTest::makeShared() {
    shared = new RecordingGraphic;
    return shared;
}

// answer runs first so it can change nResult before the toolkit reads it; hit-test messages reach
// it but are not recorded.
void UiTest::record(KUIMessage* lpMessage) {
    if (answer) answer(lpMessage);
    if (lpMessage->nMessage != K_UIELEMENT_MSG_HITTEST)
        messages.push_back({lpMessage->nMessage, lpMessage->lpElement, lpMessage->nParam});
}

void UiTest::SetUp() {
    // The clock is installed before the first tick, which sets the base for frame times.
    clock.install();
    window.tick();
    messages.clear();
    answer = nullptr;
    pointer = KUIPointerState{};
    KUIElement::setPointerReader(&UiTest::readPointer);
    KUIElement::setGraphicMaker(&UiTest::makeShared);
    KUIElement::initialize(&window);
    root()->setMessageCallback(&UiTest::record);
    testsupport::clearLog();
}

void UiTest::TearDown() {
    // cleanup runs while the maker and reader are still installed.
    KUIElement::cleanup();
    KUIElement::setGraphicMaker(nullptr);
    KUIElement::setPointerReader(nullptr);
    shared = nullptr;
    answer = nullptr;
}

bool UiTest::offer(KEvent event) { return KUIElement::processEvent(&event); }

void UiTest::setPointer(int x, int y, bool bLeftDown) {
    // Coordinates are cut to 16 bits.
    pointer.nX = static_cast<int16_t>(x);
    pointer.nY = static_cast<int16_t>(y);
    pointer.bLeftDown = bLeftDown;
}

bool UiTest::move(int x, int y) {
    KEvent e{};
    e.nType = K_EVENT_MOUSE_MOVE;
    e.nMouseX = x, e.nMouseY = y;
    setPointer(x, y, pointer.bLeftDown);
    return offer(e);
}

bool UiTest::press(int x, int y, int button) {
    KEvent e{};
    e.nType = K_EVENT_MOUSE_DOWN;
    e.nMouseX = x, e.nMouseY = y, e.nButton = button;
    // The left button stays down if it already was; only button 1 sets it.
    setPointer(x, y, pointer.bLeftDown || button == 1);
    return offer(e);
}

bool UiTest::release(int x, int y, int button) {
    KEvent e{};
    e.nType = K_EVENT_MOUSE_UP;
    e.nMouseX = x, e.nMouseY = y, e.nButton = button;
    // Only releasing button 1 clears it.
    setPointer(x, y, pointer.bLeftDown && button != 1);
    return offer(e);
}

bool UiTest::doubleClick(int x, int y) {
    KEvent e{};
    e.nType = K_EVENT_DOUBLE_CLICK;
    e.nMouseX = x, e.nMouseY = y, e.nButton = 1;
    setPointer(x, y, true);
    return offer(e);
}

bool UiTest::touch(int phase, int x, int y) {
    KEvent e{};
    e.nType = K_EVENT_TOUCH;
    e.nTouchState = phase;
    e.nTouchX = x, e.nTouchY = y;
    // Phase 2 is the only phase that reports the pointer up.
    setPointer(x, y, phase != 2);
    return offer(e);
}

bool UiTest::typeChar(uint32_t code) {
    KEvent e{};
    e.nType = K_EVENT_WIDE_CHAR;
    e.nCharCode = code;
    e.nKeyCode = 100;
    return offer(e);
}

bool UiTest::keyDown(int keyCode) {
    KEvent e{};
    e.nType = K_EVENT_KEY_DOWN;
    e.nKeyCode = keyCode;
    return offer(e);
}

// Clock, then tick, then update, so updateAll sees a frame time equal to ms.
void UiTest::frame(double ms) {
    clock.advanceMs(ms);
    window.tick();
    KUIElement::updateAll();
}

void UiTest::drawFrame() {
    // Only the shared picture's draws are cleared; pictures a test owns keep theirs.
    if (shared) shared->draws.clear();
    KUIElement::drawAll(nullptr);
}

std::vector<int32_t> UiTest::codes() const {
    std::vector<int32_t> out;
    for (const Msg& m : messages) out.push_back(m.code);
    return out;
}

std::vector<int32_t> UiTest::codesFrom(const KUIElement* lpElement) const {
    std::vector<int32_t> out;
    for (const Msg& m : messages)
        if (m.element == lpElement) out.push_back(m.code);
    return out;
}

int UiTest::count(int32_t code) const {
    int n = 0;
    for (const Msg& m : messages) n += m.code == code;
    return n;
}

}  // namespace uitest
