#pragma once
// Values and records of the Direct3D 9 style device. Codes that the engine logs, stores or
// compares (results, formats, blend factors, filters, address modes) keep Direct3D's numbers;
// everything else uses our own enumerations.
#include <cstdint>

struct SDL_Window;

namespace platform::d3d9 {

using Result = int32_t;
inline constexpr Result kOk = 0;
inline constexpr Result kFalse = 1;  // "not yet" (query not ready)
inline constexpr Result kDeviceLost = static_cast<Result>(0x88760868u);
inline constexpr Result kDeviceNotReset = static_cast<Result>(0x88760869u);
inline constexpr Result kOutOfVideoMemory = static_cast<Result>(0x8876017Cu);
inline constexpr Result kInvalidCall = static_cast<Result>(0x8876086Cu);
inline constexpr Result kNotAvailable = static_cast<Result>(0x8876086Au);
inline constexpr bool failed(Result r) { return r < 0; }
inline constexpr bool succeeded(Result r) { return r >= 0; }

inline constexpr uint32_t kSdkVersion = 32;
inline constexpr uint32_t kDefaultAdapter = 0;
inline constexpr uint32_t kMaxTextureStages = 2;
inline constexpr uint32_t kMaxLights = 8;

enum class Format : int32_t {
    Unknown = 0,
    R8G8B8 = 20,
    A8R8G8B8 = 21,
    X8R8G8B8 = 22,
    R5G6B5 = 23,
    X1R5G5B5 = 24,
    A1R5G5B5 = 25,
    A4R4G4B4 = 26,
    D32 = 71,
    D15S1 = 73,
    D24S8 = 75,
    D24X8 = 77,
    D24X4S4 = 79,
    D16 = 80,
};

enum class DeviceType { Hardware, Reference };
enum class ResourceType { Surface, Texture };
enum class Pool { Default, Managed, SystemMem };

// Usage bits of textures, surfaces and vertex buffers.
inline constexpr uint32_t kUsageRenderTarget = 0x1;
inline constexpr uint32_t kUsageDepthStencil = 0x2;
inline constexpr uint32_t kUsageDynamic = 0x4;
inline constexpr uint32_t kUsageWriteOnly = 0x8;

// Lock flags.
inline constexpr uint32_t kLockDiscard = 0x1;
inline constexpr uint32_t kLockNoOverwrite = 0x2;
inline constexpr uint32_t kLockReadOnly = 0x4;

// Clear flags.
inline constexpr uint32_t kClearTarget = 0x1;
inline constexpr uint32_t kClearZBuffer = 0x2;
inline constexpr uint32_t kClearStencil = 0x4;

// Behaviour flags of device creation.
inline constexpr uint32_t kCreateHardwareVertexProcessing = 0x1;
inline constexpr uint32_t kCreateSoftwareVertexProcessing = 0x2;

// Capability bits.
inline constexpr uint32_t kVertexProcessingTransformAndLight = 0x1;
inline constexpr uint32_t kTextureCapsSquareOnly = 0x1;

enum class SwapEffect { Discard, Flip, Copy };
enum class PresentInterval { Default, One, Immediate };
enum class BackBufferType { Mono };
enum class TransformType { View, Projection, World };

enum class RenderState {
    AlphaBlendEnable,
    SrcBlend,
    DestBlend,
    DitherEnable,
    SpecularEnable,
    Lighting,
    ColorVertex,
    ZEnable,
    ZWriteEnable,
    CullMode,
    Ambient,
    Count
};

// Blend factor codes, for colour and alpha alike.
enum class Blend : uint32_t {
    Zero = 1,
    One = 2,
    SrcColor = 3,
    InvSrcColor = 4,
    SrcAlpha = 5,
    InvSrcAlpha = 6,
    DestAlpha = 7,
    InvDestAlpha = 8,
    DestColor = 9,
    InvDestColor = 10,
    SrcAlphaSat = 11,
};

enum class Cull : uint32_t { None = 1, Clockwise = 2, CounterClockwise = 3 };

enum class TextureStageState {
    ColorOp,
    ColorArg1,
    ColorArg2,
    AlphaOp,
    AlphaArg1,
    AlphaArg2,
    TexCoordIndex,
    Count
};
enum class TextureOp : uint32_t { Disable, SelectArg1, SelectArg2, Modulate };
enum class TextureArg : uint32_t { Diffuse, Current, Texture };

enum class SamplerState { MagFilter, MinFilter, MipFilter, AddressU, AddressV, Count };
enum class TextureFilter : uint32_t { None = 0, Point = 1, Linear = 2 };
enum class TextureAddress : uint32_t { Wrap = 1, Mirror = 2, Clamp = 3 };

enum class PrimitiveType { PointList, LineList, LineStrip, TriangleList, TriangleStrip, TriangleFan };

// Fixed-function vertex formats. Components are stored in this order: position (three floats,
// or four with the reciprocal w), normal (three floats), diffuse (an ARGB word: bytes B, G, R,
// A), then the texture coordinate sets (two floats each).
inline constexpr uint32_t kFvfXyz = 0x1;
inline constexpr uint32_t kFvfXyzRhw = 0x2;
inline constexpr uint32_t kFvfNormal = 0x4;
inline constexpr uint32_t kFvfDiffuse = 0x8;
inline constexpr uint32_t kFvfTex1 = 0x100;
inline constexpr uint32_t kFvfTex2 = 0x200;

enum class LightType { Point, Spot, Directional };
enum class QueryType { Event };
inline constexpr uint32_t kIssueEnd = 0x1;
inline constexpr uint32_t kGetDataFlush = 0x1;

struct Rect {
    int32_t left, top, right, bottom;
};

struct ColorValue {
    float r, g, b, a;
};

struct Vector3 {
    float x, y, z;
};

// Row-major, for row vectors (point x matrix); m[3][0..2] is the translation.
struct Matrix {
    float m[4][4];
};

struct Viewport {
    uint32_t x, y, width, height;
    float minZ, maxZ;
};

struct Light {
    LightType type;
    ColorValue diffuse, specular, ambient;
    Vector3 position, direction;
    float range, falloff;
    float attenuation0, attenuation1, attenuation2;
    float theta, phi;  // spot cone angles, radians
};

struct Material {
    ColorValue diffuse, ambient, specular, emissive;
    float power;
};

struct PresentParameters {
    uint32_t backBufferWidth;
    uint32_t backBufferHeight;
    Format backBufferFormat;
    uint32_t backBufferCount;
    uint32_t multiSampleType;  // 0: none (the only value accepted)
    SwapEffect swapEffect;
    SDL_Window* deviceWindow;  // null: the focus window
    bool windowed;
    bool enableAutoDepthStencil;
    Format autoDepthStencilFormat;
    uint32_t fullScreenRefreshRate;
    PresentInterval presentationInterval;
};

struct DisplayMode {
    uint32_t width, height, refreshRate;
    Format format;
};

struct AdapterIdentifier {
    char driver[512];
    char description[512];
    uint32_t vendorId, deviceId, subSysId, revision;
};

struct Caps {
    uint32_t vertexProcessingCaps;  // not 0: hardware transform and lighting
    uint32_t textureCaps;           // kTextureCapsSquareOnly
    uint32_t maxTextureWidth, maxTextureHeight;
    uint32_t maxTextureBlendStages, maxSimultaneousTextures;
    uint32_t maxActiveLights;
};

struct DeviceCreationParameters {
    uint32_t adapter;
    DeviceType deviceType;
    SDL_Window* focusWindow;
    uint32_t behaviorFlags;
};

struct SurfaceDesc {
    Format format;
    ResourceType type;
    uint32_t usage;
    Pool pool;
    uint32_t width, height;
};

struct LockedRect {
    int32_t pitch;
    void* bits;
};

}  // namespace platform::d3d9
