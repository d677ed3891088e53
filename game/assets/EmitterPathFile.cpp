#include "game/assets/EmitterPathFile.h"

#include "game/assets/EmitterTextFile.h"

namespace {

// Tokens as numbers, where a token that is no number repeats the number before it.
class NumberStream {
public:
    explicit NumberStream(std::string_view text) : _file(text) {}
    // False at the end of the text (no token left); fValue is then unchanged.
    bool Next(float& fValue) {
        std::string_view token = _file.GetToken();
        if (token.empty()) return false;
        EmitterTextFile::ScanNumber(token, _fLast);
        fValue = _fLast;
        return true;
    }

private:
    EmitterTextFile _file;
    float _fLast = 0;
};

}  // namespace

void EmitterPathFile::Parse(std::string_view text) {
    lstPoints.clear();
    lstTimings.clear();
    fStartDelay = 0;
    bEndMarkMissing = false;
    bPointsCut = false;
    NumberStream numbers(text);

    float x = 0, y = 0;
    for (;;) {
        if (!numbers.Next(x) || (x != -1 && !numbers.Next(y))) {
            bEndMarkMissing = true;
            return;  // no delay and no timetable follow
        }
        if (x == -1) break;
        if (lstPoints.size() < kMaxPoints)
            lstPoints.push_back({x, y});
        else
            bPointsCut = true;
    }

    float fLabel = 0, fUnused = 0;
    numbers.Next(fLabel);
    numbers.Next(fStartDelay);
    numbers.Next(fLabel);
    numbers.Next(fUnused);

    float fTime = 0, fFraction = 0;
    while (numbers.Next(fTime) && numbers.Next(fFraction)) lstTimings.push_back({fTime, fFraction});
}
