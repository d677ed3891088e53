#pragma once
// The list files of the demo data (pictures, sounds, videos): one item a line, words
// separated by blanks, a word in double quotes may hold blanks; a line whose first
// non-blank character is "#" is a comment, and blank lines are skipped.
#include <functional>
#include <string>
#include <vector>

namespace toolsupport {

struct ListLine {
    int number = 0;
    std::vector<std::string> words;
};

// False with "FILE: message" when the file cannot be read or a quote is left open.
bool readListFile(const std::string& path, std::vector<ListLine>& lines, std::string& error);

// "FILE:LINE: message".
std::string lineError(const std::string& path, const ListLine& line, const std::string& message);

// A name that stays inside the output folder: relative, "/" separators, no empty, "." or
// ".." parts, printable ASCII without blanks or backslashes.
bool isSafeName(const std::string& name);

// Runs job(0) .. job(count - 1) on up to `threads` threads; the result is false when any
// job gave false (every job still runs, so that all errors are reported).
bool runParallel(size_t count, unsigned threads, const std::function<bool(size_t)>& job);

// The number of threads a list tool uses by default: the cores, at most four.
unsigned defaultThreads();

}  // namespace toolsupport
