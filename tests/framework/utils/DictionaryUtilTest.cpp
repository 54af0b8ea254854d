/*
 * Converts between text dictionaries and a record whose members are described by a Fields table,
 * and checks both directions. Setting supplies a field of each interesting kind, with defaults
 * that show whether a failed conversion left the member alone. LogRecorder is created before the
 * conversions so that their warnings can be counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/info/BaseInfo.h"
#include "framework/utils/DictionaryUtil.h"
#include "tests/support/LogRecorder.h"

namespace {

using Engine::LogType;
using Quor::Utils::DictionaryUtil;

enum class Mode { Easy, Hard };
// The parameter is unnamed because its type alone selects this overload; the pairs link each text
// to its value.
constexpr auto EnumNames(Mode) {
    return std::array{std::pair{std::string_view("Easy"), Mode::Easy}, std::pair{std::string_view("Hard"), Mode::Hard}};
}

struct Setting : Quor::Info::BaseInfoOf<Setting> {
    using FieldBase = Quor::Info::BaseInfo;
    int lives = 3;
    float speed = 1.5f;
    bool sound = true;
    Mode mode = Mode::Easy;
    std::string title = "t";
    std::vector<int> levels{1};
    std::optional<int> limit;
    // Each text key is tied to a member pointer here, so a new member takes part in conversion
    // only once it is listed. The id and key come from the base.
    static constexpr auto Fields() {
        using Quor::Base::Field;
        return std::tuple{Field("lives", &Setting::lives), Field("speed", &Setting::speed),
                          Field("sound", &Setting::sound), Field("mode", &Setting::mode),
                          Field("title", &Setting::title), Field("levels", &Setting::levels),
                          Field("limit", &Setting::limit)};
    }
};

TEST(DictionaryUtil, FillsFieldsFromTextsAndListsDrawTheWarning) {
    Testing::LogRecorder log;
    // Two entries cannot be converted: "x" is no float, and lists are not read from text. Both
    // members keep their defaults, 1.5 and {1}, and each logs one warning.
    DictionaryUtil::Dictionary dict{{"id", "4"}, {"lives", "5"}, {"speed", "x"}, {"mode", "Hard"}, {"levels", "1,2"}};
    Setting setting = DictionaryUtil::ConverterTo<Setting>(dict).To();
    EXPECT_EQ(setting.id, Quor::Info::InfoID(4));
    EXPECT_EQ(setting.lives, 5);
    EXPECT_FLOAT_EQ(setting.speed, 1.5f);
    EXPECT_EQ(setting.mode, Mode::Hard);
    EXPECT_EQ(setting.levels, std::vector<int>{1});
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "'speed = x' failed to convert to field float."));
}

TEST(DictionaryUtil, RecordToTextsRoundTrips) {
    Testing::LogRecorder log;
    Setting setting;
    setting.id = 9;
    setting.key = "nine";
    setting.mode = Mode::Hard;
    // Differs from the default of true, so the return trip proves that "False" is really read.
    setting.sound = false;
    auto dict = DictionaryUtil::ConverterFrom<Setting>(setting).To();
    EXPECT_EQ(dict.at("id"), "9");
    EXPECT_EQ(dict.at("key"), "nine");
    EXPECT_EQ(dict.at("lives"), "3");
    EXPECT_EQ(dict.at("speed"), "1.5");
    EXPECT_EQ(dict.at("sound"), "False");
    EXPECT_EQ(dict.at("mode"), "Hard");
    EXPECT_EQ(dict.at("title"), "t");
    // An unset optional becomes empty text without a warning; the list also becomes empty text but
    // accounts for the single warning below.
    EXPECT_EQ(dict.at("limit"), "");
    EXPECT_EQ(dict.at("levels"), "");
    EXPECT_EQ(log.Count(LogType::Warning), 1u);  // the list
    Setting back = DictionaryUtil::ConverterTo<Setting>(dict).To();
    EXPECT_EQ(back.id, setting.id);
    EXPECT_EQ(back.key, setting.key);
    EXPECT_EQ(back.mode, Mode::Hard);
    EXPECT_FALSE(back.sound);
}

TEST(DictionaryUtil, GetValue) {
    DictionaryUtil::Dictionary dict{{"a", "1"}};
    EXPECT_EQ(DictionaryUtil::GetValue(&dict, "a", "d"), "1");
    EXPECT_EQ(DictionaryUtil::GetValue(&dict, "b", "d"), "d");
    // A null dictionary is treated like a missing key.
    EXPECT_EQ(DictionaryUtil::GetValue(nullptr, "a", "d"), "d");
}

}  // namespace
