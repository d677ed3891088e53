#include "platform/d3d9/CallRecorder.h"

#include <cstdio>

namespace platform::d3d9 {
namespace {

std::string floats(const float* values, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? " " : "") + CallRecorder::text(values[i]);
    return out;
}

std::string color(const ColorValue& c) { return floats(&c.r, 4); }

}  // namespace

size_t CallRecorder::count(std::string_view name) const {
    size_t n = 0;
    for (const RecordedCall& call : calls_) n += call.name == name ? 1 : 0;
    return n;
}

const RecordedCall* CallRecorder::last(std::string_view name) const {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

void CallRecorder::add(const char* name, std::string args, const void* vertices, size_t bytes) {
    RecordedCall call{name, std::move(args), {}};
    if (vertices && bytes) {
        auto* begin = static_cast<const uint8_t*>(vertices);
        call.vertices.assign(begin, begin + bytes);
    }
    calls_.push_back(std::move(call));
}

std::string CallRecorder::text(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

std::string CallRecorder::text(const Matrix* value) {
    return value ? "[" + floats(&value->m[0][0], 16) + "]" : "null";
}

std::string CallRecorder::text(const Viewport* v) {
    if (!v) return "null";
    return "(" + std::to_string(v->x) + " " + std::to_string(v->y) + " " + std::to_string(v->width) + " " +
           std::to_string(v->height) + " " + text(v->minZ) + " " + text(v->maxZ) + ")";
}

std::string CallRecorder::text(const Light* l) {
    if (!l) return "null";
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
    return "(" + std::to_string(r->left) + " " + std::to_string(r->top) + " " + std::to_string(r->right) +
           " " + std::to_string(r->bottom) + ")";
}

std::string CallRecorder::text(const PresentParameters* p) {
    if (!p) return "null";
    return "(" + std::to_string(p->backBufferWidth) + "x" + std::to_string(p->backBufferHeight) + " format " +
           std::to_string(static_cast<int>(p->backBufferFormat)) + " windowed " + text(p->windowed) +
           " depth " + text(p->enableAutoDepthStencil) + " " +
           std::to_string(static_cast<int>(p->autoDepthStencilFormat)) + " interval " +
           std::to_string(static_cast<int>(p->presentationInterval)) + ")";
}

}  // namespace platform::d3d9
