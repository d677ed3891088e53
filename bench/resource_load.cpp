// Reading every entry of a 50 MB archive of pictures through KResourceRegistry::loadFile,
// against a plain minizip extraction loop over the same archive in the same run.
// Prints the ratio of the two (target: at most 1.1).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"

namespace {

constexpr int kPictures = 100;
constexpr int kWidth = 256, kHeight = 512;  // 512 KB of RGBA each: 50 MB in all

// RGBA pixels of a picture: smooth gradients, a pattern and some noise, so that deflate
// finds what it finds in real art (about 2:1 here).
std::vector<unsigned char> picture(int index) {
    std::vector<unsigned char> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
    uint32_t noise = 0x9E3779B9u * (index + 1);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            noise = noise * 1664525u + 1013904223u;
            unsigned char* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
            p[0] = static_cast<unsigned char>(x + index + (noise >> 29));
            p[1] = static_cast<unsigned char>(y / 2 + ((x / 16 + y / 16) & 1) * 40 + ((noise >> 26) & 3));
            p[2] = static_cast<unsigned char>((x ^ y) + (noise >> 30));
            p[3] = (x / 32) % 4 == 0 ? 0 : 255;
        }
    }
    return pixels;
}

struct Archive {
    std::string folder, path;
    std::vector<std::string> names;  // full data paths, as the game asks

    Archive() {
        char tmpl[] = "/tmp/bench-resource-XXXXXX";
        folder = mkdtemp(tmpl) ? tmpl : "/tmp";
        path = folder + "/files.pak";
        zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
        for (int i = 0; i < kPictures; ++i) {
            char name[64];
            snprintf(name, sizeof(name), "pictures/picture_%03d.tga", i);
            std::vector<unsigned char> pixels = picture(i);
            zip_fileinfo info = {};
            zipOpenNewFileInZip64(zip, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 1, 0);
            zipWriteInFileInZip(zip, pixels.data(), static_cast<unsigned>(pixels.size()));
            zipCloseFileInZip(zip);
            names.push_back(std::string(KPlatform::makeDataPath(name)));
        }
        zipClose(zip, nullptr);
        KResourceRegistry::addArchive(path.c_str(), 0, nullptr);
    }
    ~Archive() {
        KResourceRegistry::releaseArchives();
        KResourceRegistry::createFileSystemArchive();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

Archive& archive() {
    static Archive a;
    return a;
}

void BM_RegistryLoadFile(benchmark::State& state) {
    Archive& a = archive();
    int64_t bytes = 0;
    for (auto _ : state) {
        for (const std::string& name : a.names) {
            unsigned char* buffer = nullptr;
            uint32_t size = 0;
            if (!KResourceRegistry::loadFile(name.c_str(), buffer, size)) state.SkipWithError("load failed");
            bytes += size;
            delete[] buffer;
        }
    }
    state.SetBytesProcessed(bytes);
}

// The reference: minizip's own extraction of every entry, archive opened once.
void BM_MinizipReference(benchmark::State& state) {
    Archive& a = archive();
    unzFile zip = unzOpen64(a.path.c_str());
    int64_t bytes = 0;
    for (auto _ : state) {
        for (int err = unzGoToFirstFile(zip); err == UNZ_OK; err = unzGoToNextFile(zip)) {
            unz_file_info64 info;
            unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0);
            unsigned char* buffer = new unsigned char[info.uncompressed_size];
            unzOpenCurrentFile(zip);
            int got = unzReadCurrentFile(zip, buffer, static_cast<unsigned>(info.uncompressed_size));
            if (unzCloseCurrentFile(zip) != UNZ_OK || got != static_cast<int>(info.uncompressed_size))
                state.SkipWithError("reference failed");
            bytes += got;
            delete[] buffer;
        }
    }
    unzClose(zip);
    state.SetBytesProcessed(bytes);
}

// Keeps each benchmark's best processor time per iteration over the rounds.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            std::string name = run.run_name.function_name;
            double time = run.GetAdjustedCPUTime();
            if (!best.count(name) || time < best[name]) best[name] = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> best;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    archive();  // made before timing starts
    // Alternating rounds, so that a change in the machine's load touches both sides alike.
    for (int round = 0; round < 3; ++round) {
        benchmark::RegisterBenchmark("minizip_reference", BM_MinizipReference)->Unit(benchmark::kMillisecond)->MinTime(1.0);
        benchmark::RegisterBenchmark("registry_loadFile", BM_RegistryLoadFile)->Unit(benchmark::kMillisecond)->MinTime(1.0);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double reference = reporter.best["minizip_reference"], ours = reporter.best["registry_loadFile"];
    if (reference > 0 && ours > 0)
        printf("ratio registry_loadFile / minizip_reference = %.3f (target <= 1.1)\n", ours / reference);
    benchmark::Shutdown();
    return 0;
}
