#include "platform/dsound/AudioOutput.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <mutex>

#include "platform/dsound/Mixer.h"

namespace platform::dsound {
namespace {

// The ALSA library prints its own errors on stderr, several lines for each device it cannot
// open: on a machine without a sound card every start would print them while SDL looks for
// a device. What matters reaches the game through SDL (no device: the game plays silently and
// its log says so), so the library's own lines are dropped.
extern "C" void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void AudioOutput::quietDriverMessages() { snd_lib_error_set_handler(&dropAlsaMessage); }

bool AudioOutput::initializeAudio() {
    static std::once_flag once;
    static bool ok = false;
    // The reference taken here is kept until exit: drivers are not restarted per device.
    std::call_once(once, [] {
        // Audio brings SDL's events up too: Ctrl+C keeps ending the program.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        quietDriverMessages();
        ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    });
    return ok;
}

std::unique_ptr<AudioOutput> AudioOutput::open(std::shared_ptr<Mixer> mixer, Result& result) {
    result = kErrNoDriver;
    if (!initializeAudio()) return nullptr;
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(kOutputRate);
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(kOutputChannels);
    want.samples = static_cast<Uint16>(kOutputBlockFrames);
    want.callback = &AudioOutput::callback;
    want.userdata = mixer.get();
    // No changes allowed: SDL converts to whatever the hardware runs at.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) return nullptr;
    std::unique_ptr<AudioOutput> output(new AudioOutput(device, std::move(mixer)));
    SDL_PauseAudioDevice(device, 0);
    result = kOk;
    return output;
}

AudioOutput::AudioOutput(uint32_t device, std::shared_ptr<Mixer> mixer)
    : device_(device), mixer_(std::move(mixer)) {}

AudioOutput::~AudioOutput() {
    // Waits for a running callback; never called with the mixer's lock held.
    SDL_CloseAudioDevice(device_);
}

void AudioOutput::callback(void* userData, uint8_t* stream, int length) {
    auto* mixer = static_cast<Mixer*>(userData);
    const uint32_t frames = static_cast<uint32_t>(length) / (kOutputChannels * sizeof(int16_t));
    mixer->mix(reinterpret_cast<int16_t*>(stream), frames);
}

}  // namespace platform::dsound
