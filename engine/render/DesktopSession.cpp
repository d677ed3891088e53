/*
 * Thin forwarders from desktopsession to the platform window layer. Only hasDisplay adds anything:
 * a reason for the failure even when the platform reports none.
 */
#include "engine/render/DesktopSession.h"

#include "platform/window/Display.h"
#include "platform/window/QuitSignals.h"
#include "platform/window/Window.h"

namespace pw = platform::window;

namespace desktopsession {

bool hasDisplay(std::string& reason) {
    if (pw::hasRealDisplay()) return true;
    reason = pw::lastError();
    // An empty platform error still leaves the caller a reason to show.
    if (reason.empty()) reason = "no display server answered";
    return false;
}

bool closeOnQuitSignals() { return pw::closeWindowsOnQuitSignals(); }

bool displayLost() { return pw::isDisplayLost(); }

bool quitSignalReceived() { return pw::quitSignalReceived(); }

bool endAsked() { return pw::endAsked(); }

void saveAtAbruptEnd(void (*save)()) { pw::setSaveAtAbruptEnd(save); }

}  // namespace desktopsession
