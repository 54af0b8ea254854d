/*
 * Exercises the field walker with a record, a record derived from it and a type that declares
 * nothing. Each record lists its members as name and member-pointer pairs in a static Fields(),
 * and ForEachField hands every pair to a visitor as a name and a reference to the live member.
 */
#include "framework/base/Fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct BaseRecord {
    int id = 0;
    static constexpr auto Fields() { return std::tuple{Quor::Base::Field("id", &BaseRecord::id)}; }
};

// Fields() here hides the inherited one and lists just the two new members, so id is reached
// through the FieldBase alias.
struct DerivedRecord : BaseRecord {
    using FieldBase = BaseRecord;
    std::vector<std::string> names;
    float weight = 0;
    static constexpr auto Fields() {
        return std::tuple{Quor::Base::Field("names", &DerivedRecord::names),
                          Quor::Base::Field("weight", &DerivedRecord::weight)};
    }
};

struct Undeclared {
    int hidden = 0;
};

TEST(Fields, WalksBaseFieldsFirstInDeclarationOrder) {
    DerivedRecord record;
    std::vector<std::string> visited;
    Quor::Base::ForEachField(record, [&](std::string_view name, auto&) { visited.emplace_back(name); });
    EXPECT_EQ(visited, (std::vector<std::string>{"id", "names", "weight"}));
    EXPECT_EQ(Quor::Base::FieldCount<DerivedRecord>(), 3u);
}

TEST(Fields, VisitorWritesThroughToTheRecord) {
    DerivedRecord record;
    Quor::Base::ForEachField(record, [](std::string_view name, auto& value) {
        using V = std::decay_t<decltype(value)>;
        // The visitor is instantiated once per field type, so the branches must be if constexpr:
        // assigning 7 to the vector, or calling push_back on a number, would not compile.
        if constexpr (std::is_same_v<V, int>) {
            value = 7;
        } else if constexpr (std::is_same_v<V, float>) {
            value = 2.5f;
        } else {
            value.push_back(std::string(name));
        }
    });
    EXPECT_EQ(record.id, 7);
    EXPECT_EQ(record.names, (std::vector<std::string>{"names"}));
    EXPECT_FLOAT_EQ(record.weight, 2.5f);
}

TEST(Fields, TypeWithoutDeclarationHasNoFields) {
    Undeclared value;
    int visits = 0;
    Quor::Base::ForEachField(value, [&](std::string_view, auto&) { ++visits; });
    EXPECT_EQ(visits, 0);
    EXPECT_EQ(Quor::Base::FieldCount<Undeclared>(), 0u);
}

}  // namespace
