#pragma once
// The engine's message boxes and alerts as SDL message boxes.
namespace platform::window {

// Installs SDL message boxes as the dialog handler (platform/system/Dialogs.h) when
// SDL's video runs on a real display; headless runs keep the default answer. True when
// installed. Starting SDL's video installs them too, unless a handler is already set.
bool installMessageBoxes();

}  // namespace platform::window
