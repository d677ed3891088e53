/*
 * Builds whole Ogg files in memory. makeClip paints each frame's pattern into a Picture and
 * encodes it with Theora into one logical stream. When channels is positive, ToneEncoder puts a
 * 440 Hz Vorbis tone into a second stream. Header pages of both streams are collected first; the
 * data pages are then timed in seconds and merged by mux. makeSoundOnly writes one Vorbis stream
 * the same way, and writeFile passes the bytes to the atomic writer.
 */
#include "tools/support/VideoMaker.h"

#include "tools/support/OutputFiles.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

namespace videotool {
namespace {

// One Ogg page with the time at which its last packet ends, for interleaving.
struct Page {
    std::vector<uint8_t> bytes;
    // Seconds at which the page's last finished packet ends; it is used only for ordering in mux.
    double time;
};

void appendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    // Header first, then body, the order a page has in the file.
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

Page toPage(const ogg_page& page, double time) {
    Page p{{}, time};
    appendPage(p.bytes, page);
    return p;
}

// Every page left in the stream, timed by `timeOf` (a page without a granule takes the
// previous page's time).
template <class TimeOf>
void drainPages(ogg_stream_state& stream, std::vector<Page>& pages, TimeOf timeOf) {
    ogg_page page;
    double last = 0;
    // pageout returns only full pages; once none are left, flush forces out the partial rest, so
    // the loop empties the stream.
    while (ogg_stream_pageout(&stream, &page) > 0 || ogg_stream_flush(&stream, &page) > 0) {
        ogg_int64_t granule = ogg_page_granulepos(&page);
        // A granule of -1 means no packet ends on the page, so the page keeps `last`; pages before
        // any granule get 0.
        if (granule >= 0) last = timeOf(granule);
        pages.push_back(toPage(page, last));
    }
}

// The eight bars: white, yellow, cyan, green, magenta, red, blue, black.
const YCbCr kBars[8] = {{235, 128, 128}, {210, 16, 146}, {170, 166, 16}, {145, 54, 34},
                        {106, 202, 222}, {81, 90, 240},  {41, 240, 110}, {16, 128, 128}};

YCbCr colourAt(const ClipSpec& clip, int frame, int x, int y) {
    switch (clip.pattern) {
        // Frame 0 is luma 16 and frame 27 is 232; frame 28 wraps to 16 + 224 % 220 = 20.
        case Pattern::Greys: return {uint8_t(16 + (8 * frame) % 220), 128, 128};
        case Pattern::Flat: return clip.first;
        case Pattern::Bars: {
            // A width of 64 gives 8-pixel bars, and at frame 1, x = 4 reads index (4 + 4) / 8 = 1.
            // Widths under 8 give 1-pixel bars.
            int barWidth = std::max(1, clip.width / 8);
            return kBars[((x + 4 * frame) / barWidth) % 8];
        }
        case Pattern::SplitLeft: return x < clip.width / 2 ? clip.first : clip.second;
        case Pattern::SplitTop: return y < clip.height / 2 ? clip.first : clip.second;
    }
    return clip.first;
}

// Planes of the coded frame, chroma sampled at the top-left luma pixel of its area.
struct Picture {
    std::vector<uint8_t> planes[3];
    th_ycbcr_buffer buffer;

