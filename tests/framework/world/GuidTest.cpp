/*
 * Checks that Guid::NewGuid gives distinct version 4 ids and that ToString writes hyphenated hex.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "framework/world/Guid.h"

namespace {

using Quor::World::Guid;
using Quor::World::GuidHash;

TEST(GuidTest, NewIdsAreDistinctVersionFourIds) {
    std::unordered_set<Guid, GuidHash> seen;
    for (int i = 0; i < 10000; ++i) {
        const Guid id = Guid::NewGuid();
        // The high half of byte 6 holds the version, and the top two bits of byte 8 hold the
        // variant, binary 10.
        ASSERT_EQ(id.bytes()[6] >> 4, 4);
        ASSERT_EQ(id.bytes()[8] >> 6, 2);
        ASSERT_TRUE(seen.insert(id).second) << "repeated " << id.ToString();
    }
    EXPECT_TRUE(Guid().IsEmpty());
    EXPECT_FALSE(Guid::NewGuid().IsEmpty());
}

TEST(GuidTest, TextFormIsTheUsualHyphenatedHex) {
    Guid::Bytes bytes{};
    for (int i = 0; i < 16; ++i) {
        // Multiplying by 17 repeats a hex digit: 10 gives 170, or aa.
        bytes[i] = static_cast<std::uint8_t>(i * 17);
    }
    EXPECT_EQ(Guid(bytes).ToString(), "00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_EQ(Guid().ToString(), "00000000-0000-0000-0000-000000000000");
}

}  // namespace
