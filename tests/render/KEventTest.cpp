/*
 * Pins KEvent's binary layout: each field's offset, the total size and the widths of its two
 * narrow fields. It then checks that assigning a value-initialised event leaves every byte zero,
 * padding included.
 */
#include "engine/render/KEvent.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

// Window procedures of every back-end and the game read these fields by position.
TEST(KEventTest, FieldsSitAtTheirFixedOffsets) {
    // Pairs each field's measured offset with the offset it must keep; the name only labels a
    // failure.
    struct Field {
        const char* name;
        size_t offset;
        size_t expected;
    };
    const Field fields[] = {
        {"nType", offsetof(KEvent, nType), 0},
        {"nMouseX", offsetof(KEvent, nMouseX), 4},
        {"nMouseY", offsetof(KEvent, nMouseY), 8},
        {"nButton", offsetof(KEvent, nButton), 12},
        {"nWheelDelta", offsetof(KEvent, nWheelDelta), 16},
        {"cChar", offsetof(KEvent, cChar), 18},
        {"nVirtualKey", offsetof(KEvent, nVirtualKey), 20},
        {"nMessage", offsetof(KEvent, nMessage), 24},
        {"nKeyCode", offsetof(KEvent, nKeyCode), 28},
        {"nLParam", offsetof(KEvent, nLParam), 32},
        {"nCharCode", offsetof(KEvent, nCharCode), 36},
        {"nTouchState", offsetof(KEvent, nTouchState), 40},
        {"nTouchParam1", offsetof(KEvent, nTouchParam1), 44},
        {"nTouchParam2", offsetof(KEvent, nTouchParam2), 48},
        {"nTouchParam3", offsetof(KEvent, nTouchParam3), 52},
        {"nTouchX", offsetof(KEvent, nTouchX), 56},
        {"nTouchY", offsetof(KEvent, nTouchY), 60},
        {"nPrevTouchX", offsetof(KEvent, nPrevTouchX), 64},
        {"nPrevTouchY", offsetof(KEvent, nPrevTouchY), 68},
        {"nReserved", offsetof(KEvent, nReserved), 72},
    };
    for (const Field& field : fields) EXPECT_EQ(field.offset, field.expected) << field.name;
    // With nReserved at 72, a total of 92 means nReserved and any trailing bytes cover bytes 72 to
    // 91.
    EXPECT_EQ(sizeof(KEvent), 92u);
    // nWheelDelta fills bytes 16 and 17 and cChar byte 18, so byte 19 lies unused before
    // nVirtualKey at 20.
    EXPECT_EQ(sizeof(KEvent::nWheelDelta), 2u);
    EXPECT_EQ(sizeof(KEvent::cChar), 1u);
}

TEST(KEventTest, ValueInitialisationZeroesEveryByte) {
    KEvent event;
    // Every byte is set to 0xAB first, so any byte the assignment skips shows up as non-zero.
    std::memset(&event, 0xAB, sizeof(event));
    event = KEvent{};
    const auto* lpBytes = reinterpret_cast<const unsigned char*>(&event);
    // ASSERT stops at the first non-zero byte and reports its index.
    for (size_t i = 0; i < sizeof(event); i++) ASSERT_EQ(lpBytes[i], 0u) << "byte " << i;
}
