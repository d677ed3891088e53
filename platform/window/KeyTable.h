#pragma once
// Internal: what a physical key (USB keyboard usage, as SDL scancodes number them) is
// as a virtual key and a keyboard scan code.
namespace platform::window {

struct KeyInfo {
    int virtualKey = 0;  // 0: a key the engine has no code for
    int sidedKey = 0;    // left or right code of shift, control and alt; else 0
    int scanCode = 0;    // PC keyboard scan code (set 1 make code)
    bool extended = false;
};

KeyInfo keyInfo(int usage);

}  // namespace platform::window
