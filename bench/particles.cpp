// A scene's worth of particle effects (three creeping smokes, one of them on a timed path, a
// fire over a polygon, the message sparkle) stepped and drawn for 1000 logic ticks of 10 ms
// through the emitters' sprite batches and the Direct3D 9 back-end, against the same quads
// (recorded from the same seeded run) drawn by a minimal OpenGL program in the same run.
// Each iteration runs the 1000 ticks both ways (the order alternates), presenting every
// tick; the "ratio" counter is the median over the iterations of engine time over OpenGL
// time. The engine side includes the particles' own stepping: that is the cost the game
// pays per tick for its effects.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/AlternatingFrames.h"
#include "bench/support/GlReference.h"
#include "engine/core/KMersenneTwister.h"
#include "engine/core/KRandom15.h"
#include "engine/render/KBatch.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KRendererFactory.h"
#include "engine/render/d3d9/KWindowD3D9.h"
#include "game/assets/CreepingSmokeEmitter.h"
#include "game/player/EParticleEffect.h"
#include "game/assets/EmitterHooks.h"
#include "platform/d3d9/Device.h"
#include "tests/support/RecordingBatch.h"
#include "tests/support/StubWindow.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768, kTicks = 1000;
constexpr double kTickMs = 10;

// The sheets by name, with their sizes; the star of the sparkle is last.
struct Sheet {
    const char* name;
    int size;
};
constexpr Sheet kSheets[] = {{"smoke_sheet.png", 256}, {"fire_sheet.png", 256}, {"particule-etoile2", 32}};

