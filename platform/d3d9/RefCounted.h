#pragma once
// Reference counting of the device's objects: made with one reference, destroyed when the
// last one is released.
#include <cstdint>

namespace platform::d3d9 {

class RefCounted {
public:
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    virtual uint32_t addRef() { return ++refs_; }
    // The count left; 0 means the object is gone.
    virtual uint32_t release() {
        uint32_t left = --refs_;
        if (left == 0) delete this;
        return left;
    }

protected:
    RefCounted() = default;
    virtual ~RefCounted() = default;
    uint32_t refs_ = 1;
};

}  // namespace platform::d3d9
