// Reading every entry of a 50 MB archive of pictures through KResourceRegistry::loadFile,
// against a plain minizip extraction loop over the same archive in the same run; and the same
// for an encrypted archive (traditional zip encryption, as files.pak is), against minizip's raw
// read of each entry followed by the usual byte-at-a-time decryption loop written here, zlib's
// inflate and the CRC check. Prints the two ratios (target: at most 1.1).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <string>
#include <unistd.h>
#include <vector>
#include <zlib.h>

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

// The benchmark's own password: the archive is made and read here only.
constexpr char kPassword[] = "BenchOnlyPassword0123456789abcde";
constexpr unsigned kFlagEncrypted = 1;

// The traditional zip encryption as it is usually written: one byte at a time, the keys in
// locals, zlib's CRC table. The benchmark encrypts its archive with it (the system's minizip
// is built without encryption) and decrypts with it on the reference side.
class ReferenceCipher {
public:
    explicit ReferenceCipher(const char* password) : crc_(get_crc_table()) {
        for (const char* p = password; *p; ++p) update(static_cast<unsigned char>(*p));
    }
    void decrypt(unsigned char* data, size_t count) {
        uint32_t k0 = keys_[0], k1 = keys_[1], k2 = keys_[2];
        for (size_t i = 0; i < count; ++i) {
            const uint32_t t = (k2 & 0xFFFFu) | 2u;
            const unsigned char c = data[i] ^ static_cast<unsigned char>((t * (t ^ 1u)) >> 8);
            data[i] = c;
            k0 = crc_[(k0 ^ c) & 0xFFu] ^ (k0 >> 8);
            k1 = (k1 + (k0 & 0xFFu)) * 134775813u + 1u;
            k2 = crc_[(k2 ^ (k1 >> 24)) & 0xFFu] ^ (k2 >> 8);
        }
        keys_[0] = k0, keys_[1] = k1, keys_[2] = k2;
    }
    void encrypt(unsigned char* data, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            const uint32_t t = (keys_[2] & 0xFFFFu) | 2u;
            const unsigned char plain = data[i];
            data[i] ^= static_cast<unsigned char>((t * (t ^ 1u)) >> 8);
            update(plain);
        }
    }

private:
    void update(unsigned char c) {
        keys_[0] = crc_[(keys_[0] ^ c) & 0xFFu] ^ (keys_[0] >> 8);
        keys_[1] = (keys_[1] + (keys_[0] & 0xFFu)) * 134775813u + 1u;
        keys_[2] = crc_[(keys_[2] ^ (keys_[1] >> 24)) & 0xFFu] ^ (keys_[2] >> 8);
    }

    const z_crc_t* crc_;
    uint32_t keys_[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};

// An entry as the traditional scheme stores it: the 12-byte header (random bytes, then the
// CRC's high byte), then the raw deflate stream, all encrypted.
std::vector<unsigned char> sealedEntry(const std::vector<unsigned char>& plain, uLong crc, uint32_t seed) {
    std::vector<unsigned char> out(12 + compressBound(static_cast<uLong>(plain.size())));
    for (int i = 0; i < 11; ++i) out[i] = static_cast<unsigned char>((seed = seed * 1664525u + 1013904223u) >> 24);
    out[11] = static_cast<unsigned char>(crc >> 24);
    z_stream zs = {};
    deflateInit2(&zs, 1, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY);
    zs.next_in = const_cast<unsigned char*>(plain.data());
    zs.avail_in = static_cast<uInt>(plain.size());
    zs.next_out = out.data() + 12;
    zs.avail_out = static_cast<uInt>(out.size() - 12);
    deflate(&zs, Z_FINISH);
    out.resize(12 + zs.total_out);
    deflateEnd(&zs);
    ReferenceCipher(kPassword).encrypt(out.data(), out.size());
    return out;
}

struct Archive {
    std::string folder, path;
    std::vector<std::string> names;  // full data paths, as the game asks

