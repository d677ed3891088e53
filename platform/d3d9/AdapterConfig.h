#pragma once
// The answers the Direct3D object gives about the adapter. Tests change them before making
// the object to exercise the engine's fallbacks; a real run keeps the defaults.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/d3d9/Types.h"

namespace platform::d3d9 {

struct AdapterConfig {
    Format desktopFormat = Format::X8R8G8B8;
    // Accepted as textures (usage 0).
    std::vector<Format> textureFormats = {Format::X1R5G5B5, Format::R5G6B5,   Format::A1R5G5B5,
                                          Format::A4R4G4B4, Format::X8R8G8B8, Format::A8R8G8B8};
    // Accepted as render-target textures.
    std::vector<Format> renderTargetFormats = {Format::X1R5G5B5, Format::R5G6B5,   Format::A1R5G5B5,
                                               Format::A4R4G4B4, Format::X8R8G8B8, Format::A8R8G8B8};
    // Accepted as back buffers and display formats.
    std::vector<Format> backBufferFormats = {Format::X8R8G8B8, Format::R5G6B5, Format::X1R5G5B5};
    std::vector<Format> depthFormats = {Format::D16, Format::D24X8, Format::D24S8, Format::D32};
    bool squareTexturesOnly = false;
    uint32_t maxTextureSize = 0;                  // 0: what OpenGL allows
    bool hardwareVertexProcessing = true;         // the capability bits
    bool refuseHardwareVertexProcessing = false;  // device creation asking for it fails
    uint64_t textureMemoryBytes = 0;              // 0: the measured figure, else 256 MB
    std::string description;                      // empty: OpenGL's renderer string
    uint32_t vendorId = 0, deviceId = 0, subSysId = 0;
};

// Read when a Direct3D object is made.
void setAdapterConfig(const AdapterConfig& config);
AdapterConfig adapterConfig();
void resetAdapterConfig();

}  // namespace platform::d3d9
