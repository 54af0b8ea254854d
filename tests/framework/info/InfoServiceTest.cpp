/*
 * Checks the service that loads record files once per type and answers lookups by id or key. A
 * type is loaded either with one record per id or in list form with a group per id, and the lookup
 * must match the form. Records of a derived type can also be registered under their bases and then
 * found there. The tests use the log to tell quiet queries from misses that warn, and the read
 * counter to tell a load from a no-op.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "framework/info/BhvInfo.h"
#include "tests/framework/info/InfoFixture.h"

namespace InfoTesting {
namespace {

using Engine::LogType;
using Quor::Info::InfoID;
using Quor::Info::InfoKey;

class InfoServiceTest : public InfoFixture {
protected:
    // Id 4 is left out so that lookups have a gap to miss. Only the first record has a key of its
    // own; the others are found by their id as text, such as "2".
    void SetUp() override {
        WriteRecords("LevelRecord", R"(<r>
            <l><id>1</id><key>one</key><pads>10</pads></l>
            <l><id>2</id><pads>20</pads></l>
            <l><id>3</id></l>
            <l><id>5</id></l></r>)");
        // Two records share id 1, which the list form collects into one group.
        WriteRecords("PadRecord", "<r><p><id>1</id></p><p><id>1</id></p></r>");
    }
};

TEST_F(InfoServiceTest, LoadingTwiceReadsTheFileOnce) {
    infos_.LoadInfo<LevelRecord>();
    auto first = infos_.GetInfo<LevelRecord>(InfoID(1));
    infos_.LoadInfo<LevelRecord>();
    infos_.LoadInfos<LevelRecord>();  // whatever the form, a loaded type stays as it is
    EXPECT_EQ(reads_, 1);
    // The same pointer as before the repeated loads, so the records were not rebuilt and pointers
    // that callers hold still refer to the current ones.
    EXPECT_EQ(infos_.GetInfo<LevelRecord>(InfoID(1)), first);
    EXPECT_EQ(infos_.GetAllIDs<LevelRecord>(), (std::vector<InfoID>{1, 2, 3, 5}));
}

TEST_F(InfoServiceTest, MissesWarnOnceWithTypeAndValue) {
    infos_.LoadInfo<LevelRecord>();
    EXPECT_FALSE(infos_.HasInfo<LevelRecord>(InfoID(4)));
    EXPECT_TRUE(infos_.HasInfo<LevelRecord>(InfoID(5)));
    EXPECT_TRUE(infos_.HasInfo<LevelRecord>(InfoKey("one")));
    // Asking whether a record exists writes nothing to the log, even for the missing id 4. The
    // warnings below come from the Get calls, one for each miss.
    EXPECT_EQ(log_.Lines().size(), 0u);
    EXPECT_EQ(infos_.GetInfo<LevelRecord>(InfoID(4)), nullptr);
    EXPECT_EQ(infos_.GetInfo<LevelRecord>(InfoKey("nine")), nullptr);
    ASSERT_EQ(log_.Count(LogType::Warning), 2u);
    EXPECT_TRUE(log_.Contains(LogType::Warning, "InfoTesting::LevelRecord is null : 4"));
    EXPECT_TRUE(log_.Contains(LogType::Warning, "InfoTesting::LevelRecord is null : nine"));
}

TEST_F(InfoServiceTest, SelectKeepsOneEntryPerInput) {
    infos_.LoadInfo<LevelRecord>();
    // The unknown id 99 leaves a null in its place, so result i still belongs to input i. Callers
    // must check each entry before using it.
    auto selected = infos_.SelectInfos<LevelRecord>(std::vector<InfoID>{1, 99, 2});
    ASSERT_EQ(selected.size(), 3u);
    EXPECT_EQ(selected[0]->pads, 10);
    EXPECT_EQ(selected[1], nullptr);
    EXPECT_EQ(selected[2]->pads, 20);
    EXPECT_EQ(log_.Count(LogType::Warning), 1u);
    // "2" works as a key because the record with id 2 was given none.
    auto byKey = infos_.SelectInfos<LevelRecord>(std::vector<InfoKey>{"one", "2"});
    EXPECT_EQ(byKey[0]->id, InfoID(1));
    EXPECT_EQ(byKey[1]->id, InfoID(2));
    EXPECT_EQ(infos_.GetInfos<LevelRecord>(std::vector<InfoID>{3}).front()->id, InfoID(3));
    EXPECT_EQ(infos_.GetAllInfos<LevelRecord>().size(), 4u);
}

TEST_F(InfoServiceTest, KeyAndIdConversions) {
    infos_.LoadInfo<LevelRecord>();
    EXPECT_EQ(infos_.KeyToID<LevelRecord>("one"), InfoID(1));
    EXPECT_EQ(infos_.IDToKey<LevelRecord>(InfoID(2)), InfoKey("2"));
    EXPECT_EQ(infos_.KeysToIDs<LevelRecord>({"one", "3"}), (std::vector<InfoID>{1, 3}));
    EXPECT_EQ(infos_.IDsToKeys<LevelRecord>({1, 5}), (std::vector<InfoKey>{"one", "5"}));
    // Unlike a selection, which leaves null for a miss, this conversion has no empty result to
    // offer: it logs the miss and then throws, so no partial list is returned.
    EXPECT_THROW(infos_.KeysToIDs<LevelRecord>({"one", "none"}), std::out_of_range);
    EXPECT_TRUE(log_.Contains(LogType::Warning, "InfoTesting::LevelRecord is null : none"));
}

TEST_F(InfoServiceTest, GroupMissWarnsWithTheListType) {
    infos_.LoadInfos<PadRecord>();
    EXPECT_TRUE(infos_.HasInfos<PadRecord>(InfoID(1)));
    EXPECT_FALSE(infos_.GetInfos<PadRecord>(InfoID(8)));
    // The warning names the list type, which tells a missing group from a missing single record.
    EXPECT_TRUE(log_.Contains(LogType::Warning, "std::vector<InfoTesting::PadRecord> is null : 8"));
}

TEST_F(InfoServiceTest, LookupsInTypesNeverLoadedOrOfTheOtherFormFail) {
    // A type that was never loaded is a different failure from an unknown id: even HasInfo throws,
    // and nothing is logged.
    EXPECT_THROW(infos_.GetInfo<LevelRecord>(InfoID(1)), std::out_of_range);
    EXPECT_THROW(infos_.HasInfo<LevelRecord>(InfoID(1)), std::out_of_range);
    EXPECT_EQ(log_.Lines().size(), 0u);
    infos_.LoadInfos<PadRecord>();
    infos_.LoadInfo<LevelRecord>();
    // From here both types are loaded, but each is asked through the calls of the other form. Id 1
    // exists in both, so the form is what fails.
    EXPECT_THROW(infos_.GetInfo<PadRecord>(InfoID(1)), std::logic_error);
    EXPECT_THROW(infos_.GetAllIDs<PadRecord>(), std::logic_error);
    EXPECT_THROW(infos_.GetInfos<LevelRecord>(InfoID(1)), std::logic_error);
    EXPECT_THROW(infos_.HasInfos<LevelRecord>(InfoID(1)), std::logic_error);
}

TEST_F(InfoServiceTest, DerivedRecordsRegisterUnderTheirBase) {
    // Ids 7 and 8 avoid those of the base file (1, 2, 3 and 5), because both sets end up in the
    // base's table.
    WriteRecords("BonusLevel", "<r><b><id>7</id><bonus>3</bonus></b><b><id>8</id><key>eight</key></b></r>");
    infos_.LoadInfo<LevelRecord>();
    // The record type comes first and the base to register under follows.
    infos_.LoadInfo<BonusLevel, LevelRecord>();
    // The lookup goes through the base, and the cast shows that the stored object is still the
    // derived record with its own field.
    auto bonus = std::dynamic_pointer_cast<BonusLevel>(infos_.GetInfo<LevelRecord>(InfoID(7)));
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->bonus, 3);
    EXPECT_EQ(infos_.GetInfo<LevelRecord>(InfoKey("eight"))->id, InfoID(8));
    EXPECT_EQ(infos_.GetAllIDs<LevelRecord>(), (std::vector<InfoID>{1, 2, 3, 5, 7, 8}));
    // Registration runs again and meets its own records.
    EXPECT_THROW((infos_.LoadInfo<BonusLevel, LevelRecord>()), std::invalid_argument);
}

TEST_F(InfoServiceTest, RegisteringUnderAnUnloadedBaseMakesLoadingTheBaseANoOp) {
    WriteRecords("BonusLevel", "<r><b><id>7</id></b></r>");
    WriteRecords("LevelRecord", "<r><not-closed></r>");  // would fail if it were read
    // Registering creates the base's table, so the base counts as loaded from here on, with just
    // the derived records in it. To have both sets, load the base first.
    infos_.LoadInfo<BonusLevel, LevelRecord>();
    // Taken after the first load, so the comparison below isolates what loading the base adds,
    // which must be nothing.
    const int reads = reads_;
    infos_.LoadInfo<LevelRecord>();
    EXPECT_EQ(reads_, reads);
    EXPECT_EQ(infos_.GetAllIDs<LevelRecord>(), std::vector<InfoID>{7});
}

TEST_F(InfoServiceTest, ThreeLevelRegistration) {
    WriteRecords("SecretLevel", "<r><s><id>9</id></s></r>");
    // The bases run from nearest to furthest, and the one record in the file becomes visible under
    // both of them.
    infos_.LoadInfo<SecretLevel, BonusLevel, LevelRecord>();
    EXPECT_NE(infos_.GetInfo<BonusLevel>(InfoID(9)), nullptr);
    EXPECT_NE(infos_.GetInfo<LevelRecord>(InfoID(9)), nullptr);
}

TEST_F(InfoServiceTest, RegisteringIntoAListFormBaseFails) {
    WriteRecords("BonusLevel", "<r><b><id>7</id></b></r>");
    // The base now holds groups per id, and a single derived record can't be entered into a table
    // of that form.
    infos_.LoadInfos<LevelRecord>();
    EXPECT_THROW((infos_.LoadInfo<BonusLevel, LevelRecord>()), std::logic_error);
}

// A template name read from a record file must not reach outside the asset root.
struct Template {};

TEST_F(InfoServiceTest, TemplateNameFromARecordCannotLeaveTheAssetRoot) {
    int templateLoads = 0;
    store_->RegisterLoader<Template>("Template", {".tpl"}, [&](const std::filesystem::path&) {
        ++templateLoads;
        return std::make_shared<Template>();
    });
    // The file really exists at the place the name points to, so a lookup that did follow the path
    // would find it and raise the counter.
    std::ofstream(assets_.outside() / "secret.tpl") << "x";
    WriteRecords("BhvInfo", "<r><b><id>1</id><prefab>../../outside/secret</prefab></b></r>");
    // Loading the record does not judge the name; it is stored as text and refused later, when it
    // is used to load a template.
    infos_.LoadInfo<Quor::Info::BhvInfo>();
    auto info = infos_.GetInfo<Quor::Info::BhvInfo>(InfoID(1));
    ASSERT_NE(info, nullptr);
    EXPECT_THROW(resources_->LoadBehaviour<Template>(info->prefab), std::invalid_argument);
    // Zero shows that the name was refused before any loader was given a path.
    EXPECT_EQ(templateLoads, 0);
    // The same through the engine's own object templates.
    Engine::Template::RegisterLoader(*store_);
    // A second existing target, this time with the extension and content of an object template, to
    // check the overload that takes no type argument.
    std::ofstream(assets_.outside() / "secret.json") << R"({"name": "secret"})";
    EXPECT_THROW(resources_->LoadBehaviour(info->prefab), std::invalid_argument);
}

}  // namespace
}  // namespace InfoTesting
