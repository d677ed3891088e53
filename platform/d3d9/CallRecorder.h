#pragma once
// Test hook: every call made on a device and its objects, with its arguments as text and,
// for draws, the vertex bytes drawn. Off unless a test switches it on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/d3d9/Types.h"

namespace platform::d3d9 {

struct RecordedCall {
    std::string name;  // "setRenderState", "Texture::lockRect", ...
    std::string args;  // "AlphaBlendEnable=0, 1": values joined by ", "
    std::vector<uint8_t> vertices;
};

class CallRecorder {
public:
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }

    template <typename... A>
    void record(const char* name, const A&... args) {
        if (enabled_) add(name, join(args...), nullptr, 0);
    }
    template <typename... A>
    void recordDraw(const char* name, const void* vertices, size_t bytes, const A&... args) {
        if (enabled_) add(name, join(args...), vertices, bytes);
    }

    const std::vector<RecordedCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }
    size_t count(std::string_view name) const;
    // The newest call of that name, null when none.
    const RecordedCall* last(std::string_view name) const;

    // Text of one argument (public for the helpers of the device's records).
    static std::string text(bool value) { return value ? "true" : "false"; }
    static std::string text(float value);
    static std::string text(double value) { return text(static_cast<float>(value)); }
    static std::string text(const char* value) { return value ? value : "null"; }
    static std::string text(const std::string& value) { return value; }
    static std::string text(const Matrix* value);
    static std::string text(const Viewport* value);
    static std::string text(const Light* value);
    static std::string text(const Material* value);
    static std::string text(const Rect* value);
    static std::string text(const PresentParameters* value);
    template <typename T>
    static std::string text(const T& value) {
        if constexpr (std::is_enum_v<T>)
            return std::to_string(static_cast<long long>(value));
        else if constexpr (std::is_integral_v<T>)
            return std::to_string(value);
        else if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>)
            return value ? "object" : "null";
        else
            static_assert(std::is_enum_v<T>, "no text for this argument type");
    }

private:
    template <typename... A>
    static std::string join(const A&... args) {
        std::string out;
        ((out += (out.empty() ? "" : ", ") + text(args)), ...);
        return out;
    }
    void add(const char* name, std::string args, const void* vertices, size_t bytes);

    bool enabled_ = false;
    std::vector<RecordedCall> calls_;
};

}  // namespace platform::d3d9
