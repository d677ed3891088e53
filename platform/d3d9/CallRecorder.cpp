/*
 * Builds the text forms of a recorded call's arguments and stores the calls. Each pointer overload
 * prints "null" for a null pointer and a record as a parenthesised list separated by spaces. Every
 * float, on its own or inside a record, goes through the one "%g" formatter, so the same value
 * always prints the same way. count and last look up the stored calls by name, oldest first in the
 * vector.
 */
#include "platform/d3d9/CallRecorder.h"

#include <cstdio>

namespace platform::d3d9 {
namespace {

// Joins count floats read one after another from values, with one space between them: 4 values 1,
// 0.5, 0, 1 give "1 0.5 0 1".
std::string floats(const float* values, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i) out += ' ';
        out += CallRecorder::text(values[i]);
    }
    return out;
}

// Four floats read from r onward.
std::string color(const ColorValue& c) { return floats(&c.r, 4); }

}  // namespace

size_t CallRecorder::count(std::string_view name) const {
    size_t n = 0;
    // Walks every stored call, so the result is zero when no call matches.
    for (const RecordedCall& call : calls_) n += call.name == name ? 1 : 0;
    return n;
}

const RecordedCall* CallRecorder::last(std::string_view name) const {
    // Searches from the end, so the newest of several calls with the same name wins. The pointer
    // stays good only until calls_ next grows or is cleared.
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

void CallRecorder::add(const char* name, std::string args, const void* vertices, size_t bytes) {
    RecordedCall call{name, std::move(args), {}};
    // Vertex bytes are copied only when both a pointer and a size are given. A draw recorded
    // without a valid range keeps an empty vertex list.
    if (vertices && bytes) {
        auto* begin = static_cast<const uint8_t*>(vertices);
        call.vertices.assign(begin, begin + bytes);
    }
    calls_.push_back(std::move(call));
}

std::string CallRecorder::text(float value) {
    char buffer[32];
    // "%g" prints six significant digits in the shorter of fixed or exponent form: 0.5 gives "0.5"
    // and 1e-7 gives "1e-07".
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

std::string CallRecorder::text(const Matrix* value) {
    if (!value) return "null";
    std::string out = "[";
    // All sixteen entries, read one after another from m[0][0], inside brackets.
    out += floats(&value->m[0][0], 16);
    out += ']';
    return out;
}

std::string CallRecorder::text(const Viewport* v) {
    if (!v) return "null";
    // Appended piece by piece: a literal before a temporary string makes GCC warn of overlap.
    std::string out = "(";
    for (const std::string& part : {std::to_string(v->x), std::to_string(v->y), std::to_string(v->width),
                                    std::to_string(v->height), text(v->minZ), text(v->maxZ)}) {
        // Until the first part is added, out holds only "(", so a space goes before every part
        // except the first.
        if (out.size() > 1) out += ' ';
        out += part;
    }
    out += ')';
    return out;
}

std::string CallRecorder::text(const Light* l) {
    if (!l) return "null";
    // The light type prints as its number, then each named field. Attenuation takes three floats
    // from attenuation0 on, and cone prints theta, then phi.
    return "(type " + std::to_string(static_cast<int>(l->type)) + " diffuse " + color(l->diffuse) +
           " specular " + color(l->specular) + " ambient " + color(l->ambient) + " position " +
           floats(&l->position.x, 3) + " direction " + floats(&l->direction.x, 3) + " range " +
           text(l->range) + " falloff " + text(l->falloff) + " attenuation " + floats(&l->attenuation0, 3) +
           " cone " + text(l->theta) + " " + text(l->phi) + ")";
}

std::string CallRecorder::text(const Material* m) {
    if (!m) return "null";
    return "(diffuse " + color(m->diffuse) + " ambient " + color(m->ambient) + " specular " +
           color(m->specular) + " emissive " + color(m->emissive) + " power " + text(m->power) + ")";
}

std::string CallRecorder::text(const Rect* r) {
    if (!r) return "null";
    std::string out = "(";
    for (int value : {r->left, r->top, r->right, r->bottom}) {
        if (out.size() > 1) out += ' ';
        out += std::to_string(value);
    }
    out += ')';
    return out;
}

std::string CallRecorder::text(const PresentParameters* p) {
    // Prints the size as WxH, the formats and the interval as numbers, and the two flags as true
    // or false. The other fields are left out.
    if (!p) return "null";
    std::string out = "(";
    out += std::to_string(p->backBufferWidth);
    out += 'x';
    out += std::to_string(p->backBufferHeight);
    out += " format ";
    out += std::to_string(static_cast<int>(p->backBufferFormat));
    out += " windowed ";
    out += text(p->windowed);
    out += " depth ";
    out += text(p->enableAutoDepthStencil);
    out += ' ';
    out += std::to_string(static_cast<int>(p->autoDepthStencilFormat));
    out += " interval ";
    out += std::to_string(static_cast<int>(p->presentationInterval));
    out += ')';
    return out;
}

}  // namespace platform::d3d9
