/*
 * Routes message boxes and beeps to replaceable handlers, and word-wraps box text. Handlers are
 * copied under the mutex and called after it is released, so a handler can replace itself without
 * a deadlock. Wrapping counts UTF-8 characters, not bytes. It splits the text into paragraphs at
 * newlines and words at spaces, and breaks words that are too long, preferring a cut after a '/'.
 */
#include "platform/system/Dialogs.h"

#include <mutex>
#include <vector>

namespace platform::dialogs {
namespace {
std::mutex g_mutex;
Handler g_handler;
std::function<void()> g_beep;
}  // namespace

void setHandler(Handler handler) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_handler = std::move(handler);
}

bool hasHandler() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return static_cast<bool>(g_handler);
}

int show(const Request& request) {
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        handler = g_handler;
    }
    // With no handler, the request's default button is returned without showing anything.
    if (!handler) return request.defaultButton;
    return handler(request);
}

void setBeepHandler(std::function<void()> handler) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_beep = std::move(handler);
}

void beep() {
    std::function<void()> handler;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        handler = g_beep;
    }
    if (handler) handler();
}

}  // namespace platform::dialogs

namespace platform::dialogs {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx, so counting every other byte counts characters.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t columns(const std::string& s) {
    size_t n = 0;
    for (char c : s)
        if (!isContinuation(c)) ++n;
    return n;
}

// The byte offset after the first nColumns characters of s.
size_t offsetOfColumn(const std::string& s, size_t nColumns) {
    size_t i = 0, n = 0;
    while (i < s.size()) {
        if (!isContinuation(s[i])) {
            // For "héllo" and 2 columns this stops at byte 3, the 'l' after the two-byte 'é'.
            if (n == nColumns) break;
            ++n;
        }
        ++i;
    }
    return i;
}

// Breaks one word that is wider than a line into pieces of at most nColumns characters,
// after the last '/' that fits, else at the line's end.
std::vector<std::string> breakWord(std::string word, size_t nColumns) {
    std::vector<std::string> pieces;
    while (columns(word) > nColumns) {
        size_t cut = offsetOfColumn(word, nColumns);
        // The search starts at cut-1 so that a slash which is the last character that fits is
        // used. slash > 0 avoids an empty piece. For "abc/defghij" at 6 columns the pieces are
        // "abc/", "defghi" and "j".
        const size_t slash = word.rfind('/', cut - 1);
        if (slash != std::string::npos && slash > 0) cut = slash + 1;
        pieces.push_back(word.substr(0, cut));
        word.erase(0, cut);
    }
    pieces.push_back(word);
    return pieces;
}

void wrapParagraph(const std::string& paragraph, size_t nColumns, std::string& out) {
    std::string line;
    size_t start = 0;
    // The <= lets the last word, which has no space after it, still be read. An empty paragraph
    // adds nothing to the output.
    while (start <= paragraph.size()) {
        size_t end = paragraph.find(' ', start);
        if (end == std::string::npos) end = paragraph.size();
        const std::string word = paragraph.substr(start, end - start);
        start = end + 1;
        // Runs of spaces give empty words, which are skipped, so they collapse into one gap.
        if (word.empty()) continue;
        bool bFirstPiece = true;
        for (const std::string& piece : breakWord(word, nColumns)) {
            // A piece of a broken word follows its previous piece without a space.
            const size_t nGap = line.empty() || !bFirstPiece ? 0 : 1;
            // A piece that does not fit starts a new line, and the gap before it is dropped.
            if (!line.empty() && columns(line) + nGap + columns(piece) > nColumns) {
                out += line;
                out += '\n';
                line.clear();
            } else if (nGap) {
                line += ' ';
            }
            line += piece;
            bFirstPiece = false;
        }
    }
    out += line;
}

}  // namespace

std::string wrapBoxText(const std::string& text, size_t nColumns) {
    // Zero columns means no wrapping: the text comes back unchanged.
    if (nColumns == 0) return text;
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        wrapParagraph(text.substr(start, end == std::string::npos ? std::string::npos : end - start), nColumns, out);
        if (end == std::string::npos) break;
        // Every newline of the input is kept, because each paragraph is wrapped on its own.
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace platform::dialogs
