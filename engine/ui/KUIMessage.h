#pragma once
#include <cstdint>

class KUIElement;

// The record a UI element hands to its owner's message callback. nResult is preset by the
// sender and read back after the call, so a callback can answer (hit tests, typed characters).
struct KUIMessage {
    int32_t nMessage;
    KUIElement* lpElement;  // the sender
    float fParam1;
    float fParam2;
    int32_t nParam;
    int32_t nResult;
};

using KUIMessageCallback = void (*)(KUIMessage* lpMessage);

// A message code: the three letters of its family in the upper three bytes, the number in the
// lowest one.
constexpr int32_t KUIMessageCode(char a, char b, char c, int32_t nNumber) {
    return static_cast<int32_t>((static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(b) << 16) |
                                (static_cast<uint32_t>(c) << 8) | static_cast<uint32_t>(nNumber));
}

// Every element ("kel"). Without parameters unless noted.
constexpr int32_t K_UIELEMENT_MSG_MOUSEENTER = KUIMessageCode('k', 'e', 'l', 1);
constexpr int32_t K_UIELEMENT_MSG_MOUSELEAVE = KUIMessageCode('k', 'e', 'l', 2);
constexpr int32_t K_UIELEMENT_MSG_DOWN = KUIMessageCode('k', 'e', 'l', 3);
constexpr int32_t K_UIELEMENT_MSG_UP = KUIMessageCode('k', 'e', 'l', 4);
constexpr int32_t K_UIELEMENT_MSG_DISABLED = KUIMessageCode('k', 'e', 'l', 5);
constexpr int32_t K_UIELEMENT_MSG_ENABLED = KUIMessageCode('k', 'e', 'l', 6);
// fParam1, fParam2: the point in element coordinates; nResult preset 1, 0 lets the point through.
constexpr int32_t K_UIELEMENT_MSG_HITTEST = KUIMessageCode('k', 'e', 'l', 7);

// Buttons ("kbt").
constexpr int32_t K_UIBUTTON_MSG_CLICKED = KUIMessageCode('k', 'b', 't', 1);
constexpr int32_t K_UIBUTTON_MSG_DOUBLECLICKED = KUIMessageCode('k', 'b', 't', 2);
constexpr int32_t K_UIBUTTON_MSG_DOWN = KUIMessageCode('k', 'b', 't', 3);

// Edit fields ("kef"). CHAR: nParam and nResult hold the typed character; the callback may
// replace nResult, and 0 drops the character.
constexpr int32_t K_UIEDITFIELD_MSG_CHAR = KUIMessageCode('k', 'e', 'f', 1);
constexpr int32_t K_UIEDITFIELD_MSG_CHANGED = KUIMessageCode('k', 'e', 'f', 2);
constexpr int32_t K_UIEDITFIELD_MSG_VALIDATED = KUIMessageCode('k', 'e', 'f', 3);

// Sliders ("ksl") and selectors ("kse").
constexpr int32_t K_UISLIDER_MSG_CHANGED = KUIMessageCode('k', 's', 'l', 1);
constexpr int32_t K_UISLIDER_MSG_DOWN = KUIMessageCode('k', 's', 'l', 2);
constexpr int32_t K_UISELECTOR_MSG_CHANGED = KUIMessageCode('k', 's', 'e', 1);

static_assert(K_UIELEMENT_MSG_MOUSEENTER == 1801808897);
static_assert(K_UIBUTTON_MSG_CLICKED == 1801614337);
static_assert(K_UIEDITFIELD_MSG_CHAR == 1801807361);
static_assert(K_UISLIDER_MSG_CHANGED == 1802726401);
static_assert(K_UISELECTOR_MSG_CHANGED == 1802724609);
