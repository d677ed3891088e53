#include "engine/core/KZipCipher.h"

#include <array>

namespace {

// The CRC-32 table of the zip format (reflected polynomial 0xEDB88320), built at compile time:
// each step of the key chain is one load from a fixed address. The loops below are one long
// chain of dependent steps, so the keys stay in locals (registers) for a whole block.
constexpr std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = makeCrcTable();

inline uint32_t crcStep(uint32_t nCrc, uint8_t nByte) { return kCrcTable[(nCrc ^ nByte) & 0xFFu] ^ (nCrc >> 8); }

inline uint8_t streamByte(uint32_t nKey2) {
    const uint32_t t = (nKey2 | 2u) & 0xFFFFu;
    return static_cast<uint8_t>((t * (t ^ 1u)) >> 8);
}

}  // namespace

KZipCipher::KZipCipher(const char* lpszPassword) : _nKeys{0x12345678u, 0x23456789u, 0x34567890u} {
    for (const char* p = lpszPassword ? lpszPassword : ""; *p; ++p) updateKeys(static_cast<uint8_t>(*p));
}

uint8_t KZipCipher::keyStreamByte() const { return streamByte(_nKeys[2]); }

void KZipCipher::updateKeys(uint8_t nPlain) {
    _nKeys[0] = crcStep(_nKeys[0], nPlain);
    _nKeys[1] = (_nKeys[1] + (_nKeys[0] & 0xFFu)) * 134775813u + 1u;
    _nKeys[2] = crcStep(_nKeys[2], static_cast<uint8_t>(_nKeys[1] >> 24));
}

void KZipCipher::decrypt(unsigned char* lpData, size_t nCount) {
    uint32_t k0 = _nKeys[0], k1 = _nKeys[1], k2 = _nKeys[2];
    for (size_t i = 0; i < nCount; ++i) {
        const uint8_t c = static_cast<uint8_t>(lpData[i] ^ streamByte(k2));
        lpData[i] = c;
        k0 = crcStep(k0, c);
        k1 = (k1 + (k0 & 0xFFu)) * 134775813u + 1u;
        k2 = crcStep(k2, static_cast<uint8_t>(k1 >> 24));
    }
    _nKeys[0] = k0, _nKeys[1] = k1, _nKeys[2] = k2;
}

void KZipCipher::encrypt(unsigned char* lpData, size_t nCount) {
    uint32_t k0 = _nKeys[0], k1 = _nKeys[1], k2 = _nKeys[2];
    for (size_t i = 0; i < nCount; ++i) {
        const uint8_t p = lpData[i];
        lpData[i] = static_cast<uint8_t>(p ^ streamByte(k2));
        k0 = crcStep(k0, p);
        k1 = (k1 + (k0 & 0xFFu)) * 134775813u + 1u;
        k2 = crcStep(k2, static_cast<uint8_t>(k1 >> 24));
    }
    _nKeys[0] = k0, _nKeys[1] = k1, _nKeys[2] = k2;
}
