/*
 * Support for list-driven tools: reading list files into numbered word lists, formatting per-line
 * errors, checking output names and running indexed jobs on a small thread pool. readListFile
 * skips blank and comment lines but keeps each kept line's real line number, so lineError can
 * point back into the file.
 */
#include "tools/support/ListFile.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>

namespace toolsupport {

namespace {

// Blanks are space, tab and CR. A quoted word runs to the next quote with no escapes, so `"a b"c`
// gives "a b" and "c", and `""` gives an empty word.
bool splitWords(const std::string& text, std::vector<std::string>& words) {
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t' || text[i] == '\r') {
            ++i;
            continue;
        }
        std::string word;
        if (text[i] == '"') {
            size_t end = text.find('"', i + 1);
            if (end == std::string::npos) return false;
            word = text.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') word += text[i++];
        }
        words.push_back(word);
    }
    return true;
}

}  // namespace

bool readListFile(const std::string& path, std::vector<ListLine>& lines, std::string& error) {
    std::ifstream in(path);
    if (!in) return error = path + ": cannot read the list", false;
    std::string text;
    // The number counts every line, including the skipped ones.
    for (int number = 1; std::getline(in, text); ++number) {
        size_t first = text.find_first_not_of(" \t\r");
        if (first == std::string::npos || text[first] == '#') continue;
        ListLine line;
        line.number = number;
        if (!splitWords(text, line.words))
            return error = path + ":" + std::to_string(number) + ": a quote is not closed", false;
        lines.push_back(std::move(line));
    }
    // bad() separates a read error from the normal end of the file.
    if (in.bad()) return error = path + ": cannot read the list", false;
    return true;
}

std::string lineError(const std::string& path, const ListLine& line, const std::string& message) {
    return path + ":" + std::to_string(line.number) + ": " + message;
}

// For example, "videos/dream.ogv" passes, while "/a", "a/", "a//b", "./a", "../a" and "a b" fail.
bool isSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    if (!std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 127 && c != '\\'; })) return false;
    size_t start = 0;
    // After the last part, start becomes size + 1, which ends the loop.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

bool runParallel(size_t count, unsigned threads, const std::function<bool(size_t)>& job) {
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    // Workers claim indices from the shared atomic counter, and a failing job does not stop the
    // others.
    auto worker = [&] {
        for (size_t i = next++; i < count; i = next++)
            if (!job(i)) ok = false;
    };
    std::vector<std::thread> pool;
    // The calling thread also works, so only n - 1 threads are started; with count 0, n is 1 and
    // the worker returns at once.
    const unsigned n = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(count)));
    for (unsigned t = 1; t < n; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
    return ok;
}

// hardware_concurrency can report 0; the clamp turns that into 1.
unsigned defaultThreads() { return std::clamp(std::thread::hardware_concurrency(), 1u, 4u); }

}  // namespace toolsupport
