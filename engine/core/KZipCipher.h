#pragma once
#include <cstddef>
#include <cstdint>

// The traditional zip encryption: a stream cipher of three 32-bit keys driven by the
// password and by the plain text. Each encrypted entry begins with a 12-byte header whose
// last byte lets a reader check the password before reading the rest.
class KZipCipher {
public:
    static constexpr size_t kHeaderSize = 12;

    explicit KZipCipher(const char* lpszPassword);

    void decrypt(unsigned char* lpData, size_t nCount);
    void encrypt(unsigned char* lpData, size_t nCount);

private:
    uint8_t keyStreamByte() const;
    void updateKeys(uint8_t nPlain);

    uint32_t _nKeys[3];
};
