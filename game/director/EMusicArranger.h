#pragma once
#include <string>

class KEasedValue;
class KSound;

// Plays the music on two channels: a new piece fades the playing one out over 1000 ms and
// starts when the fade has ended (or at once on the other channel when asked to). One
// object, owned by the scene director; main thread. The program entry and the options
// window set _nVolume and apply it to each channel that has a stream and is playing.
class EMusicArranger {
public:
    enum State { kIdle = 0, kPlaying = 1, kFading = 2 };
    static constexpr double kFadeMs = 1000.0;

    struct Channel {
        KSound* _lpStream = nullptr;   // from the music bank; null until the channel first plays
        KEasedValue* _lpFade = nullptr;
        int _nState = kIdle;
    };

    int _nVolume = 100;      // 0..100: a playing channel's volume, the start of every fade
    Channel _channel[2];
    std::string _szPending;  // started when the fade-out ends; empty when none

    EMusicArranger();
    ~EMusicArranger();
    EMusicArranger(const EMusicArranger&) = delete;
    EMusicArranger& operator=(const EMusicArranger&) = delete;

    void Play(const char* szMusicName, bool bNow);
    void Stop(bool bImmediate);
    // Advances the fades by fElapsed milliseconds; once a frame.
    void Update(float fElapsed);

private:
    void FadeOut(Channel& channel, double fDuration);
    void StartOn(Channel& channel, const char* szMusicName);
};
