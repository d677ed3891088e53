#include "tools/makepicture/Particles.h"

#include <algorithm>
#include <cmath>

namespace makepicture {

namespace {

constexpr double kPi = 3.14159265358979;

// A repeatable number in 0..1 for frame k and slot i.
double jitter(int k, int i) {
    unsigned h = 2166136261u;
    for (int v : {k, i, k * 31 + i}) h = (h ^ static_cast<unsigned>(v)) * 16777619u;
    return (h % 10007) / 10006.0;
}

double smoothstep(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

Colour mix(Colour a, Colour b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), 255};
}

// What one pixel of a frame shows: a colour and its cover (0..1). (u, v) is the point in
// the frame, -1..1 on both axes, v upward; k is the frame's number and last marks the
// last row.
struct Shade {
    Colour colour;
    double cover;
};

Shade puff(double u, double v, int k, Colour colour) {
    double density = 0;
    for (int i = 0; i < 5; ++i) {
        const double cx = (jitter(k, i) - 0.5) * 0.5, cy = (jitter(k, i + 10) - 0.5) * 0.5;
        const double r = 0.22 + 0.18 * jitter(k, i + 20);
        const double d2 = ((u - cx) * (u - cx) + (v - cy) * (v - cy)) / (r * r);
        density += std::exp(-d2);
    }
    // Soft all over: thin at the rim, never quite opaque; lit from the top left.
    const double cover = (1 - std::exp(-density * 0.9)) * (1 - smoothstep(0.3, 0.85, std::hypot(u, v))) * 0.95;
    const double light = 0.85 + 0.25 * std::clamp((v - u) * 0.5 + 0.5, 0.0, 1.0);
    return {colour.scaled(light), cover};
}

Shade flame(double u, double v, int k, Colour colour) {
    const double t = (v + 0.75) / 1.6;  // 0 at the base, 1 at the tip
    if (t < 0 || t > 1) return {colour, 0};
    const double lean = jitter(k, 1) < 0.5 ? -1 : 1;
    const double sway = lean * (0.1 + 0.15 * jitter(k, 4)) * std::sin(t * kPi * (1 + 0.6 * jitter(k, 5))) * t;
    double width = 0.5 * std::pow(1 - t, 0.8) * (0.55 + 0.9 * std::sqrt(t)) * (0.8 + 0.3 * jitter(k, 2));
    if (t < 0.12) width *= std::sqrt(t / 0.12);  // a rounded base
    const double d = std::fabs(u - sway);
    if (width <= 0) return {colour, 0};
    const double cover = (1 - smoothstep(width * 0.5, width, d)) * (1 - smoothstep(0.7, 1.0, t));
    const Colour core{255, 250, 220, 255};
    const Colour shade = mix(core, colour, d / width * 1.3 + t * 0.6);
    return {mix(shade, colour.scaled(0.6), std::max(0.0, t - 0.6) * 2), cover};
}

Shade embers(double u, double v, int k, Colour colour) {
    double cover = 0;
    for (int i = 0; i < 4; ++i) {
        const double cx = (jitter(k, i) - 0.5) * 1.1, cy = (jitter(k, i + 10) - 0.5) * 1.1;
        const double r = 0.08 + 0.1 * jitter(k, i + 20);
        const double d = std::hypot(u - cx, v - cy) / r;
        cover = std::max(cover, std::exp(-d * d));
    }
    return {mix(Colour{255, 240, 180, 255}, colour, 1 - cover), std::min(1.0, cover * 1.2)};
}

Shade glint(double u, double v, int k, Colour colour) {
    // Every other frame turned by 45 degrees; the rays a little longer or shorter.
    const double a = (k % 2) * kPi / 4;
    const double x = u * std::cos(a) + v * std::sin(a), y = -u * std::sin(a) + v * std::cos(a);
    const double reach = 0.7 + 0.25 * jitter(k, 3);
    auto ray = [reach](double along, double across) {
        return std::exp(-std::fabs(across) / 0.05) * std::max(0.0, 1 - std::fabs(along) / reach);
    };
    const double r = std::hypot(u, v);
    const double cover = std::min(1.0, std::max(ray(x, y), ray(y, x)) + std::exp(-r * r / 0.03));
    return {mix(Colour{255, 255, 255, 255}, colour, r * 1.5), cover};
}

}  // namespace

bool parseParticleLook(const std::string& word, ParticleLook& look) {
    if (word == "puff") return look = ParticleLook::Puff, true;
    if (word == "flame") return look = ParticleLook::Flame, true;
    if (word == "glint") return look = ParticleLook::Glint, true;
    return false;
}

void paintParticleSheet(Canvas& canvas, int division, ParticleLook look, Colour colour) {
    const int frame = canvas.width() / division;
    for (int k = 0; k < division * division; ++k) {
        const int x0 = (k % division) * frame, y0 = (k / division) * frame;
        const bool bLastRow = k / division == division - 1 && division > 1;
        for (int y = 0; y < frame; ++y)
            for (int x = 0; x < frame; ++x) {
                const double u = (x + 0.5) / frame * 2 - 1, v = 1 - (y + 0.5) / frame * 2;
                Shade s{colour, 0};
                switch (look) {
                    case ParticleLook::Puff: s = puff(u, v, k, colour); break;
                    case ParticleLook::Flame: s = bLastRow ? embers(u, v, k, colour) : flame(u, v, k, colour); break;
                    case ParticleLook::Glint: s = glint(u, v, k, colour); break;
                }
                // Clear at the frame's edge, whatever the sprite.
                const double edge = 1 - smoothstep(0.8, 0.97, std::max(std::fabs(u), std::fabs(v)));
                canvas.blend(x0 + x, y0 + y, s.colour, s.cover * edge);
            }
    }
}

}  // namespace makepicture