std::vector<uint32_t> pixels(int n, uint32_t nSeed) {
    std::vector<uint32_t> out(static_cast<size_t>(n) * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            out[static_cast<size_t>(y) * n + x] =
                ((x * 7 + nSeed) & 0xFF) | ((y * 5) & 0xFF) << 8 | ((x ^ y) & 0xFF) << 16 | ((x + y) & 0xFFu) << 24;
    return out;
}

// data/particles, found above the program's folder.
std::filesystem::path particleData() {
    char exe[4096] = {};
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::filesystem::path dir = n > 0 ? std::filesystem::path(exe).parent_path() : std::filesystem::current_path();
    for (int up = 0; up < 5; ++up, dir = dir.parent_path())
        if (std::filesystem::exists(dir / "data/particles/smoke.cse")) return dir / "data/particles";
    return {};
}

// The frame time the emitters see: one tick.
class TickWindow : public testsupport::StubWindow {
public:
    double getFrameTime() override { return kTickMs; }
};

// One quad as the batch receives it, with the sheet it comes from.
struct Quad {
    int sheet;
    float sx1, sy1, sx2, sy2, x, y, angle, zoom, opacity;
};

std::map<std::string, KGraphic*> g_sheets;
KGraphic* sheetByName(const char* szName) {
    auto it = g_sheets.find(szName);
    return it == g_sheets.end() ? nullptr : it->second;
}
KGraphic* pictureByName(const char* szName, const char*) { return sheetByName(szName); }

// The scene's effects. With a batch maker they draw through it; otherwise through the
// back-end's own batches.
class Effects {
public:
    using BatchFor = KBatch* (*)(int nSheet, void* lpUser);
    Effects(const std::filesystem::path& data, BatchFor lpBatchFor, void* lpUser) {
        KRandom15::seed(2024);
        KMersenneTwister::seed(2024);
        const struct {
            const char *preset, *path;
            float x, y;
            int sheet;
        } kEmitters[] = {
            {"smoke.cse", "smoke_path.csa", 0, 0, 0},
            {"smoke.cse", nullptr, 250, 500, 0},
            {"smoke.cse", nullptr, 780, 520, 0},
            {"fire.cse", "fire_zone.csa", 0, 0, 1},
        };
        for (const auto& e : kEmitters) {
            auto emitter = std::make_unique<CreepingSmokeEmitter>(lpBatchFor(e.sheet, lpUser));
            emitter->_lpWindow = &_window;
            emitter->LoadPreset((data / e.preset).c_str());
            if (e.path) emitter->LoadAnimation((data / e.path).c_str());
            emitter->LoadSprite(emitter->_lpSpriteGraphic, emitter->_nSpriteDiv);
            emitter->SetupSprite();
            if (e.x != 0 || e.y != 0) emitter->_fX = e.x, emitter->_fY = e.y;
            emitter->Start();
            _emitters.push_back(std::move(emitter));
        }
        _sparkle = std::make_unique<EParticleEffect>(512.0f, 300.0f, lpBatchFor(2, lpUser));
        _sparkle->_nStyle = EPARTICLE_SPARKLE;
        _sparkle->_nParticlesPerEmission = 1;
        _sparkle->SetPicture("particule-etoile2");
        _sparkle->Start();
    }
    // One logic tick, then the drawing of one frame.
    void tick() {
        for (auto& emitter : _emitters) emitter->Update();
        _sparkle->Logic();
        for (auto& emitter : _emitters) emitter->Render();
        _sparkle->Draw(kTickMs);
    }

private:
    TickWindow _window;
    std::vector<std::unique_ptr<CreepingSmokeEmitter>> _emitters;
    std::unique_ptr<EParticleEffect> _sparkle;
};

KBatch* backEndBatch(int, void*) { return createRendererBatch(); }

// The quads of every tick, from a run of the same scene through recording batches (one per
// effect, in drawing order), less those the D3D9 batch skips (empty zooms and alphas).
std::vector<std::vector<Quad>> recordTicks(const std::filesystem::path& data) {
    using Recorders = std::vector<std::pair<testsupport::RecordingBatch*, int>>;  // each with its sheet
    Recorders recorders;
    auto batchFor = [](int nSheet, void* lpUser) -> KBatch* {
        auto* lpBatch = new testsupport::RecordingBatch();  // the effect owns it
        static_cast<Recorders*>(lpUser)->push_back({lpBatch, nSheet});
        return lpBatch;
    };
    Effects effects(data, batchFor, &recorders);
    std::vector<std::vector<Quad>> ticks(kTicks);
    for (auto& tick : ticks) {
        for (auto& [lpBatch, nSheet] : recorders) lpBatch->clear();  // and anything drawn while starting
        effects.tick();
        for (auto& [lpBatch, nSheet] : recorders)
            for (const testsupport::BatchQuad& q : lpBatch->quads)
                if (q.zoom > 0 && q.opacity > 0)
                    tick.push_back({nSheet, q.sx1, q.sy1, q.sx2, q.sy2, q.x, q.y, q.angle, q.zoom, q.opacity});
    }
    return ticks;
}

// The same quads written directly against OpenGL's fixed function, one draw per sheet run.
class RawGl {
public:
    explicit RawGl(SDL_Window* window) : gl_(window, kWidth, kHeight) {
        if (!gl_.ok()) return;
        glEnable(GL_BLEND);
        for (size_t i = 0; i < std::size(kSheets); ++i) {
            const int n = kSheets[i].size;
            textures_[i] = GlReference::texture(pixels(n, static_cast<uint32_t>(i)).data(), n, n, GL_RGBA, true);
        }
    }
    bool ok() const { return gl_.ok(); }
    void makeCurrent() { gl_.makeCurrent(); }

    void frame(const std::vector<Quad>& quads) {
        size_t i = 0;
        while (i < quads.size()) {
            const int sheet = quads[i].sheet;
            const float size = static_cast<float>(kSheets[sheet].size);
            glBindTexture(GL_TEXTURE_2D, textures_[sheet]);
            glBlendFunc(GL_SRC_ALPHA, sheet == 2 ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            batch_.clear();
            for (; i < quads.size() && quads[i].sheet == sheet; ++i) add(quads[i], size);
            GlReference::pointers(batch_.data());
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
        }
        gl_.present();
    }

private:
    using GlReference = benchsupport::GlReference;
    using Vertex = GlReference::Vertex;

    // A zoomed quad turned about its centre, as the sprite batch builds it.
    void add(const Quad& q, float size) {
        const float w = q.sx2 - q.sx1, h = q.sy2 - q.sy1, cx = w / 2, cy = h / 2;
        const float l = q.x + cx - q.zoom * cx, t = q.y + cy - q.zoom * cy, r = l + q.zoom * w, b = t + q.zoom * h;
        Vertex c[4] = {{l, t, 0, 0, q.sx1 / size, q.sy1 / size}, {r, t, 0, 0, q.sx2 / size, q.sy1 / size},
                       {l, b, 0, 0, q.sx1 / size, q.sy2 / size}, {r, b, 0, 0, q.sx2 / size, q.sy2 / size}};
        const uint32_t color = static_cast<uint32_t>(std::clamp(q.opacity, 0.0f, 1.0f) * 255) << 24 | 0xFFFFFFu;
        const float a = q.angle * 3.14159265f / 180, s = std::sin(a), co = std::cos(a), mx = (l + r) / 2,
                    my = (t + b) / 2;
        for (Vertex& k : c) {
            const float dx = k.x - mx, dy = k.y - my;
            k.x = mx + dx * co + dy * s;
            k.y = my - dx * s + dy * co;
            k.color = color;
        }
        batch_.insert(batch_.end(), {c[0], c[1], c[2], c[1], c[3], c[2]});
    }

    GlReference gl_;
    GLuint textures_[std::size(kSheets)] = {};
    std::vector<Vertex> batch_;
};

void BM_SceneParticles(benchmark::State& state) {
    const std::filesystem::path data = particleData();
    if (data.empty()) {
        state.SkipWithError("data/particles not found above the program's folder");
        return;
    }
    benchsupport::SdlVideo video;
    if (!video.ok()) {
        state.SkipWithError("no SDL video");
        return;
    }
    const EmitterHooks saved = g_EmitterHooks;
    g_EmitterHooks.lpPreloadSprite = &sheetByName;
    g_EmitterHooks.lpGetPicture = &pictureByName;
    SDL_Window* glWindow = video.window("opengl", kWidth, kHeight);
    {
        std::unique_ptr<KWindowD3D9> window(static_cast<KWindowD3D9*>(createRendererWindow(K_RENDERER_D3D9, false)));
        std::vector<std::unique_ptr<KGraphic>> sheets;
        bool ok = window->createGameWindow(kWidth, kHeight, 32, true, "particles", nullptr);
        if (ok) {
            window->setMaxFrameRate(-1);  // no vertical sync, no pacing: the work only
            for (size_t i = 0; i < std::size(kSheets); ++i) {
                sheets.emplace_back(createRendererGraphic());
                const int n = kSheets[i].size;
                ok = ok && sheets.back()->makePictureFromArray(pixels(n, static_cast<uint32_t>(i)).data(), n, n, true,
                                                                true, false, nullptr);
                sheets.back()->setTextureFilter(true);
                g_sheets[kSheets[i].name] = sheets.back().get();
            }
        }
        const std::vector<std::vector<Quad>> ticks = recordTicks(data);
        size_t nQuads = 0;
        for (const auto& t : ticks) nQuads += t.size();
        RawGl raw(glWindow);
        std::unique_ptr<Effects> effects;  // built and started outside the timing
        benchsupport::alternateFrames(state,
                                      {"engine", ok,
                                       [&] {
                                           window->getDevice()->hooks().makeContextCurrent();
                                           effects = std::make_unique<Effects>(data, &backEndBatch, nullptr);
                                       },
                                       [&] {
                                           for (int i = 0; i < kTicks; ++i) {
                                               effects->tick();
                                               window->flipBackBuffer(false);
                                           }
                                           window->getDevice()->hooks().makeContextCurrent();
                                           glFinish();
                                       }},
                                      {"opengl", raw.ok(), [&] { raw.makeCurrent(); },
                                       [&] {
                                           for (const auto& t : ticks) raw.frame(t);
                                           glFinish();
                                       }});
        if (ok && raw.ok()) state.counters["quads_per_tick"] = static_cast<double>(nQuads) / kTicks;
        window->getDevice()->hooks().makeContextCurrent();  // the effects' batches belong to it
        effects.reset();
        g_sheets.clear();
        sheets.clear();
    }
    g_EmitterHooks = saved;
}

BENCHMARK(BM_SceneParticles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
