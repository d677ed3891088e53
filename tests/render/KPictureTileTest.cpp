/*
 * Checks where KPictureTile::countTiles stops: at zero for a null table or an all-zero first
 * record, at sixteen records at most, and at the first record whose width is empty or reversed.
 */
#include "engine/render/KPictureTile.h"

#include <gtest/gtest.h>

TEST(KPictureTileTest, TableEndsAtTheTerminatorOrTheSixteenthRecord) {
    const KPictureTile zero{};
    EXPECT_EQ(KPictureTile::countTiles(nullptr), 0);
    EXPECT_EQ(KPictureTile::countTiles(&zero), 0);

    KPictureTile tiles[20];
    // Every record here has a positive width, so only the sixteen-record cap can end the count of
    // twenty.
    for (int i = 0; i < 20; i++) tiles[i] = {0, 0, 512, 512, 0, 0, 0};
    EXPECT_EQ(KPictureTile::countTiles(tiles), 16);

    tiles[3] = {100, 0, 100, 512, 0, 0, 0};  // empty width ends the table
    EXPECT_EQ(KPictureTile::countTiles(tiles), 3);
    tiles[3] = {200, 0, 100, 512, 0, 0, 0};  // reversed edges too
    EXPECT_EQ(KPictureTile::countTiles(tiles), 3);
}