    // With 4:2:0 shifts of 1 and 1, a 64x48 coded frame gives a 64x48 luma plane and two 32x24
    // chroma planes. Stride equals the width, and buffer points into `planes`.
    Picture(const th_info& info, int shiftX, int shiftY) {
        for (int i = 0; i < 3; i++) {
            int w = int(info.frame_width) >> (i ? shiftX : 0), h = int(info.frame_height) >> (i ? shiftY : 0);
            planes[i].assign(size_t(w) * h, 0);
            buffer[i] = {w, h, w, planes[i].data()};
        }
    }
    void paint(const ClipSpec& clip, int frame, int shiftX, int shiftY) {
        for (int i = 0; i < 3; i++) {
            for (int y = 0; y < buffer[i].height; y++) {
                for (int x = 0; x < buffer[i].width; x++) {
                    // Chroma pixel (x, y) takes the colour of luma pixel (x << shiftX, y <<
                    // shiftY). The whole coded frame is painted, including any padding beyond the
                    // picture size.
                    int lx = x << (i ? shiftX : 0), ly = y << (i ? shiftY : 0);
                    YCbCr c = colourAt(clip, frame, lx, ly);
                    buffer[i].data[y * buffer[i].stride + x] = i == 0 ? c.y : (i == 1 ? c.cb : c.cr);
                }
            }
        }
    }
};

// A Vorbis encoder fed with a 440 Hz tone, its packets going into `stream`.
class ToneEncoder {
public:
    // Packets go into the referenced stream, which must outlive the encoder.
    ToneEncoder(int channels, int rate, ogg_stream_state& stream) : stream_(stream), channels_(channels), rate_(rate) {
        vorbis_info_init(&info_);
        vorbis_comment_init(&comment_);
        // VBR at quality 0.2. If this fails, the analysis and block state are never set up and ok_
        // stays false.
        ok_ = vorbis_encode_init_vbr(&info_, channels, rate, 0.2f) == 0;
        if (!ok_) return;
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
    }
    ~ToneEncoder() {
        // Block and DSP state exist only after a successful init; info and comment were always
        // initialised, so they are always cleared.
        if (ok_) {
            vorbis_block_clear(&block_);
            vorbis_dsp_clear(&dsp_);
        }
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    bool ok() const { return ok_; }
    // The identification header (its own first page), then the two others.
    void headers(ogg_packet& id, ogg_packet& comment, ogg_packet& books) {
        vorbis_analysis_headerout(&dsp_, &comment_, &id, &comment, &books);
    }
    void write(int64_t frames) {
        const int64_t chunk = 1024;
        // Feeds 1024 frames at a time and drains packets after each chunk.
        for (int64_t done = 0; done < frames; done += chunk) {
            int n = int(std::min(chunk, frames - done));
            float** buffer = vorbis_analysis_buffer(&dsp_, n);
            for (int i = 0; i < n; i++) {
                // written_ carries the sample position across chunks, so the sine continues
                // without a phase jump; its amplitude is 0.25 of full scale.
                float v = 0.25f * std::sin(6.2831853f * 440.0f * float(written_ + i) / float(rate_));
                for (int c = 0; c < channels_; c++) buffer[c][i] = v;
            }
            vorbis_analysis_wrote(&dsp_, n);
            written_ += n;
            drain();
        }
        // A zero-length write marks the end of input, so the final drain collects the encoder's
        // last blocks.
        vorbis_analysis_wrote(&dsp_, 0);
        drain();
    }

private:
    void drain() {
        ogg_packet packet;
        // Each ready block is analysed and passed through the bitrate manager, whose finished
        // packets go into the Ogg stream.
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            while (vorbis_bitrate_flushpacket(&dsp_, &packet)) ogg_stream_packetin(&stream_, &packet);
        }
    }

