// Shared fixture of the record tests: an asset folder with record files, the resource service
// over it and a record service, plus the record types the tests load.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/TextAsset.h"
#include "framework/info/BaseInfo.h"
#include "framework/info/FieldProblem.h"
#include "framework/info/InfoTypeOf.h"
#include "framework/info/details/InfoService.h"
#include "framework/resource/details/ResourceService.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/LogRecorder.h"

namespace InfoTesting {

struct LevelRecord : Quor::Info::BaseInfoOf<LevelRecord> {
    using FieldBase = Quor::Info::BaseInfo;
    int pads = 0;
    std::shared_ptr<std::vector<int>> rarities = std::make_shared<std::vector<int>>();
    std::vector<std::string> names;
    static constexpr auto Fields() {
        using Quor::Base::Field;
        return std::tuple{Field("pads", &LevelRecord::pads), Field("rarities", &LevelRecord::rarities),
                          Field("names", &LevelRecord::names)};
    }
    std::optional<Quor::Info::FieldProblem> Problem() const {
        if (pads < 0) return Quor::Info::FieldProblem{"pads", "a level has no fewer than 0 pads"};
        return std::nullopt;
    }
};

struct PadRecord : Quor::Info::BaseInfoOf<PadRecord> {
    using FieldBase = Quor::Info::BaseInfo;
    float degree = 0;
    static constexpr auto Fields() { return std::tuple{Quor::Base::Field("degree", &PadRecord::degree)}; }
};

// The parent is given twice, as the second template argument and as FieldBase, and the two must
// agree. Loaded records can then be looked up as LevelRecord and cast back.
struct BonusLevel : Quor::Info::BaseInfoOf<BonusLevel, LevelRecord> {
    using FieldBase = LevelRecord;
    int bonus = 0;
    static constexpr auto Fields() { return std::tuple{Quor::Base::Field("bonus", &BonusLevel::bonus)}; }
};

// Adds a third level with no data of its own, for registering one record under two bases at once.
struct SecretLevel : Quor::Info::BaseInfoOf<SecretLevel, BonusLevel> {
    using FieldBase = BonusLevel;
};

class InfoFixture : public ::testing::Test {
protected:
    InfoFixture()
        : store_(std::make_shared<Engine::AssetStore>(assets_.path())),
          resources_(std::make_shared<Quor::Resource::Details::ResourceService>(store_,
                                                                                Quor::Resource::ResourceSetting{})),
          infos_(resources_) {
        // Count every read of a record file, to tell a load from a no-op.
        store_->RegisterLoader<Engine::TextAsset>(
            "TextAsset", Engine::TextAsset::Extensions(), [this](const std::filesystem::path& file) {
                ++reads_;
                std::ifstream stream(file);
                return std::make_shared<Engine::TextAsset>(
                    Engine::TextAsset{std::string(std::istreambuf_iterator<char>(stream), {})});
            });
    }

    // The record type's name is the file name: "LevelRecord" becomes Info/LevelRecord.xml. Write
    // before the first load, because a loaded type is not read again.
    void WriteRecords(const std::string& type, const std::string& xml) { assets_.Write("Info/" + type + ".xml", xml); }

    // Members are built in declaration order, and each service needs the one before it: the folder
    // gives the store its path, the store feeds the resource service, and that feeds the record
    // service.
    Testing::AssetFolder assets_;
    Testing::LogRecorder log_;
    std::shared_ptr<Engine::AssetStore> store_;
    std::shared_ptr<Quor::Resource::Details::ResourceService> resources_;
    Quor::Info::Details::InfoService infos_;
    int reads_ = 0;
};

}  // namespace InfoTesting
