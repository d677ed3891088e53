/*
 * Drives KPixelShader against a fake device that logs each call as a string and hands out handles
 * from a four-slot array. The fixture binds the fake before each test and unbinds it after, so
 * every shader call in a test reaches only this fake. The tests cover a create without tokens, a
 * refused create, the release and restore of every shader in g_PixelShaderList, selecting and
 * clearing shaders and constants, and what happens once no device is bound.
 */
#include "engine/render/d3d9/KPixelShader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace kpixel_shader_test {

// Records the calls pixel shaders make and hands out numbered shader objects.
class FakeDevice : public KPixelShaderDevice {
public:
    // Logs the first token before the failure check, so a refused create still shows up in the
    // call list.
    int32_t createPixelShader(const uint32_t* lpTokens, ShaderHandle* lpShader) override {
        calls.push_back("create " + std::to_string(lpTokens[0]));
        // Returns before the handle is written or counted, so nLive counts only the creates that
        // succeeded.
        if (nFailWith) return nFailWith;
        *lpShader = &shaders[nCreated++ % 4];
        nLive++;
        return 0;
    }
    void releasePixelShader(ShaderHandle) override {
        calls.push_back("release");
        nLive--;
    }
    void setPixelShader(ShaderHandle hShader) override { calls.push_back(hShader ? "set" : "set none"); }
    void setPixelShaderConstant(int nRegister, const float* lpValues) override {
        // Logs only the fourth value; std::to_string prints a float with six decimals, so 2
        // becomes "2.000000".
        calls.push_back("constant " + std::to_string(nRegister) + " " + std::to_string(lpValues[3]));
    }

    std::vector<std::string> calls;
    int32_t nFailWith = 0;
    int nCreated = 0;
    int nLive = 0;
    // Storage behind the handed-out handles; only the addresses are used, never the values.
    int shaders[4] = {};
};

class KPixelShaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        KPixelShader::bindDevice(nullptr, &device);
        testsupport::clearLog();
    }
    void TearDown() override { KPixelShader::bindDevice(nullptr, nullptr); }

    FakeDevice device;
    // create passes these tokens to the device, which logs their first word.
    const uint32_t tokens[2] = {0xFFFF0200u, 0x0000FFFFu};
};

TEST_F(KPixelShaderTest, WithoutTokensCreateFailsAndMakesNoDeviceCall) {
    KPixelShader shader;
    EXPECT_FALSE(shader.create());
    shader.apply();
    EXPECT_TRUE(device.calls.empty());
}

TEST_F(KPixelShaderTest, DeviceRefusalIsLoggedAndLeavesNoShader) {
    KPixelShader shader(tokens);
    device.nFailWith = static_cast<int32_t>(0x8876086Cu);
    EXPECT_FALSE(shader.create());
    EXPECT_FALSE(shader.hasDeviceShader());
    EXPECT_TRUE(testsupport::logHas("D3D9: CreatePixelShader returned 0x8876086C, ERROR"));
    shader.apply();
    // The failed create is the only call: apply makes no set call for a shader that holds no
    // device shader.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"create " + std::to_string(tokens[0])}));
}

TEST_F(KPixelShaderTest, DeviceLossReleasesAndRestoresEveryListedShader) {
    // The list is global and may already hold other shaders, so counts are taken relative to this
    // one.
    const int nBefore = g_PixelShaderList.getCount();
    {
        KPixelShader first(tokens), second(tokens), empty;
        // Constructing adds each shader to the list, even the one without tokens.
        EXPECT_EQ(g_PixelShaderList.getCount(), nBefore + 3);
        ASSERT_TRUE(first.create());
        ASSERT_TRUE(second.create());
        EXPECT_EQ(device.nLive, 2);

        // releaseAll and restoreAll walk the whole list; the shader without tokens stays without a
        // device shader through both.
        KPixelShader::releaseAll();
        EXPECT_EQ(device.nLive, 0);
        EXPECT_FALSE(first.hasDeviceShader());
        KPixelShader::restoreAll();
        EXPECT_EQ(device.nLive, 2);
        EXPECT_TRUE(second.hasDeviceShader());
        EXPECT_FALSE(empty.hasDeviceShader());

        // Creating again replaces the device shader instead of leaking it.
        ASSERT_TRUE(first.create());
        // Still two: the old device shader is released (one less) before the new one is counted
        // (one more).
        EXPECT_EQ(device.nLive, 2);
    }
    // Leaving the scope destroys all three, which releases their device shaders and takes them off
    // the list.
    EXPECT_EQ(device.nLive, 0);
    EXPECT_EQ(g_PixelShaderList.getCount(), nBefore);
}

TEST_F(KPixelShaderTest, ApplySelectsAndApplyNoneClears) {
    KPixelShader shader(tokens);
    ASSERT_TRUE(shader.create());
    device.calls.clear();
    const float values[4] = {0, 0, 0, 2};
    shader.apply();
    // A static call: the constant goes to the bound device whichever shader is selected.
    KPixelShader::setConstant(5, values);
    KPixelShader::applyNone();
    EXPECT_EQ(device.calls, (std::vector<std::string>{"set", "constant 5 2.000000", "set none"}));
}

TEST_F(KPixelShaderTest, NothingReachesAMissingDevice) {
    KPixelShader shader(tokens);
    ASSERT_TRUE(shader.create());
    device.calls.clear();
    const float values[4] = {};
    // With no device bound, every call below must do nothing and create must report failure.
    KPixelShader::bindDevice(nullptr, nullptr);
    shader.apply();
    KPixelShader::applyNone();
    KPixelShader::setConstant(0, values);
    EXPECT_FALSE(shader.create());
    EXPECT_TRUE(device.calls.empty());
    KPixelShader::bindDevice(nullptr, &device);
}

}  // namespace kpixel_shader_test
