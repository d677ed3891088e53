// Loading with a size limit: a file over it is refused from the size its archive gives,
// before anything is read or inflated; a file at the limit loads.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "tests/resource/ArchiveBuilders.h"
#include "tests/resource/ResourceFixture.h"

namespace resource_size_limit_test {

using restest::Bytes;

class ResourceSizeLimitTest : public restest::ResourceTest {
protected:
    // Loads a data file with that limit; gives whether it loaded, its size and the flag.
    static bool loadLimited(const std::string& dataName, uint32_t nMax, uint32_t& nSize, bool& bTooLarge) {
        unsigned char* lpBuffer = nullptr;
        nSize = 0;
        const bool bLoaded =
            KResourceRegistry::loadFile(KPlatform::makeDataPath(dataName.c_str()), lpBuffer, nSize, nMax, &bTooLarge);
        delete[] lpBuffer;
        return bLoaded;
    }
};

TEST_F(ResourceSizeLimitTest, AtTheLimitLoadsAboveItIsRefusedInEveryKindOfArchive) {
    const Bytes text(1000, 'a');
    const std::string zip = writeArchive("limit.zip", restest::makeZip({{"big.scn", text, true}}));
    ASSERT_EQ(KResourceRegistry::addArchive(zip.c_str(), 0, ""), K_RESOURCE_OK);
    const std::string tar = writeArchive("limit.tar", restest::concat({restest::tarMember({"tarred.scn", text}),
                                                                       restest::zeroBlock(), restest::zeroBlock()}));
    ASSERT_EQ(KResourceRegistry::addArchive(tar.c_str(), 0, ""), K_RESOURCE_OK);
    const std::string loose = temp.write("loose.scn", text);

    for (const std::string& name : {std::string("big.scn"), std::string("tarred.scn"), loose}) {
        uint32_t nSize = 0;
        bool bTooLarge = true;
        EXPECT_TRUE(loadLimited(name, 1000, nSize, bTooLarge)) << name;
        EXPECT_EQ(nSize, 1000u) << name;
        EXPECT_FALSE(bTooLarge) << name;
        testsupport::clearLog();
        EXPECT_FALSE(loadLimited(name, 999, nSize, bTooLarge)) << name;
        EXPECT_TRUE(bTooLarge) << name;
        EXPECT_TRUE(testsupport::logHas(std::string("Resource: '") + KPlatform::makeDataPath(name.c_str()) +
                                        "' holds 1000 bytes, more than the 999 its kind may hold, ERROR"))
            << name;
    }
    uint32_t nSize = 0;
    bool bTooLarge = true;
    EXPECT_FALSE(loadLimited("missing.scn", 999, nSize, bTooLarge));
    EXPECT_FALSE(bTooLarge);  // missing is not too large
}

// A small entry that claims to inflate to far more than the limit is refused on its claim:
// neither inflated nor even checked against its packed size.
TEST_F(ResourceSizeLimitTest, AnEntryIsRefusedOnTheSizeItClaimsBeforeItIsInflated) {
    const Bytes zeros(4 * 1024 * 1024, 0);  // packs to a few kilobytes
    const std::string bomb = writeArchive("bomb.zip", restest::makeZip({{"bomb.scn", zeros, true}}));
    ASSERT_EQ(KResourceRegistry::addArchive(bomb.c_str(), 0, ""), K_RESOURCE_OK);
    const std::string liar = writeArchive(
        "liar.zip", restest::makeZip({{"liar.scn", restest::bytesOf("short"), true}}, restest::ZipOptions(nullptr, 1u << 30)));
    ASSERT_EQ(KResourceRegistry::addArchive(liar.c_str(), 0, ""), K_RESOURCE_OK);

    for (const char* szName : {"bomb.scn", "liar.scn"}) {
        testsupport::clearLog();
        uint32_t nSize = 0;
        bool bTooLarge = false;
        EXPECT_FALSE(loadLimited(szName, 1024 * 1024, nSize, bTooLarge)) << szName;
        EXPECT_TRUE(bTooLarge) << szName;
        // Only the size was looked at: no archive error about the entry's data.
        for (const std::string& line : testsupport::logMessages())
            EXPECT_EQ(line.find("cannot read"), std::string::npos) << line;
    }
}

}  // namespace resource_size_limit_test
