#pragma once
// Message boxes and alerts of the engine go through this hook. The window stand-in
// installs real SDL boxes; without a handler (headless runs, tests) the request is
// answered at once with its default button.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace platform::dialogs {

struct Request {
    std::string caption;
    std::string text;                  // UTF-8
    std::vector<std::string> buttons;  // labels, left to right; at least one
    int defaultButton = 0;             // index answered by Enter and by a headless run
    int closeButton = 0;               // index answered by the close box
    bool warning = true;               // warning icon
};

// Shows the box and gives the index of the button pressed.
using Handler = std::function<int(const Request&)>;

void setHandler(Handler handler);
bool hasHandler();
int show(const Request& request);

// SDL's boxes size themselves to their longest line: the box text is broken into lines of
// at most this many characters so that a box stays well inside a 1024-pixel-wide screen.
constexpr size_t kBoxColumns = 64;

// The text with its lines broken at spaces to at most nColumns characters (UTF-8 sequences
// count as one). A word longer than a line (a path) is broken after a '/', else anywhere.
// Line breaks already in the text are kept.
std::string wrapBoxText(const std::string& text, size_t nColumns = kBoxColumns);

// The warning beep; silent unless a handler is installed.
void setBeepHandler(std::function<void()> handler);
void beep();

}  // namespace platform::dialogs
