/*
 * Encodes interleaved int16 PCM as Ogg Vorbis bytes in memory. Encoder owns the libvorbis and
 * libogg state. start sets up VBR and writes the three header packets onto pages of their own.
 * write turns each chunk into per-channel float planes, and drain moves finished blocks through
 * analysis and bitrate management into pages. A write of zero frames marks the end of the stream,
 * after which drain flushes the last partial page. encodeOggVorbis feeds 4096-frame chunks and
 * always ends with that empty write.
 */
#include "tools/support/OggVorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace makesound {
namespace {

void appendPage(const ogg_page& page, std::vector<uint8_t>& out) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Holds the encoder's state records and clears them in reverse order.
class Encoder {
public:
    Encoder() { vorbis_info_init(&info_); }
    ~Encoder() {
        // The ready flags make the destructor clear only the records that start managed to set up,
        // in reverse order of setup.
        if (streamReady_) ogg_stream_clear(&stream_);
        if (blockReady_) vorbis_block_clear(&block_);
        if (dspReady_) vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }

    bool start(const EncodeOptions& o, std::vector<uint8_t>& out, std::string& error) {
        vorbis_comment_init(&comment_);
        // If this fails, the error is returned, and info_ and comment_ are still cleared by the
        // destructor.
        if (vorbis_encode_init_vbr(&info_, o.channels, o.rate, o.quality) != 0) {
            error = "the Vorbis encoder does not support these channels, rate and quality";
            return false;
        }
        vorbis_comment_add_tag(&comment_, "ENCODER", "makesound");
        dspReady_ = vorbis_analysis_init(&dsp_, &info_) == 0;
        blockReady_ = dspReady_ && vorbis_block_init(&dsp_, &block_) == 0;
        // The stream serial comes from the options, so repeated runs give the same bytes.
        streamReady_ = blockReady_ && ogg_stream_init(&stream_, o.serial) == 0;
        if (!streamReady_) {
            error = "the Vorbis encoder could not start";
            return false;
        }
        ogg_packet id, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &id, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &id);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) appendPage(page, out);
        return true;
    }

    // Hands `frames` frames to the encoder (0 marks the end) and collects finished pages.
    void write(const int16_t* samples, int frames, int channels, std::vector<uint8_t>& out) {
        if (frames > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp_, frames);
            for (int i = 0; i < frames; ++i)
                for (int c = 0; c < channels; ++c) buffer[c][i] = samples[i * channels + c] / 32768.0f;
        }
        // With frames = 0 this tells libvorbis the input has ended.
        vorbis_analysis_wrote(&dsp_, frames);
        drain(out);
    }

private:
    void drain(std::vector<uint8_t>& out) {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            // Each block is analysed and passed through the bitrate manager before its packets can
            // be taken out.
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page) != 0) appendPage(page, out);
            }
        }
        ogg_page page;
        // Once the end-of-stream packet is in, the remaining partial page is forced out.
        if (ogg_stream_eos(&stream_))
            while (ogg_stream_flush(&stream_, &page) != 0) appendPage(page, out);
    }

    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_;
    vorbis_block block_;
    ogg_stream_state stream_;
    bool dspReady_ = false, blockReady_ = false, streamReady_ = false;
};

}  // namespace

bool encodeOggVorbis(const std::vector<int16_t>& samples, const EncodeOptions& options,
                     std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    // Only mono and stereo are accepted here, whatever libvorbis itself allows.
    if (options.channels < 1 || options.channels > 2 || options.rate < 1) {
        error = "channels must be 1 or 2 and the rate positive";
        return false;
    }
    Encoder encoder;
    if (!encoder.start(options, out, error)) return false;
    // Samples that do not fill a whole frame are dropped; for example, 5 stereo samples give 2
    // frames.
    const int totalFrames = static_cast<int>(samples.size() / static_cast<size_t>(options.channels));
    constexpr int kChunk = 4096;
    for (int done = 0; done < totalFrames; done += kChunk) {
        // For example, 10000 frames go in as 4096, 4096 and 1808.
        const int n = std::min(kChunk, totalFrames - done);
        encoder.write(samples.data() + static_cast<size_t>(done) * options.channels, n, options.channels, out);
    }
    encoder.write(nullptr, 0, options.channels, out);
    return true;
}

}  // namespace makesound
