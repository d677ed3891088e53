/*
 * Speaks one line by running espeak-ng as a child process. The text goes to the child on its
 * standard input, and the WAV file it writes to a temporary path is read back. speak makes the
 * temporary name and a pipe, spawns the speaker, writes the text converted from Latin-1 to UTF-8,
 * closes the pipe and waits. It then reads and deletes the file and passes the bytes to readWav,
 * which walks the RIFF chunks for 16-bit mono PCM.
 */
#include "tools/makesound/Voice.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

extern char** environ;

namespace makesound {

namespace {

// Each byte of 0x80 or more becomes two bytes: 0xE9 becomes 0xC3 0xA9.
std::string latin1ToUtf8(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Little-endian; the caller must keep at + 3 inside the string.
uint32_t le32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}

// The 16-bit mono PCM of a WAV file.
bool readWav(const std::string& bytes, Speech& speech) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return false;
    bool format = false;
    // Every chunk has an 8-byte header of id and size.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const size_t size = le32(bytes, at + 4);
        const size_t body = at + 8;
        // channels sits at offset 2, the rate at 4 and the bits per sample at 14; the data chunk
        // is accepted only after such a format.
        if (id == "fmt " && body + 16 <= bytes.size()) {
            const int channels = uint8_t(bytes[body + 2]) | uint8_t(bytes[body + 3]) << 8;
            const int bits = uint8_t(bytes[body + 14]) | uint8_t(bytes[body + 15]) << 8;
            speech.rate = static_cast<int>(le32(bytes, body + 4));
            format = channels == 1 && bits == 16 && speech.rate > 0;
        } else if (id == "data" && format) {
            // A streamed file may claim more than it holds.
            const size_t count = std::min(size, bytes.size() - body) / 2;
            speech.samples.resize(count);
            std::memcpy(speech.samples.data(), bytes.data() + body, count * 2);
            return count > 0;
        }
        // Odd-sized chunks carry one pad byte: a size of 7 moves the next chunk to body + 8.
        at = body + size + (size & 1);
    }
    return false;
}

}  // namespace

bool speak(const std::string& text, Speech& speech, bool& missing, std::string& error) {
    missing = false;
    // Only the unique name is needed, as espeak-ng's output path, so the descriptor is closed at
    // once.
    char wav[] = "/tmp/makesound-voice-XXXXXX";
    int wavFd = mkstemp(wav);
    if (wavFd < 0) return error = std::string("cannot make a temporary file: ") + strerror(errno), false;
    close(wavFd);
    int pipeFds[2];
    // Close-on-exec: voices are spoken by several threads at once, and a write end inherited
    // by another thread's espeak-ng would keep this one's input open, so it would never end.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        unlink(wav);
        return error = "cannot make a pipe", false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child reads the pipe as its standard input, drops the write end and sends its standard
    // output to /dev/null.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string out = wav;
    // The text is converted to UTF-8 below to match -b 1.
    std::vector<std::string> args{"espeak-ng", "-v", "en", "-s", "150", "-b", "1", "-w", out, "--stdin"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "espeak-ng", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // After the spawn only the child holds the read end.
    close(pipeFds[0]);
    if (spawned != 0) {
        close(pipeFds[1]);
        unlink(wav);
        // ENOENT means espeak-ng was not found, so the caller falls back instead of failing.
        missing = spawned == ENOENT;
        return error = std::string("cannot run espeak-ng: ") + strerror(spawned), false;
    }
    const std::string utf8 = latin1ToUtf8(text) + "\n";
    // A short write counts as a failure.
    bool written = write(pipeFds[1], utf8.data(), utf8.size()) == static_cast<ssize_t>(utf8.size());
    // Closing the write end gives espeak-ng the end of its input, so it can finish.
    close(pipeFds[1]);
    int status = 0;
    // Retries when a signal interrupts the wait.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The file is read before the status is checked, so it is unlinked on every path.
    std::ifstream in(wav, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    unlink(wav);
    if (!written || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return error = "espeak-ng failed", false;
    if (!readWav(bytes, speech)) return error = "espeak-ng gave no usable sound", false;
    return true;
}

}  // namespace makesound
