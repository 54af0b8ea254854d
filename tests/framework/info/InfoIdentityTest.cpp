/*
 * Checks the two identities of a record, an unsigned 32-bit number and a case-sensitive text key,
 * and the copying of records that carry them. Null is zero for the number and empty text for the
 * key. The tests cover conversion, parsing, ordering and hashing, then cloning through the base
 * type and the search for the largest id.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/info/BaseInfo.h"
#include "framework/info/BhvInfo.h"
#include "framework/info/InfoID.h"
#include "framework/info/InfoKey.h"
#include "framework/info/InfoUtil.h"
#include "framework/utils/TypeUtil.h"

namespace {

using Quor::Info::InfoID;
using Quor::Info::InfoKey;

TEST(InfoID, SignedNumbersBelowZeroBecomeNull) {
    // A plain conversion to unsigned would turn -5 into 4294967291, a valid-looking id. Negative
    // input gives zero instead.
    EXPECT_EQ(InfoID(-5), InfoID::Null);
    EXPECT_EQ(InfoID(5).id, 5u);
    InfoID converted = -1;
    EXPECT_EQ(converted.id, 0u);
}

TEST(InfoID, ParsesOnlyUnsignedDecimalText) {
    EXPECT_EQ(InfoID(std::string_view("4294967295")).id, 4294967295u);
    EXPECT_EQ(InfoID(std::string_view("17")).id, 17u);
    EXPECT_EQ(InfoID(std::string_view(" +3 ")).id, 3u);
    // The first text is one above the largest 32-bit value. The others show that a single plus
    // sign and outer spaces are accepted, but that digits must follow and nothing else may stand
    // between or after them.
    for (std::string_view bad : {"4294967296", "-1", "", " ", "+", "12a", "1 2", "++3", "0x10"}) {
        EXPECT_ANY_THROW(InfoID{bad}) << "text '" << bad << "'";
    }
}

TEST(InfoID, OrdersAsUnsignedAndPrintsDecimal) {
    // Read as a signed number, 4294967294 would be -2 and sort below 5.
    EXPECT_TRUE(InfoID(4294967294u) > InfoID(5));
    EXPECT_TRUE(InfoID(5) < InfoID(4294967294u));
    EXPECT_EQ(InfoID(17).ToString(), "17");
    EXPECT_EQ(InfoID::Null.ToString(), "0");
    // The hash is the same 32 bits read as signed, so the largest id gives -1.
    EXPECT_EQ(InfoID(4294967295u).GetHashCode(), -1);
}

TEST(InfoKey, NullMeansEmptyAndComparisonIsCaseSensitive) {
    EXPECT_TRUE(InfoKey::Null.isNull());
    EXPECT_TRUE(InfoKey("").IsNull());
    EXPECT_FALSE(InfoKey("a").isNull());
    EXPECT_NE(InfoKey("A"), InfoKey("a"));
    EXPECT_EQ(InfoKey("a"), InfoKey(std::string("a")));
    EXPECT_EQ(InfoKey(" x ").ToString(), " x ");
    // The map needs both the hash and the equality of the key to respect case, or the second entry
    // would collide with the first and be dropped.
    std::unordered_map<InfoKey, int> table{{"a", 1}, {"A", 2}};
    EXPECT_EQ(table.at("A"), 2);
}

TEST(InfoKey, GuidIsTheMd5DigestOfTheText) {
    // MD5("") = d41d8cd98f00b204e9800998ecf8427e; the first three groups print little-endian.
    EXPECT_EQ(Quor::Utils::TypeUtil::GuidToString(InfoKey("").ToGuid()), "d98c1dd4-008f-04b2-e980-0998ecf8427e");
    // MD5("abc") = 900150983cd24fb0d6963f7d28e17f72
    auto abc = InfoKey("abc").ToGuid();
    // The stored bytes stay in digest order; the reversal belongs to printing alone.
    EXPECT_EQ(abc[0], 0x90);
    EXPECT_EQ(abc[15], 0x72);
    EXPECT_EQ(InfoKey("abc").ToGuid(), abc);
    EXPECT_NE(InfoKey("abd").ToGuid(), abc);
    // UTF-8 bytes: MD5("é") = the digest of c3 a9.
    EXPECT_EQ(InfoKey("\xc3\xa9").ToGuid(), Quor::Utils::TypeUtil::StringToGuid("\xc3\xa9"));
}

struct ListRecord : Quor::Info::BaseInfoOf<ListRecord> {
    using FieldBase = Quor::Info::BaseInfo;
    std::shared_ptr<std::vector<int>> shared = std::make_shared<std::vector<int>>();
    std::vector<int> owned;
    std::string name;
};

TEST(BaseInfo, CloneKeepsTheConcreteTypeAndIsShallow) {
    auto original = std::make_shared<ListRecord>();
    original->id = 3;
    original->key = "three";
    original->name = "n";
    original->owned = {1};
    // The call returns a base pointer, so the cast below proves that the copy was made as a
    // ListRecord and not cut down to its base.
    std::shared_ptr<Quor::Info::BaseInfo> copy = original->Clone();
    auto typed = std::dynamic_pointer_cast<ListRecord>(copy);
    ASSERT_NE(typed, nullptr);
    EXPECT_NE(typed.get(), original.get());
    EXPECT_EQ(typed->id, InfoID(3));
    EXPECT_EQ(typed->key, InfoKey("three"));
    EXPECT_EQ(typed->name, "n");
    // The copy took the pointer and not the list, so a value added through it appears in the
    // original too.
    typed->shared->push_back(9);
    EXPECT_EQ(*original->shared, std::vector<int>{9});
}

TEST(BaseInfo, DefaultsAndBhvInfoClone) {
    Quor::Info::BhvInfo info;
    EXPECT_EQ(info.id, InfoID::Null);
    EXPECT_TRUE(info.key.isNull());
    EXPECT_TRUE(info.prefab.empty());
    info.prefab = "ball";
    auto copy = std::dynamic_pointer_cast<Quor::Info::BhvInfo>(info.Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->prefab, "ball");
}

TEST(InfoUtil, FindMaxIDComparesUnsigned) {
    // Compared as signed, 4294967294 would count as -2 and 7 would win.
    std::vector<InfoID> ids{3, 4294967294u, 7};
    EXPECT_EQ(Quor::Info::InfoUtil::FindMaxID(&ids), InfoID(4294967294u));
    std::vector<InfoID> empty;
    EXPECT_EQ(Quor::Info::InfoUtil::FindMaxID(&empty), InfoID::Null);
    // An empty list yields Null, but a null pointer is an error. The catch block is written out
    // because the message is checked as well as the type.
    try {
        Quor::Info::InfoUtil::FindMaxID(nullptr);
        FAIL() << "a missing list must throw";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Empty list");
    }
}

}  // namespace
