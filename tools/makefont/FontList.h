#pragma once
// The inputs of makefont: character sets, sizes and the list of fonts to bake.
#include <cstdint>
#include <string>
#include <vector>

namespace makefont {

struct FontJob {
    std::string fontPath;
    int size = 0;
    std::string outputBase;  // without extension
};

// Latin-1 (20-7E, A0-FF) and the punctuation, letters and signs of Windows-1252.
std::vector<uint32_t> defaultCharacters();
// "20-7E,A0-FF,20AC": hexadecimal code points and inclusive ranges, in ascending order,
// duplicates dropped. False with a message for malformed text or code points above 10FFFF.
bool parseCodeRanges(const std::string& text, std::vector<uint32_t>& codes, std::string& error);
// A pixel size from 1 to 512.
bool parseSize(const std::string& text, int& size);
// Reads a list file (see main.cpp) into jobs with full paths.
bool readFontList(const std::string& listPath, const std::string& fontFolder,
                  const std::string& outFolder, std::vector<FontJob>& jobs, std::string& error);

}  // namespace makefont
