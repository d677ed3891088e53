#pragma once
// An event query: issuing it marks the point in the command stream; getData reports kFalse
// until the GPU has passed it, then kOk.
#include <cstdint>

#include "platform/d3d9/DeviceChild.h"
#include "platform/d3d9/Types.h"

namespace platform::d3d9 {

class Query final : public DeviceChild {
public:
    Result issue(uint32_t flags);  // kIssueEnd
    // Writes a 32-bit true into data (when size >= 4) once done. kGetDataFlush sends pending
    // commands so that a polling loop ends.
    Result getData(void* data, uint32_t size, uint32_t flags);

    explicit Query(Device* device) : DeviceChild(device, true) {}

private:
    ~Query() override;

    void* fence_ = nullptr;  // an OpenGL sync object
};

}  // namespace platform::d3d9
