#include "platform/window/MessageBoxes.h"

#include <SDL.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <string>
#include <vector>

#include "platform/system/Dialogs.h"
#include "platform/window/Display.h"
#include "platform/window/Utf8.h"

namespace platform::window {
namespace {

std::atomic<int> g_boxScopes{0};
std::atomic<pid_t> g_boxOwner{0};

// Runs in every child forked while a box is shown (only calls a signal handler may make).
void onForkedChild() {
    if (g_boxScopes.load() == 0) return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int nSignal : {SIGTERM, SIGINT, SIGHUP}) sigaction(nSignal, &action, nullptr);
    sigset_t none;
    sigemptyset(&none);
    pthread_sigmask(SIG_SETMASK, &none, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The program may have ended before the line above took effect.
    if (getppid() != g_boxOwner.load()) _exit(1);
}

void registerForkHandler() {
    static const bool bRegistered = pthread_atfork(nullptr, nullptr, onForkedChild) == 0;
    (void)bRegistered;
}

std::string utf8Text(const std::string& text) {
    return utf8::isValid(text) ? text : utf8::fromLatin1(text);
}

int showSdlBox(const dialogs::Request& request) {
    std::string caption = utf8Text(request.caption);
    std::string text = dialogs::wrapBoxText(utf8Text(request.text));
    std::vector<std::string> labels;
    for (const std::string& label : request.buttons) labels.push_back(utf8Text(label));
    if (labels.empty()) labels.push_back("OK");

    std::vector<SDL_MessageBoxButtonData> buttons;
    for (size_t i = 0; i < labels.size(); ++i) {
        uint32_t flags = 0;
        if (static_cast<int>(i) == request.defaultButton) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (static_cast<int>(i) == request.closeButton) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        buttons.push_back({flags, static_cast<int>(i), labels[i].c_str()});
    }
    SDL_MessageBoxData box{};
    box.flags = (request.warning ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION) |
                SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.title = caption.c_str();
    box.message = text.c_str();
    box.numbuttons = static_cast<int>(buttons.size());
    box.buttons = buttons.data();
    int pressed = -1;
    BoxProcessScope scope;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) return request.defaultButton;
    return pressed < 0 ? request.closeButton : pressed;  // closed by its close box
}

}  // namespace

BoxProcessScope::BoxProcessScope() {
    registerForkHandler();
    g_boxOwner.store(getpid());
    ++g_boxScopes;
}

BoxProcessScope::~BoxProcessScope() { --g_boxScopes; }

bool installMessageBoxes() {
    if (!hasRealDisplay()) return false;
    dialogs::setHandler(showSdlBox);
    return true;
}

}  // namespace platform::window
