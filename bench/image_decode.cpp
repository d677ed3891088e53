// Decoding a 1024 by 768 RGBA PNG and a 1024 by 768 JPEG through KImageBuffer, against the same
// files decoded by libpng's simplified reader and libjpeg's plain scanline reader in the same
// run. The ratios (KImageBuffer CPU time / library CPU time, best repetition: decoding is
// single-threaded, and CPU time holds steady on a busy machine) are printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "engine/core/KImageBuffer.h"

namespace {

constexpr uint32_t kWidth = 1024;
constexpr uint32_t kHeight = 768;

// Smooth gradients with a little noise: compresses like a painted background.
void fillPicture(KImageBuffer& buffer) {
    // Each call fills a fresh 1024 by 768 array and hands it to setPixels. This file never frees
    // that array itself.
    uint32_t* p = new uint32_t[kWidth * kHeight];
    uint32_t seed = 12345;
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x) {
            // This is a linear congruential step from a fixed seed, so every call builds the same
            // picture and the PNG and JPEG files hold identical content. Bits 16 to 18 of the seed
            // give noise from 0 to 7.
            seed = seed * 1103515245 + 12345;
            const uint8_t noise = static_cast<uint8_t>((seed >> 16) & 7);
            // Alpha falls with the row, from 255 at y = 0 to 255 - 767/4 = 64 at the bottom. So
            // the PNG really carries a varying alpha channel. At x = 100, y = 60 the pixel is R =
            // 25 + noise, G = 20 + noise, B = 20, A = 240.
            p[y * kWidth + x] = KImageBuffer::packPixel(static_cast<uint8_t>(x / 4 + noise), static_cast<uint8_t>(y / 3 + noise),
                                                        static_cast<uint8_t>((x + y) / 8), static_cast<uint8_t>(255 - y / 4));
        }
    buffer.setPixels(kWidth, kHeight, true, p);
}

std::vector<unsigned char> encodedPicture(KImageFormat nFormat) {
    KImageBuffer buffer;
    fillPicture(buffer);
    unsigned char* lpData = nullptr;
    uint32_t nSize = 0;
    // On an encode failure the file is empty. Every decode of it then fails and the benchmark is
    // skipped with an error instead of timing nothing.
    if (!buffer.encode(nFormat, lpData, nSize, 90)) return {};
    std::vector<unsigned char> file(lpData, lpData + nSize);
    delete[] lpData;
    return file;
}

const std::vector<unsigned char>& pngFile() {
    // The function-local static encodes once, on first use. That first use happens while the
    // benchmark's arguments are evaluated, before its timed loop.
    static const std::vector<unsigned char> file = encodedPicture(K_IMAGE_PNG);
    return file;
}

const std::vector<unsigned char>& jpegFile() {
    static const std::vector<unsigned char> file = encodedPicture(K_IMAGE_JPG);
    return file;
}

void decodeThroughBuffer(benchmark::State& state, KImageFormat nFormat, const std::vector<unsigned char>& file) {
    for (auto _ : state) {
        // The buffer is built inside the loop, so each iteration pays for allocating and freeing
        // the decoded pixels. The library benchmarks do the same.
        KImageBuffer buffer;
        if (!buffer.decode(nFormat, file.data(), static_cast<uint32_t>(file.size()))) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(buffer.getPixels());
    }
}

void BM_Png_KImageBuffer(benchmark::State& state) { decodeThroughBuffer(state, K_IMAGE_PNG, pngFile()); }
void BM_Jpeg_KImageBuffer(benchmark::State& state) { decodeThroughBuffer(state, K_IMAGE_JPG, jpegFile()); }

void BM_Png_Libpng(benchmark::State& state) {
    const std::vector<unsigned char>& file = pngFile();
    for (auto _ : state) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        // The output format is set after the header is read and before PNG_IMAGE_SIZE, which
        // depends on it: 1024 * 768 * 4 = 3,145,728 bytes. A row stride of 0 lets libpng use the
        // natural stride for that format.
        png_image_begin_read_from_memory(&image, file.data(), file.size());
        image.format = PNG_FORMAT_RGBA;
        std::unique_ptr<unsigned char[]> pixels(new unsigned char[PNG_IMAGE_SIZE(image)]);
        if (!png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr)) state.SkipWithError(image.message);
        benchmark::DoNotOptimize(pixels.get());
    }
}

void BM_Jpeg_Libjpeg(benchmark::State& state) {
    const std::vector<unsigned char>& file = jpegFile();
    for (auto _ : state) {
        jpeg_decompress_struct info;
        jpeg_error_mgr err;
        info.err = jpeg_std_error(&err);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, file.data(), file.size());
        jpeg_read_header(&info, TRUE);
        jpeg_start_decompress(&info);
        // Output components come from the file, so the stride is computed rather than fixed. With
        // three components a row is 1024 * 3 = 3072 bytes.
        const size_t nStride = size_t{info.output_width} * info.output_components;
        std::unique_ptr<unsigned char[]> pixels(new unsigned char[nStride * info.output_height]);
        // jpeg_read_scanlines advances output_scanline, so each pass points the row at the next
        // line of the buffer.
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = pixels.get() + nStride * info.output_scanline;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(pixels.get());
    }
}

BENCHMARK(BM_Png_KImageBuffer)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_Png_Libpng)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_Jpeg_KImageBuffer)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_Jpeg_Libjpeg)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Keeps the best time of each benchmark so the ratios can be printed after the run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                // try_emplace seeds a name with the largest double only the first time it is seen.
                // std::min then keeps the lowest CPU time over the five repetitions.
                double& best = _best.try_emplace(run.run_name.function_name, std::numeric_limits<double>::max()).first->second;
                best = std::min(best, run.GetAdjustedCPUTime());
            }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatio(const char* lpszName, const std::string& ours, const std::string& reference) const {
        auto a = _best.find(ours), b = _best.find(reference);
        // If either benchmark was filtered out or failed, no ratio is printed for that pair.
        if (a == _best.end() || b == _best.end()) return;
        // For example, best times of 12.0 ms and 11.0 ms print 1.091, inside the target.
        std::printf("%s ratio (%s / %s): %.3f (target <= 1.10)\n", lpszName, ours.c_str(), reference.c_str(),
                    a->second / b->second);
    }

private:
    std::map<std::string, double> _best;
};

}  // namespace

int main(int argc, char** argv) {
    // Repetitions of the four benchmarks run interleaved, so a busy spell on the machine falls
    // on both sides of a ratio.
    std::vector<char*> args(argv, argv + argc);
    // The flag needs writable storage because args holds char pointers. Inserting it at index 1
    // keeps the program name first.
    char szInterleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, szInterleave);
    argc = static_cast<int>(args.size());
    // Initialize removes the flags it recognizes and lowers argc to match.
    benchmark::Initialize(&argc, args.data());
    // Any argument left over ends the program with status 1 before anything runs.
    if (benchmark::ReportUnrecognizedArguments(argc, args.data())) return 1;
    RatioReporter reporter;
    // The reporter both prints the usual console output and records the best times that the two
    // printRatio calls then read.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("PNG", "BM_Png_KImageBuffer", "BM_Png_Libpng");
    reporter.printRatio("JPEG", "BM_Jpeg_KImageBuffer", "BM_Jpeg_Libjpeg");
    benchmark::Shutdown();
    return 0;
}
