#pragma once
#include <cstdio>
#include <string>

// The names the director keeps of its scenes: the current scene, the scene a pending change
// leads to, the scene before it, the additional name the scene is built with (the way it is
// entered by) and the id the factory is building (quoted by the emitter bank). The scene
// names are cut to kNameSize - 1 characters.
class ESceneDirectorNames {
public:
    static constexpr int kNameSize = 256;

    const char* current() const { return _szCurrent; }
    // The scene a change leads to; the current one after the first scene; "" once a change
    // is made.
    const char* next() const { return _szNext; }
    // The scene left by the last change; "" before any change.
    const char* previous() const { return _szPrevious; }
    const char* additional() const { return _szAdditional; }
    const std::string& parsed() const { return _szParsed; }

    // The first scene of the run: it is the current and the next scene.
    void StartAt(const char* szScene, const char* szAdditional) {
        copy(_szCurrent, szScene);
        copy(_szNext, szScene);
        copy(_szAdditional, szAdditional);
    }
    // A change to that scene begins: the current scene becomes the previous one.
    void BeginChange(const char* szNext, const char* szAdditional) {
        copy(_szPrevious, _szCurrent);
        copy(_szNext, szNext);
        copy(_szAdditional, szAdditional);
    }
    // The pending change is made: the next scene becomes the current one.
    void FinishChange() {
        copy(_szCurrent, _szNext);
        _szNext[0] = 0;
    }
    void SetParsed(const std::string& szId) { _szParsed = szId; }
    // The current scene's arrival has been played: it is entered again as an ordinary entry.
    void ForgetAdditional() { _szAdditional[0] = 0; }

private:
    static void copy(char (&szDest)[kNameSize], const char* szSource) {
        std::snprintf(szDest, sizeof szDest, "%s", szSource ? szSource : "");
    }

    char _szCurrent[kNameSize] = {};
    char _szNext[kNameSize] = {};
    char _szPrevious[kNameSize] = {};
    char _szAdditional[kNameSize] = {};
    std::string _szParsed;
};
