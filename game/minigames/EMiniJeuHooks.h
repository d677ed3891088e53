#pragma once
#include <functional>
#include <string>

class KGraphic;
class KSound;

// What a mini-game and its host ask of the game around them. An empty member stands for the
// game's own: the sound bank, the picture bank, the director the host was made with and its
// sequencer. Each game keeps the ones it is made with (its constructor, the factory's Build);
// tests give their own to the games they make to record what a game asks for.
struct EMiniJeuHooks {
    std::function<void(const char*)> playSound;
    std::function<void(KSound*)> playEndSound;
    std::function<void()> stopMusic;
    std::function<void(const char*)> showMessage;
    // A game's picture by name and extension from "pictures/", or null.
    std::function<KGraphic*(const char*, const char*)> getPicture;
    // The host's: asks the director to close it; queues the help button's tutorial box.
    std::function<void()> closeHost;
    std::function<void(const char*)> showTutorial;
    // Told of each result a closed host gave the director (the game's name, won).
    std::function<void(const std::string&, bool)> resultGiven;
};
