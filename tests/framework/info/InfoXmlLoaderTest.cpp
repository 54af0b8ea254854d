#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/framework/info/InfoFixture.h"

namespace InfoTesting {
namespace {

using Quor::Info::InfoID;
using Quor::Info::InfoKey;

// A record with neither id nor key gets this number as its id and the same number in decimal as
// its key, which is why the first test can look one up as "4294967294".
constexpr std::uint32_t kFirst = Quor::Info::Details::InfoService::kFirstInfoID;

class InfoXmlLoaderTest : public InfoFixture {};

TEST_F(InfoXmlLoaderTest, OneRecordPerElementInFileOrderWithNumbersAndKeysSettled) {
    WriteRecords("LevelRecord", R"(<levels>
        <!-- first -->
        <level><id>3</id><pads>30</pads></level>
        <level><id>1</id></level>
        <!-- second -->
        <level><id>2</id><key>two</key></level>
        <level><pads>40</pads></level>
    </levels>)");
    infos_.LoadInfo<LevelRecord>();
    // Ids come back in file order, not sorted: 3, 1, 2, then the number given to the last record.
    // The XML comments between the elements take no place in the list.
    EXPECT_EQ(infos_.GetAllIDs<LevelRecord>(), (std::vector<InfoID>{3, 1, 2, kFirst}));
    EXPECT_EQ(infos_.GetInfo<LevelRecord>(InfoID(3))->key, InfoKey("3"));
    EXPECT_EQ(infos_.GetInfo<LevelRecord>(InfoKey("two"))->id, InfoID(2));
    auto numbered = infos_.GetInfo<LevelRecord>(InfoKey("4294967294"));
    ASSERT_NE(numbered, nullptr);
    EXPECT_EQ(numbered->pads, 40);
    // The counter holds the next number to hand out. One record needed a number and took kFirst,
    // so it now stands one lower.
    EXPECT_EQ(infos_.lastInfoID(), kFirst - 1);
    EXPECT_EQ(log_.Lines().size(), 0u);
}

TEST_F(InfoXmlLoaderTest, TheCounterRunsAcrossRecordTypes) {
    WriteRecords("LevelRecord", "<r><a/><a><id>5</id></a></r>");
    WriteRecords("PadRecord", "<r><p/><p/></r>");
    infos_.LoadInfo<LevelRecord>();
    infos_.LoadInfos<PadRecord>();
    // The first level takes kFirst and the second brings its own 5, so one number is used. The two
    // pads then take kFirst - 1 and kFirst - 2, which leaves kFirst - 3 as the next.
    EXPECT_EQ(infos_.GetAllIDs<LevelRecord>(), (std::vector<InfoID>{kFirst, 5}));
    EXPECT_TRUE(infos_.HasInfos<PadRecord>(InfoID(kFirst - 1)));
    EXPECT_TRUE(infos_.HasInfos<PadRecord>(InfoID(kFirst - 2)));
    EXPECT_EQ(infos_.lastInfoID(), kFirst - 3);
}

TEST_F(InfoXmlLoaderTest, ListFormGroupsRecordsSharingIdOrKeyInFileOrder) {
    WriteRecords("PadRecord", R"(<pads>
        <pad><id>1</id><degree>10</degree></pad>
        <pad><id>1</id><prototype>1</prototype></pad>
        <!-- a comment is no record -->
        <pad><id>2</id><degree>30</degree></pad>
        <pad><id>1</id><degree>40</degree></pad>
    </pads>)");
    infos_.LoadInfos<PadRecord>();
    auto group = infos_.GetInfos<PadRecord>(InfoID(1));
    ASSERT_TRUE(group);
    std::vector<float> degrees;
    for (const auto& pad : group) degrees.push_back(pad->degree);
    // The second record of the group gives no degree, so it shows the default 0; had its prototype
    // been applied, it would show the 10 of the record before it.
    EXPECT_EQ(degrees, (std::vector<float>{10, 0, 40})) << "prototypes are ignored in the list form";
    EXPECT_EQ(infos_.GetInfos<PadRecord>(InfoID(2)).size(), 1u);
    // By key, equal contents are enough. The next line compares the list handles without
    // dereferencing them, so asking twice for one id must give the same list, not a fresh copy.
    EXPECT_EQ(*infos_.GetInfos<PadRecord>(InfoKey("1")).list(), *group.list());
    EXPECT_EQ(infos_.GetInfos<PadRecord>(InfoID(1)).list(), group.list());
    EXPECT_EQ(infos_.lastInfoID(), kFirst) << "every record has its id: no number was handed out";
    EXPECT_EQ(log_.Lines().size(), 0u);
}

TEST_F(InfoXmlLoaderTest, PrototypeCopiesWhatTheRecordDoesNotGiveAndSharesLists) {
    WriteRecords("LevelRecord", R"(<levels>
        <level><id>1</id><key>base</key><pads>12</pads><rarities>3,1</rarities><names>a</names></level>
        <level><prototype>base</prototype><key>copy</key><names>b</names></level>
        <level><prototype>base</prototype><key>own</key><id>7</id><rarities>9</rarities></level>
    </levels>)");
    infos_.LoadInfo<LevelRecord>();
    auto base = infos_.GetInfo<LevelRecord>(InfoKey("base"));
    auto copy = infos_.GetInfo<LevelRecord>(InfoKey("copy"));
    auto own = infos_.GetInfo<LevelRecord>(InfoKey("own"));
    ASSERT_TRUE(base && copy && own);
    // The id is not taken from the prototype, as a second 1 would be a duplicate; the copy is
    // numbered from the counter like other records without an id.
    EXPECT_EQ(copy->id, InfoID(kFirst));
    EXPECT_EQ(copy->pads, 12);
    EXPECT_EQ(copy->names, std::vector<std::string>{"b"});
    EXPECT_EQ(copy->rarities, base->rarities) << "a prototype's list is shared, not copied";
    // Written through one record and read through the other: changing the list of a loaded record
    // reaches the records that took it from their prototype. `own` gave its own list and stays at
    // 9.
    base->rarities->push_back(5);
    EXPECT_EQ(*copy->rarities, (std::vector<int>{3, 1, 5}));
    EXPECT_EQ(own->id, InfoID(7));
    EXPECT_EQ(*own->rarities, std::vector<int>{9});
    EXPECT_EQ(base->names, std::vector<std::string>{"a"});
}

TEST_F(InfoXmlLoaderTest, AttributesAreNotFields) {
    WriteRecords("LevelRecord", R"(<r><level id="4" pads="3"/></r>)");
    infos_.LoadInfo<LevelRecord>();
    // Fields are child elements, so id="4" is ignored: the record counts as having no id and gets
    // kFirst, and its pads stay 0.
    EXPECT_EQ(infos_.GetAllIDs<LevelRecord>(), std::vector<InfoID>{kFirst});
    EXPECT_EQ(infos_.GetInfo<LevelRecord>(InfoID(kFirst))->pads, 0);
}

TEST_F(InfoXmlLoaderTest, EmptyRootGivesEmptyTables) {
    WriteRecords("LevelRecord", "<levels/>");
    infos_.LoadInfo<LevelRecord>();
    // A type loaded from an empty root answers with an empty list. A type that was not loaded
    // throws std::out_of_range instead, which the failure tests below rely on.
    EXPECT_TRUE(infos_.GetAllIDs<LevelRecord>().empty());
    EXPECT_EQ(log_.Lines().size(), 0u);
}

// One input that must fail. The name becomes part of the test's name, where GoogleTest accepts
// only letters, digits and underscores.
struct BadFile {
    const char* name;
    const char* xml;  ///< null: no file at all
    const char* message;  ///< start of the error text
};

class InfoXmlLoaderFailure : public InfoXmlLoaderTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(InfoXmlLoaderFailure, RaisesNamingTheFileAndRegistersNothing) {
    if (GetParam().xml != nullptr) WriteRecords("LevelRecord", GetParam().xml);
    try {
        infos_.LoadInfo<LevelRecord>();
        FAIL() << "loading must fail";
    } catch (const std::exception& error) {
        // rfind from position 0 can match only at the very start, so this is a prefix test that
        // leaves the rest of the message, such as the parser's own words, free.
        EXPECT_EQ(std::string(error.what()).rfind(GetParam().message, 0), 0u) << error.what();
    }
    // Holds even where good records came before the bad one, as in DuplicateId: a failed load
    // leaves no partial table.
    EXPECT_THROW(infos_.GetAllIDs<LevelRecord>(), std::out_of_range);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InfoXmlLoaderFailure,
    ::testing::Values(
        BadFile{"Missing", nullptr, "Info/LevelRecord: record file is missing or empty"},
        BadFile{"Blank", " \n ", "Info/LevelRecord: record file is missing or empty"},
        BadFile{"Malformed", "<r>\n<l><id>1</id></l>\n<l>\n</r>", "Info/LevelRecord: line 4: "},
        BadFile{"LaterPrototype", "<r><l><prototype>b</prototype></l><l><key>b</key></l></r>",
                "Info/LevelRecord: record 1: prototype 'b' names no earlier record"},
        BadFile{"DuplicateId", "<r><l><id>1</id></l><l><id>1</id></l></r>",
                "Info/LevelRecord: record 2: duplicate id 1"},
        BadFile{"KeyEqualsDefaultKey", "<r><l><id>1</id><key>2</key></l><l><id>2</id></l></r>",
                "Info/LevelRecord: record 2: duplicate key '2'"},
        BadFile{"PrototypeWithoutOwnKey", "<r><l><key>a</key></l><l><prototype>a</prototype></l></r>",
                "Info/LevelRecord: record 2: duplicate key 'a'"},
        // What a record says must be what it holds: a text that does not read, a misspelt or
        // unknown element, a value the record's own rules refuse.
        BadFile{"TextThatIsNoNumber", "<r>\n<l><id>1</id></l>\n<l><id>2</id><pads>many</pads></l></r>",
                "Info/LevelRecord: line 3: <pads>: 'many' is not a valid int"},
        BadFile{"IdThatIsNoNumber", "<r>\n\n  <l>\n    <id>two</id>\n  </l>\n</r>",
                "Info/LevelRecord: line 4: <id>: 'two' is not an unsigned 32-bit number"},
        BadFile{"NumberTooLarge", "<r><l><pads>10000000000</pads></l></r>",
                "Info/LevelRecord: line 1: <pads>: '10000000000' is out of the range of int"},
        BadFile{"BadListItem", "<r>\n<l><rarities>3,x</rarities></l></r>", "Info/LevelRecord: line 2: <rarities>: 'x' is not a valid int"},
        BadFile{"MisspeltElement", "<r>\n<l><id>1</id>\n<pad>3</pad></l></r>",
                "Info/LevelRecord: line 3: <pad> is no field of LevelRecord (its fields: id, key, pads, rarities, names)"},
        BadFile{"TextBesideTheRecords", "<r><l><id>1</id></l>\nlevel two</r>",
                "Info/LevelRecord: line 1: only record elements and comments belong under the root"},
        BadFile{"ValueTheRecordRefuses", "<r>\n<l>\n<id>1</id>\n<pads>-2</pads></l></r>",
                "Info/LevelRecord: line 4: <pads>: a level has no fewer than 0 pads"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InfoXmlLoaderTest, TheListFormRefusesTheSameWay) {
    WriteRecords("PadRecord", "<pads>\n<pad><id>1</id><degree>10</degree></pad>\n<pad><id>1</id><degre>4</degre></pad></pads>");
    try {
        infos_.LoadInfos<PadRecord>();
        FAIL() << "a misspelt element must be refused";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()), "Info/PadRecord: line 3: <degre> is no field of PadRecord (its fields: id, key, degree)");
    }
    // A prototype element has no effect in the list form, but it is no mistake.
    WriteRecords("LevelRecord", "<r><l><id>1</id></l><l><prototype>1</prototype><id>2</id></l></r>");
    EXPECT_NO_THROW(infos_.LoadInfos<LevelRecord>());
}

TEST_F(InfoXmlLoaderTest, NumbersHandedOutBeforeAFailureStayUsed) {
    WriteRecords("LevelRecord", "<r><l/><l><id>1</id></l><l><id>1</id></l></r>");
    EXPECT_THROW(infos_.LoadInfo<LevelRecord>(), std::invalid_argument);
    // The first record took kFirst before the third failed on id 1. The counter is not rolled
    // back, so a later load goes on from kFirst - 1.
    EXPECT_EQ(infos_.lastInfoID(), kFirst - 1);
}

}  // namespace
}  // namespace InfoTesting
