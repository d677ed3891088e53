#include "engine/core/KZipCipher.h"

#include <zlib.h>

namespace {

// The cipher's state in locals: the loops below are one long chain of dependent steps, so
// keeping the keys in registers matters more than anything else here.
struct Keys {
    uint32_t k0, k1, k2;
    const z_crc_t* crc;

    uint8_t streamByte() const {
        uint32_t t = (k2 | 2u) & 0xFFFFu;
        return static_cast<uint8_t>((t * (t ^ 1u)) >> 8);
    }
    void update(uint8_t plain) {
        k0 = crc[(k0 ^ plain) & 0xFFu] ^ (k0 >> 8);
        k1 = (k1 + (k0 & 0xFFu)) * 134775813u + 1u;
        k2 = crc[(k2 ^ (k1 >> 24)) & 0xFFu] ^ (k2 >> 8);
    }
};

}  // namespace

KZipCipher::KZipCipher(const char* lpszPassword) : _nKeys{0x12345678u, 0x23456789u, 0x34567890u} {
    for (const char* p = lpszPassword ? lpszPassword : ""; *p; ++p) updateKeys(static_cast<uint8_t>(*p));
}

uint8_t KZipCipher::keyStreamByte() const { return Keys{_nKeys[0], _nKeys[1], _nKeys[2], nullptr}.streamByte(); }

void KZipCipher::updateKeys(uint8_t nPlain) {
    Keys keys{_nKeys[0], _nKeys[1], _nKeys[2], get_crc_table()};
    keys.update(nPlain);
    _nKeys[0] = keys.k0, _nKeys[1] = keys.k1, _nKeys[2] = keys.k2;
}

void KZipCipher::decrypt(unsigned char* lpData, size_t nCount) {
    Keys keys{_nKeys[0], _nKeys[1], _nKeys[2], get_crc_table()};
    for (size_t i = 0; i < nCount; ++i) {
        lpData[i] ^= keys.streamByte();
        keys.update(lpData[i]);
    }
    _nKeys[0] = keys.k0, _nKeys[1] = keys.k1, _nKeys[2] = keys.k2;
}

void KZipCipher::encrypt(unsigned char* lpData, size_t nCount) {
    Keys keys{_nKeys[0], _nKeys[1], _nKeys[2], get_crc_table()};
    for (size_t i = 0; i < nCount; ++i) {
        uint8_t nPlain = lpData[i];
        lpData[i] ^= keys.streamByte();
        keys.update(nPlain);
    }
    _nKeys[0] = keys.k0, _nKeys[1] = keys.k1, _nKeys[2] = keys.k2;
}
