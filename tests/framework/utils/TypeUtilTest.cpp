/*
 * Checks text-to-value conversion and type lookup in TypeUtil, using a small class chain and two
 * enums as material. Static registration objects put the chain and a vector type into the shared
 * TypeRegistry under the module name "Shapes" before the tests run, and the queries then read that
 * registry back. Conversion tests cover the typed templates, the fallback forms and the std::any
 * route keyed by type_index. The query tests rely on the registrations running in the order
 * written, because they check results by position.
 */
#include <gtest/gtest.h>

#include <any>
#include <array>
#include <utility>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/info/BaseInfo.h"
#include "framework/info/BhvInfo.h"
#include "framework/utils/TypeRegistry.h"
#include "framework/utils/TypeUtil.h"

namespace TypeUtilTesting {

struct Shape {
    virtual ~Shape() = default;
};
struct Ring : Shape {};
struct Spike : Ring {};

// Namespace-scope constants in one source file are initialised from top to bottom, so Shape is
// registered before Ring and Ring before Spike. The assignable-from query depends on this: it
// expects Shape at index 0 and Spike at index 2. The second template argument names the direct
// base, and Spike reaches Shape through Ring.
const Quor::Utils::TypeRegistration<Shape> kShape("Shapes");
const Quor::Utils::TypeRegistration<Ring, Shape> kRing("Shapes");
const Quor::Utils::TypeRegistration<Spike, Ring> kSpike("Shapes");
const Quor::Utils::TypeRegistration<std::vector<int>> kInts("Shapes");

// The non-zero values are separate bits, so a comma-separated list of names can be merged into one
// value.
enum class Flags : unsigned { None = 0, Deadly = 1, Moving = 2, Hidden = 4 };
// The parameter has no name because its type alone selects the overload. These strings are the
// exact, case-sensitive spellings accepted when parsing.
constexpr auto EnumNames(Flags) {
    return std::array{std::pair{std::string_view("None"), Flags::None},
                      std::pair{std::string_view("Deadly"), Flags::Deadly},
                      std::pair{std::string_view("Moving"), Flags::Moving},
                      std::pair{std::string_view("Hidden"), Flags::Hidden}};
}
// Has no EnumNames overload, so its text form is limited to numbers: "1" gives B, while the name
// "B" throws.
enum class Unnamed { A, B };

namespace {

using Quor::Utils::TypeRegistry;
using Quor::Utils::TypeUtil;

TEST(TypeUtil, FromStringFollowsTheTextRules) {
    EXPECT_EQ(TypeUtil::FromString<int>(" 42 "), 42);
    EXPECT_EQ(TypeUtil::FromString<int>("+7"), 7);
    EXPECT_FLOAT_EQ(TypeUtil::FromString<float>("-1.5e2"), -150.0f);
    EXPECT_TRUE(TypeUtil::FromString<bool>("tRuE"));
    EXPECT_EQ(TypeUtil::FromString<char>("x"), 'x');
    EXPECT_EQ(TypeUtil::FromString<std::string>(" a "), " a ");
    // Covers empty text, a fraction, a doubled sign, an inner space and a number too large for a
    // 32-bit int. Spaces around a number are accepted, but not inside it.
    for (const char* bad : {"", "1.5", "++1", "1 2", "99999999999"}) {
        EXPECT_ANY_THROW(TypeUtil::FromString<int>(bad)) << bad;
    }
    EXPECT_ANY_THROW(TypeUtil::FromString<bool>("yes"));
    EXPECT_ANY_THROW(TypeUtil::FromString<char>("xy"));
    // With a fallback argument, unparsable text returns the fallback instead of throwing.
    EXPECT_EQ(TypeUtil::FromString<int>("x", 5), 5);
    std::vector<std::string> tokens;
    for (const char* token : {"1", "b"}) tokens.emplace_back(token);
    // Index 0 holds "1" and parses. The next three calls return the fallback for different
    // reasons: "b" is no number, index 2 is past the end, and the list pointer is null.
    EXPECT_EQ(TypeUtil::GetValue<int>(&tokens, 0, -1), 1);
    EXPECT_EQ(TypeUtil::GetValue<int>(&tokens, 1, -1), -1);
    EXPECT_EQ(TypeUtil::GetValue<int>(&tokens, 2, -1), -1);
    EXPECT_EQ(TypeUtil::GetValue<int>(nullptr, 0, -1), -1);
}

TEST(TypeUtil, EnumerationsByNameFlagsOrNumber) {
    EXPECT_EQ(TypeUtil::FromString<Flags>("Moving"), Flags::Moving);
    // Deadly is 1 and Hidden is 4, so the result is 1 | 4 = 5, a value with no enumerator of its
    // own.
    EXPECT_EQ(TypeUtil::FromString<Flags>("Deadly, Hidden"), static_cast<Flags>(5));
    EXPECT_EQ(TypeUtil::FromString<Flags>("2"), Flags::Moving);
    EXPECT_ANY_THROW(TypeUtil::FromString<Flags>("moving"));
    EXPECT_ANY_THROW(TypeUtil::FromString<Flags>("Deadly,"));
    EXPECT_EQ(TypeUtil::FromString<Unnamed>("1"), Unnamed::B);
    EXPECT_ANY_THROW(TypeUtil::FromString<Unnamed>("B"));
    EXPECT_EQ(Quor::Utils::TextValue<Flags>::Format(Flags::Hidden), "Hidden");
}

TEST(TypeUtil, GenericConversionAndDefaultsGoThroughTheRegistry) {
    EXPECT_EQ(std::any_cast<int>(TypeUtil::FromString("12", typeid(int))), 12);
    EXPECT_EQ(std::any_cast<Quor::Info::InfoID>(TypeUtil::FromString("3", typeid(Quor::Info::InfoID))),
              Quor::Info::InfoID(3));
    EXPECT_THROW(TypeUtil::FromString("1", typeid(long double)), std::invalid_argument);
    EXPECT_EQ(std::any_cast<int>(TypeUtil::GetDefaultValue(TypeRegistry::Instance().Find(typeid(int)))), 0);
    // Shape is registered, yet its default comes back as an empty std::any, whereas int gives a
    // real 0.
    EXPECT_FALSE(TypeUtil::GetDefaultValue(TypeRegistry::Instance().Find(typeid(Shape))).has_value());
    try {
        TypeUtil::GetDefaultValue(nullptr);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "tp");
    }
}

TEST(TypeUtil, IsTypeFollowsRegisteredBases) {
    EXPECT_TRUE(TypeUtil::IsType(typeid(Spike), typeid(Shape)));
    EXPECT_TRUE(TypeUtil::IsType(typeid(Ring), typeid(Ring)));
    EXPECT_FALSE(TypeUtil::IsType(typeid(Shape), typeid(Ring)));
    EXPECT_TRUE(TypeUtil::IsType(typeid(Quor::Info::BhvInfo), typeid(Quor::Info::BaseInfo)));
    // The list form succeeds when one candidate matches: Spike is no int but derives from Ring.
    // Shape fails because it is the base of Ring, not derived from it.
    std::vector<std::type_index> either{typeid(int), typeid(Ring)};
    EXPECT_TRUE(TypeUtil::IsType(typeid(Spike), either));
    EXPECT_FALSE(TypeUtil::IsType(typeid(Shape), either));
}

TEST(TypeUtil, QueriesSearchModulesInRegistrationOrder) {
    auto shapes = TypeUtil::GetTypesAssignableFrom(typeid(Shape));
    // The registry-wide query counts the asked type itself, giving Shape, Ring and Spike. The
    // per-module query below leaves it out, so two remain and Ring moves to index 0.
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0]->name, "Shape");
    EXPECT_EQ(shapes[2]->name, "Spike");
    auto inModule = TypeUtil::GetTypesAssignableFrom("Shapes", typeid(Shape));
    ASSERT_EQ(inModule.size(), 2u);
    EXPECT_EQ(inModule[0]->name, "Ring");
    EXPECT_EQ(TypeUtil::ParseType("Shapes", "TypeUtilTesting::Ring")->type, std::type_index(typeid(Ring)));
    // ParseType needs the namespace-qualified name, and an unknown module gives null rather than
    // an exception.
    EXPECT_EQ(TypeUtil::ParseType("Shapes", "Ring"), nullptr);
    EXPECT_EQ(TypeUtil::ParseType("Nope", "TypeUtilTesting::Ring"), nullptr);
    // The second argument asks for a match on the qualified name and the third ignores case. By
    // default the short name must match with exact case.
    EXPECT_EQ(TypeUtil::FindType("spike", false, true)->type, std::type_index(typeid(Spike)));
    EXPECT_EQ(TypeUtil::FindType("spike"), nullptr);
    EXPECT_EQ(TypeUtil::FindType("Spike", true), nullptr);
    EXPECT_NE(TypeUtil::FindType("TypeUtilTesting::Spike", true), nullptr);
    EXPECT_EQ(TypeUtil::FindType(""), nullptr);
    const auto* ring = TypeRegistry::Instance().Find(typeid(Ring));
    // Passing a type limits the search to what can be assigned to it. Spike derives from Ring and
    // is found; Shape is its base and is not.
    EXPECT_NE(TypeUtil::FindType("Spike", ring), nullptr);
    EXPECT_EQ(TypeUtil::FindType("Shape", ring), nullptr);
    EXPECT_THROW(TypeUtil::FindType("Spike", nullptr), std::invalid_argument);
    EXPECT_NE(TypeUtil::FindType("BhvInfo"), nullptr);
}

TEST(TypeUtil, ListTypes) {
    const auto* ints = TypeRegistry::Instance().Find(typeid(std::vector<int>));
    EXPECT_TRUE(TypeUtil::IsListType(ints));
    EXPECT_EQ(TypeUtil::GetElementTypeOfListType(ints), std::type_index(typeid(int)));
    EXPECT_FALSE(TypeUtil::IsListType(TypeRegistry::Instance().Find(typeid(int))));
    EXPECT_FALSE(TypeUtil::IsListType(nullptr));
    // A null type is tolerated here and yields an empty optional, unlike GetDefaultValue, which
    // throws.
    EXPECT_FALSE(TypeUtil::GetElementTypeOfListType(nullptr).has_value());
}

}  // namespace
}  // namespace TypeUtilTesting