    ogg_stream_state& stream_;
    int channels_, rate_;
    int64_t written_ = 0;
    bool ok_ = false;
    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_;
    vorbis_block block_;
};

void fail(std::string* error, const std::string& message) {
    if (error) *error = message;
}

// Interleaves the data pages of both streams by time after the header pages.
std::vector<uint8_t> mux(const std::vector<Page>& headers, std::vector<Page> video, std::vector<Page> audio) {
    std::vector<uint8_t> out;
    for (const Page& p : headers) out.insert(out.end(), p.bytes.begin(), p.bytes.end());
    size_t v = 0, a = 0;
    while (v < video.size() || a < audio.size()) {
        // Video wins ties, and once one list runs out the rest of the other follows. Video at 0.1
        // and 0.2 with audio at 0.15 gives 0.1, 0.15, 0.2.
        bool takeVideo = a >= audio.size() || (v < video.size() && video[v].time <= audio[a].time);
        const Page& p = takeVideo ? video[v++] : audio[a++];
        out.insert(out.end(), p.bytes.begin(), p.bytes.end());
    }
    return out;
}

}  // namespace

ClipSpec maskOf(const ClipSpec& clip) {
    ClipSpec mask = clip;
    mask.pattern = Pattern::SplitLeft;
    mask.first = {16, 128, 128};
    mask.second = {235, 128, 128};
    mask.channels = 0;
    return mask;
}

std::vector<uint8_t> makeClip(const ClipSpec& clip, std::string* error) {
    // Checked before any encoder state exists, so this return needs no cleanup.
    if (clip.width < 1 || clip.height < 1 || clip.frames < 1 || clip.fpsNumerator < 1 || clip.fpsDenominator < 1) {
        fail(error, "size, rate and frame count must be positive");
        return {};
    }
    th_info info;
    th_info_init(&info);
    // Rounds up to whole 16-pixel blocks: width 70 gives an 80-pixel coded frame, while pic_width
    // keeps 70 as the visible size.
    info.frame_width = uint32_t(clip.width + 15) & ~15u;
    info.frame_height = uint32_t(clip.height + 15) & ~15u;
    info.pic_width = uint32_t(clip.width);
    info.pic_height = uint32_t(clip.height);
    info.fps_numerator = uint32_t(clip.fpsNumerator);
    info.fps_denominator = uint32_t(clip.fpsDenominator);
    info.aspect_numerator = info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    // Any chroma value other than 444 or 422 is treated as 420.
    info.pixel_fmt = clip.chroma == 444 ? TH_PF_444 : (clip.chroma == 422 ? TH_PF_422 : TH_PF_420);
    info.quality = std::clamp(clip.quality, 0, 63);
    // 444 subsamples neither axis, 422 only the horizontal one, 420 both.
    int shiftX = clip.chroma == 444 ? 0 : 1, shiftY = clip.chroma == 420 ? 1 : 0;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    if (!encoder) {
        th_info_clear(&info);
        fail(error, "the Theora encoder refuses these settings");
        return {};
    }
    ogg_stream_state videoStream, audioStream;
    // Serial numbers 1 and 2 tell the two logical streams apart once they are muxed.
    ogg_stream_init(&videoStream, 1);
    ogg_stream_init(&audioStream, 2);
    // Built even without sound, with at least one channel; withSound decides whether it is checked
    // and used.
    ToneEncoder tone(std::max(clip.channels, 1), clip.sampleRate, audioStream);
    bool withSound = clip.channels > 0;
    if (withSound && !tone.ok()) {
        fail(error, "the Vorbis encoder refuses these settings");
        th_encode_free(encoder);
        th_info_clear(&info);
        ogg_stream_clear(&videoStream);
        ogg_stream_clear(&audioStream);
        return {};
    }

    // Header pages: each stream's first header alone on its page, then the others.
    std::vector<Page> headers;
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    ogg_page page;
    bool first = true;
    // Each stream's first header gets its own page, and these first pages must come before any
    // other page. So only the first Theora header is flushed here, and the rest wait until after
    // the Vorbis identification page.
    while (th_encode_flushheader(encoder, &comment, &packet) > 0) {
        ogg_stream_packetin(&videoStream, &packet);
        if (first && ogg_stream_flush(&videoStream, &page) > 0) headers.push_back(toPage(page, 0));
        first = false;
    }
    if (withSound) {
        ogg_packet id, note, books;
        tone.headers(id, note, books);
        ogg_stream_packetin(&audioStream, &id);
        if (ogg_stream_flush(&audioStream, &page) > 0) headers.push_back(toPage(page, 0));
        ogg_stream_packetin(&audioStream, &note);
        ogg_stream_packetin(&audioStream, &books);
    }
    while (ogg_stream_flush(&videoStream, &page) > 0) headers.push_back(toPage(page, 0));
    while (withSound && ogg_stream_flush(&audioStream, &page) > 0) headers.push_back(toPage(page, 0));

    Picture picture(info, shiftX, shiftY);
    for (int frame = 0; frame < clip.frames; frame++) {
        picture.paint(clip, frame, shiftX, shiftY);
        th_encode_ycbcr_in(encoder, picture.buffer);
        // True only for the last frame, which tells the encoder the stream ends.
        while (th_encode_packetout(encoder, frame == clip.frames - 1, &packet) > 0)
            ogg_stream_packetin(&videoStream, &packet);
    }
    std::vector<Page> video, audio;
    drainPages(videoStream, video, [&](ogg_int64_t g) { return th_granule_time(encoder, g); });
    if (withSound) {
        // Audio length matches the video: 20 frames at 10/1 fps and 44100 Hz give 20 * 44100 * 1 /
        // 10 = 88200 samples. The int64 cast keeps the product from overflowing int.
        tone.write(int64_t(clip.frames) * clip.sampleRate * clip.fpsDenominator / clip.fpsNumerator);
        drainPages(audioStream, audio, [&](ogg_int64_t g) { return double(g) / clip.sampleRate; });
    }
    // All pages were copied into `headers`, `video` and `audio`, so the encoder and streams can be
    // freed before muxing.
    th_comment_clear(&comment);
    th_encode_free(encoder);
    th_info_clear(&info);
    ogg_stream_clear(&videoStream);
    ogg_stream_clear(&audioStream);
    return mux(headers, std::move(video), std::move(audio));
}

std::vector<uint8_t> makeSoundOnly(int channels, int sampleRate, double seconds) {
    ogg_stream_state stream;
    ogg_stream_init(&stream, 3);
    std::vector<uint8_t> out;
    {
        // Scoped so the encoder is destroyed before its stream is cleared.
        ToneEncoder tone(channels, sampleRate, stream);
        // If the encoder refuses the settings, the result is an empty vector with no message.
        if (tone.ok()) {
            ogg_packet id, note, books;
            ogg_page page;
            tone.headers(id, note, books);
            ogg_stream_packetin(&stream, &id);
            while (ogg_stream_flush(&stream, &page) > 0) appendPage(out, page);
            ogg_stream_packetin(&stream, &note);
            ogg_stream_packetin(&stream, &books);
            while (ogg_stream_flush(&stream, &page) > 0) appendPage(out, page);
            // Truncates to whole samples: 1.5 s at 44100 Hz gives 66150.
            tone.write(int64_t(seconds * sampleRate));
            std::vector<Page> pages;
            // A single stream needs no interleaving, so every page is timed 0.
            drainPages(stream, pages, [](ogg_int64_t) { return 0.0; });
            for (const Page& p : pages) out.insert(out.end(), p.bytes.begin(), p.bytes.end());
        }
    }
    ogg_stream_clear(&stream);
    return out;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string error;
    // The error text is dropped; callers see only success or failure.
    return toolsupport::writeFileAtomically(path, bytes, error);
}

}  // namespace videotool