    // Encrypted archives hold their pictures under "sealed/", plain ones under "pictures/".
    explicit Archive(bool bEncrypted) {
        char tmpl[] = "/tmp/bench-resource-XXXXXX";
        folder = mkdtemp(tmpl) ? tmpl : "/tmp";
        path = folder + "/files.pak";
        zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
        for (int i = 0; i < kPictures; ++i) {
            char name[64];
            snprintf(name, sizeof(name), "%s/picture_%03d.tga", bEncrypted ? "sealed" : "pictures", i);
            std::vector<unsigned char> pixels = picture(i);
            zip_fileinfo info = {};
            if (bEncrypted) {
                const uLong crc = crc32(0L, pixels.data(), static_cast<uInt>(pixels.size()));
                const std::vector<unsigned char> sealed = sealedEntry(pixels, crc, static_cast<uint32_t>(i));
                zipOpenNewFileInZip4_64(zip, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 1, 1,
                                        -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                        kFlagEncrypted, 0);
                zipWriteInFileInZip(zip, sealed.data(), static_cast<unsigned>(sealed.size()));
                zipCloseFileInZipRaw64(zip, pixels.size(), crc);
            } else {
                zipOpenNewFileInZip64(zip, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 1, 0);
                zipWriteInFileInZip(zip, pixels.data(), static_cast<unsigned>(pixels.size()));
                zipCloseFileInZip(zip);
            }
            names.push_back(std::string(KPlatform::makeDataPath(name)));
        }
        zipClose(zip, nullptr);
        KResourceRegistry::addArchive(path.c_str(), 0, bEncrypted ? kPassword : nullptr);
    }
    ~Archive() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// Both archives, registered together (their names do not overlap).
struct Archives {
    Archive plain{false}, encrypted{true};
    ~Archives() {
        KResourceRegistry::releaseArchives();
        KResourceRegistry::createFileSystemArchive();
    }
};

Archives& archives() {
    static Archives a;
    return a;
}

void loadEveryEntry(benchmark::State& state, const Archive& a) {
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

void BM_RegistryLoadFile(benchmark::State& state) { loadEveryEntry(state, archives().plain); }
void BM_RegistryLoadFileEncrypted(benchmark::State& state) { loadEveryEntry(state, archives().encrypted); }

// The reference: minizip's own extraction of every entry, archive opened once.
void BM_MinizipReference(benchmark::State& state) {
    const Archive& a = archives().plain;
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

// One encrypted entry: raw bytes through minizip, then decrypted, inflated and checked.
bool readEncryptedEntry(unzFile zip, const unz_file_info64& info, std::vector<unsigned char>& raw,
                        std::unique_ptr<unsigned char[]>& out) {
    int method = 0, level = 0;
    if (unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK) return false;
    raw.resize(info.compressed_size);
    const int got = unzReadCurrentFile(zip, raw.data(), static_cast<unsigned>(raw.size()));
    unzCloseCurrentFile(zip);
    if (got != static_cast<int>(raw.size()) || raw.size() < 12) return false;
    ReferenceCipher cipher(kPassword);
    cipher.decrypt(raw.data(), raw.size());
    if (raw[11] != static_cast<unsigned char>(info.crc >> 24)) return false;
    out.reset(new unsigned char[info.uncompressed_size]);
    z_stream zs = {};
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return false;
    zs.next_in = raw.data() + 12;
    zs.avail_in = static_cast<uInt>(raw.size() - 12);
    zs.next_out = out.get();
    zs.avail_out = static_cast<uInt>(info.uncompressed_size);
    const int result = inflate(&zs, Z_FINISH);
    inflateEnd(&zs);
    return result == Z_STREAM_END && zs.total_out == info.uncompressed_size &&
           crc32(0L, out.get(), static_cast<uInt>(info.uncompressed_size)) == info.crc;
}

void BM_MinizipRawDecryptReference(benchmark::State& state) {
    const Archive& a = archives().encrypted;
    unzFile zip = unzOpen64(a.path.c_str());
    std::vector<unsigned char> raw;
    int64_t bytes = 0;
    for (auto _ : state) {
        for (int err = unzGoToFirstFile(zip); err == UNZ_OK; err = unzGoToNextFile(zip)) {
            unz_file_info64 info;
            unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0);
            std::unique_ptr<unsigned char[]> out;
            if (!readEncryptedEntry(zip, info, raw, out)) state.SkipWithError("reference failed");
            bytes += static_cast<int64_t>(info.uncompressed_size);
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

void printRatio(RatioReporter& reporter, const char* ours, const char* reference) {
    const double r = reporter.best[reference], o = reporter.best[ours];
    if (r > 0 && o > 0) printf("ratio %s / %s = %.3f (target <= 1.1)\n", ours, reference, o / r);
}

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    archives();  // made before timing starts
    // Alternating rounds, so that a change in the machine's load touches both sides alike.
    for (int round = 0; round < 3; ++round) {
        benchmark::RegisterBenchmark("minizip_reference", BM_MinizipReference)->Unit(benchmark::kMillisecond)->MinTime(1.0);
        benchmark::RegisterBenchmark("registry_loadFile", BM_RegistryLoadFile)->Unit(benchmark::kMillisecond)->MinTime(1.0);
        benchmark::RegisterBenchmark("minizip_raw_decrypt_reference", BM_MinizipRawDecryptReference)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1.0);
        benchmark::RegisterBenchmark("registry_loadFile_encrypted", BM_RegistryLoadFileEncrypted)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1.0);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(reporter, "registry_loadFile", "minizip_reference");
    printRatio(reporter, "registry_loadFile_encrypted", "minizip_raw_decrypt_reference");
    benchmark::Shutdown();
    return 0;
}
