/*
 * Helpers for Direct3D tests: reading a device's back buffer into an image, and two fixed adapter
 * configurations for devices under test.
 */
#include "tests/support/D3d9TestWindow.h"

#include "platform/d3d9/Surface.h"

namespace testsupport {

namespace d3d = platform::d3d9;

d3d::Image readBackBuffer(d3d::Device& device) {
    d3d::Surface* lpBack = nullptr;
    d3d::Image image;
    // A failed call marks the test failed but goes on; with no surface the image comes back empty.
    EXPECT_EQ(device.getBackBuffer(0, 0, d3d::BackBufferType::Mono, &lpBack), d3d::kOk);
    if (!lpBack) return image;
    EXPECT_TRUE(device.hooks().readBack(lpBack, &image));
    // The surface getBackBuffer handed out is released once read.
    lpBack->release();
    return image;
}

d3d::AdapterConfig testAdapterConfig() {
    d3d::AdapterConfig adapter;
    adapter.description = "Test Adapter";
    adapter.maxTextureSize = 4096;
    return adapter;
}

d3d::AdapterConfig identifiedAdapterConfig() {
    d3d::AdapterConfig config;
    config.description = "Test Adapter";
    config.vendorId = 0x10DE;
    config.deviceId = 0x1234;
    config.subSysId = 0xABCD0001;
    config.maxTextureSize = 2048;
    return config;
}

}  // namespace testsupport
