/*
 * Builds zip and tar archives byte by byte for the resource tests, all fields little-endian for
 * zip. makeZip turns each entry into its stored bytes through storeEntry (deflate, then
 * encryption), lets the optional damage hook change them, and writes a local header with the data,
 * while it collects a matching central directory record in a second buffer. After the last entry
 * it appends that directory and an end record that points back at it. The tar helpers write
 * 512-byte ustar headers with an octal checksum and pad each member's data to the next whole
 * block.
 */
#include "tests/resource/ArchiveBuilders.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "tools/support/ZipEntryWriter.h"

namespace restest {

namespace {

// Keeps only the low 16 bits, low byte first; 0x12345 is written as 45 23.
void put16(Bytes& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(Bytes& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void putText(Bytes& out, const std::string& s) { out.insert(out.end(), s.begin(), s.end()); }

struct Stored {
    Bytes raw;
    uint32_t crc, flags, method;
};

Stored storeEntry(const ZipEntry& e) {
    Stored s;
    // The CRC always covers the uncompressed data, whatever is stored.
    s.crc = ziptool::crcOf(e.data);
    s.method = e.deflate ? 8 : 0;
    s.flags = e.dataDescriptor ? 8 : 0;
    // Compression runs before encryption, so the password covers the deflated bytes.
    s.raw = e.deflate ? ziptool::deflateRaw(e.data) : e.data;
    if (!e.password.empty()) {
        s.flags |= 1;
        ziptool::HeaderFill fill;
        fill.fill(0x5C);
        // The encryption check byte is the high byte of the time when a data descriptor is
        // flagged, and the CRC's top byte otherwise.
        const auto check = e.dataDescriptor ? static_cast<uint8_t>(e.dosTime >> 8) : static_cast<uint8_t>(s.crc >> 24);
        s.raw = ziptool::encryptStored(s.raw, fill, check, e.password);
    }
    return s;
}

// The fields shared by local and central headers, from version 20 to the extra length (always 0).
void putEntryFields(Bytes& out, const ZipEntry& e, const Stored& s, uint32_t nUncompressed) {
    put16(out, 20);
    put16(out, s.flags);
    put16(out, s.method);
    put16(out, e.dosTime);
    put16(out, e.dosDate);
    put32(out, s.crc);
    // The compressed size is measured after damage, since makeZip calls the hook before writing
    // any header.
    put32(out, static_cast<uint32_t>(s.raw.size()));
    put32(out, nUncompressed);
    put16(out, static_cast<uint32_t>(e.name.size()));
    put16(out, 0);  // extra field
}

}  // namespace

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Byte i is i/7 plus the top two bits of a running generator state (0 to 3), cut to 8 bits; bytes
// 14 to 20 therefore lie between 2 and 5, which keeps the data compressible.
Bytes patternBytes(size_t nCount, uint32_t nSeed) {
    Bytes out(nCount);
    uint32_t x = nSeed * 2654435761u + 1;
    for (size_t i = 0; i < nCount; ++i) {
        x = x * 1664525u + 1013904223u;
        out[i] = static_cast<uint8_t>((i / 7) + ((x >> 28) & 3));
    }
    return out;
}

Bytes makeZip(const std::vector<ZipEntry>& entries, const ZipOptions& options) {
    Bytes out, central;
    for (const ZipEntry& e : entries) {
        Stored s = storeEntry(e);
        if (options.damage) options.damage(s.raw);
        // The local header's offset is taken before it is written, for the central record to point
        // at.
        uint32_t nOffset = static_cast<uint32_t>(out.size());
        put32(out, 0x04034b50);
        putEntryFields(out, e, s, static_cast<uint32_t>(e.data.size()));
        putText(out, e.name);
        out.insert(out.end(), s.raw.begin(), s.raw.end());

        put32(central, 0x02014b50);
        put16(central, 20);  // made by
        // Only the central record can claim a false uncompressed size; the local header keeps the
        // true one.
        putEntryFields(central, e, s, options.claimedSize ? options.claimedSize : static_cast<uint32_t>(e.data.size()));
        put16(central, 0);   // comment
        put16(central, 0);   // disk
        put16(central, 0);   // internal attributes
        // Names ending in '/' get external attribute 0x10; all other entries get 0.
        put32(central, !e.name.empty() && e.name.back() == '/' ? 0x10 : 0);
        put32(central, nOffset);
        putText(central, e.name);
    }
    // The directory starts where the last entry's data ends.
    uint32_t nCentralAt = static_cast<uint32_t>(out.size());
    out.insert(out.end(), central.begin(), central.end());
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    // Entry counts, on this disk and in total, are truncated to 16 bits like every put16 value.
    put16(out, static_cast<uint32_t>(entries.size()));
    put16(out, static_cast<uint32_t>(entries.size()));
    put32(out, static_cast<uint32_t>(central.size()));
    put32(out, nCentralAt);
    put16(out, 0);
    return out;
}

Bytes tarHeader(const TarEntry& e) {
    Bytes h(512, 0);
    // Copies at most maxLen bytes and adds no terminator; the header was zeroed, so a short text
    // is followed by zeros.
    auto set = [&](size_t at, const std::string& s, size_t maxLen) {
        memcpy(h.data() + at, s.data(), std::min(s.size(), maxLen));
    };
    char number[16];
    set(0, e.name, 100);
    set(100, "0000644", 8);
    set(108, "0000000", 8);
    set(116, "0000000", 8);
    // Eleven octal digits, so data up to 8 GiB less one byte fits; the twelfth byte of the field
    // stays zero.
    snprintf(number, sizeof(number), "%011o", static_cast<unsigned>(e.data.size()));
    set(124, e.sizeField.empty() ? std::string(number) : e.sizeField, 12);
    snprintf(number, sizeof(number), "%011o", e.mtime);
    set(136, number, 12);
    h[156] = static_cast<uint8_t>(e.type);
    if (e.gnuMagic)
        set(257, "ustar  ", 8);
    else
        set(257, std::string("ustar\0" "00", 8), 8);
    set(345, e.prefix, 155);
    // The checksum is summed with its own field read as eight spaces.
    memset(h.data() + 148, ' ', 8);
    unsigned sum = 0;
    for (uint8_t c : h) sum += c;
    if (e.badChecksum) sum += 1;
    // The largest sum, 512 × 255 = 130560, is 377000 in octal, so six digits always suffice.
    snprintf(number, sizeof(number), "%06o", sum);
    memcpy(h.data() + 148, number, 7);  // six digits and a NUL, then the blank
    return h;
}

Bytes tarMember(const TarEntry& e) {
    Bytes out = tarHeader(e);
    out.insert(out.end(), e.data.begin(), e.data.end());
    // Rounds up to a multiple of 512: 513 bytes (header and one data byte) grow to 1024, and an
    // empty file stays at 512.
    out.resize((out.size() + 511) / 512 * 512, 0);
    return out;
}

Bytes tarLongName(const std::string& longName) {
    Bytes data = bytesOf(longName);
    // The long name is stored with a terminating NUL, and its length counts that byte.
    data.push_back(0);
    return tarMember(TarEntry("././@LongLink", data, 'L'));
}

Bytes zeroBlock() { return Bytes(512, 0); }

Bytes concat(const std::vector<Bytes>& parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace restest
