// The audio library under SDL keeps its own messages off the program's stderr: on a machine
// without a sound card it would print several lines at every start.
#include <gtest/gtest.h>

#include <alsa/asoundlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/dsound/AudioOutput.h"

namespace driver_messages_test {
namespace {

// What the call printed on stderr.
template <typename Call>
std::string stderrOf(Call call) {
    fflush(stderr);
    FILE* lpCapture = tmpfile();
    if (!lpCapture) return "(no capture)";
    const int nSaved = dup(fileno(stderr));
    dup2(fileno(lpCapture), fileno(stderr));
    call();
    fflush(stderr);
    dup2(nSaved, fileno(stderr));
    close(nSaved);
    std::string text;
    rewind(lpCapture);
    for (int c; (c = fgetc(lpCapture)) != EOF;) text += static_cast<char>(c);
    fclose(lpCapture);
    return text;
}

TEST(DriverMessages, ADeviceTheLibraryCannotOpenPrintsNothing) {
    platform::dsound::AudioOutput::initializeAudio();
    snd_pcm_t* lpPcm = nullptr;
    int nResult = 0;
    const std::string printed = stderrOf([&] {
        nResult = snd_pcm_open(&lpPcm, "hh_no_such_device", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    });
    EXPECT_LT(nResult, 0);  // the failure still reaches the caller
    EXPECT_EQ(printed, "");
    if (lpPcm) snd_pcm_close(lpPcm);
}

}  // namespace
}  // namespace driver_messages_test
