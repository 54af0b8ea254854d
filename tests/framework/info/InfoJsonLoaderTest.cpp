/*
 * Checks how a JSON array of objects becomes a table of records: members are converted to fields,
 * missing ids or keys are filled in, and a record may start as a copy of an earlier one. Load
 * writes the text to the asset folder and runs a new loader over it, and At fetches a result by
 * id. The counter for generated ids belongs to the fixture and carries on across loads within one
 * test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/info/details/InfoJsonLoader.h"
#include "tests/framework/info/InfoFixture.h"

namespace InfoTesting {
namespace {

using Engine::LogType;
using Quor::Info::InfoID;
using Quor::Info::InfoKey;
using Quor::Info::InfoType;
using Quor::Info::Details::InfoJsonLoader;

class InfoJsonLoaderTest : public InfoFixture {
protected:
    Quor::Info::InfoTables Load(const std::string& json) {
        assets_.Write("Info/LevelRecord.json", json);
        // A fresh resource service each time: the shared one would serve the first file from its cache.
        InfoJsonLoader loader(std::make_shared<Quor::Resource::Details::ResourceService>(
            store_, Quor::Resource::ResourceSetting{}));
        Quor::Info::InfoTables tables;
        loader.LoadInfo(InfoType::Of<LevelRecord>(), tables, counter_);
        return tables;
    }
    // Gives null for an unknown id, so a test that expects a record should assert before reading
    // it.
    std::shared_ptr<LevelRecord> At(const Quor::Info::InfoTables& tables, InfoID id) {
        auto found = tables.byId.Find(id);
        return found ? std::static_pointer_cast<LevelRecord>(*found) : nullptr;
    }

    InfoJsonLoader loader_{resources_};
    std::uint32_t counter_ = 100;
};

TEST_F(InfoJsonLoaderTest, MapsMembersOntoFieldsAndSettlesIdentity) {
    auto tables = Load(R"([{"id": 1, "pads": 4, "rarities": [3, 1], "names": ["a"]},
                           {"key": "k", "pads": "5"}])");
    auto first = At(tables, InfoID(1));
    ASSERT_NE(first, nullptr);
    // No key was given, so the id's decimal text serves as the key.
    EXPECT_EQ(first->key, InfoKey("1"));
    EXPECT_EQ(first->pads, 4);
    EXPECT_EQ(*first->rarities, (std::vector<int>{3, 1}));
    EXPECT_EQ(first->names, std::vector<std::string>{"a"});
    // No id was given, so the record takes the counter's value, 100, and the counter steps down to
    // 99. Generated ids thus run downwards from the start value.
    auto second = At(tables, InfoID(100));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->key, InfoKey("k"));
    // The text "5" is converted to the number that the field needs.
    EXPECT_EQ(second->pads, 5);
    EXPECT_EQ(counter_, 99u);
}

TEST_F(InfoJsonLoaderTest, MemberOfTheWrongKindWarnsAndKeepsTheValue) {
    auto tables = Load(R"([{"id": 1, "pads": [1]}])");
    EXPECT_EQ(At(tables, InfoID(1))->pads, 0);
    EXPECT_TRUE(log_.Contains(LogType::Warning, "'pads = [1]' failed to convert to field int."));
}

TEST_F(InfoJsonLoaderTest, PrototypeKeepsItsIdUnlessTheRecordGivesOne) {
    // The second record copies "base", keeping pads at 7, and replaces the key and id. The third
    // names its prototype with a number, which is not text, so it starts from defaults and pads
    // stays 0.
    auto tables = Load(R"([{"id": 1, "key": "base", "pads": 7},
                           {"prototype": "base", "key": "copy", "id": 2},
                           {"prototype": 5, "key": "plain"}])");
    EXPECT_EQ(At(tables, InfoID(2))->pads, 7);
    // This compares pointers: cloning a prototype is shallow, so both records hold the same list.
    EXPECT_EQ(At(tables, InfoID(2))->rarities, At(tables, InfoID(1))->rarities);
    EXPECT_EQ(std::static_pointer_cast<LevelRecord>(*tables.byKey.Find("plain"))->pads, 0);
    // Without an id of its own the copy keeps 1, which "base" already occupies, and the duplicate
    // is refused.
    EXPECT_THROW(Load(R"([{"id": 1, "key": "base"}, {"prototype": "base", "key": "copy"}])"), std::invalid_argument);
}

TEST_F(InfoJsonLoaderTest, BadFilesAndTheListFormFail) {
    // Three ways to be malformed: an object where an array is needed, an element that is not an
    // object, and an array that is not closed.
    EXPECT_THROW(Load("{\"id\": 1}"), std::runtime_error);
    EXPECT_THROW(Load("[1]"), std::runtime_error);
    EXPECT_THROW(Load("[{\"id\": 1}"), std::runtime_error);
    Quor::Info::InfoListTables lists;
    EXPECT_THROW(loader_.LoadInfo(InfoType::Of<LevelRecord>(), lists, counter_), std::logic_error);
}

TEST(InfoJsonLoader, JsonDataToStringReadsOnlyStrings) {
    auto data = nlohmann::json::parse(R"({"a": "x", "b": 3})");
    EXPECT_EQ(InfoJsonLoader::JsonDataToString(data, "a"), "x");
    // A number and a missing member both give empty text, so callers can't tell the two apart.
    EXPECT_EQ(InfoJsonLoader::JsonDataToString(data, "b"), "");
    EXPECT_EQ(InfoJsonLoader::JsonDataToString(data, "c"), "");
}

}  // namespace
}  // namespace InfoTesting
