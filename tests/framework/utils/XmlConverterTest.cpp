#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/base/EntityID.h"
#include "framework/base/Range.h"
#include "framework/info/BaseInfo.h"
#include "framework/utils/BadFieldText.h"
#include "framework/utils/XmlUtil.h"
#include "tests/support/LogRecorder.h"

namespace {

using Engine::LogType;
using Quor::Utils::XmlUtil;

enum class Shape { Ring, Spike, Gap };
constexpr auto EnumNames(Shape) {
    return std::array{std::pair{std::string_view("Ring"), Shape::Ring},
                      std::pair{std::string_view("Spike"), Shape::Spike},
                      std::pair{std::string_view("Gap"), Shape::Gap}};
}

// Several defaults are deliberately distinctive, such as 7.5, "none" and {42}, so a field that was
// left untouched can be told from one set to zero or cleared.
struct PadRecord : Quor::Info::BaseInfoOf<PadRecord> {
    using FieldBase = Quor::Info::BaseInfo;
    float degree = 7.5f;
    int count = 0;
    bool deadly = false;
    std::string label = "none";
    Shape shape = Shape::Ring;
    std::vector<int> rarities{42};
    std::vector<Quor::Info::InfoKey> names;
    std::vector<Quor::Info::InfoID> groups;
    std::vector<std::pair<int, int>> spans;
    std::pair<int, int> span{0, 0};
    Engine::Color color = Engine::Color::Clear();
    std::optional<int> limit;
    Quor::Base::Range<int> range{0, 0};
    Quor::Base::EntityID entity;

    // Pairs the element name with the member it fills. The inherited id and key are not listed
    // here, yet they are read as well.
    static constexpr auto Fields() {
        using Quor::Base::Field;
        return std::tuple{Field("degree", &PadRecord::degree),     Field("count", &PadRecord::count),
                          Field("deadly", &PadRecord::deadly),     Field("label", &PadRecord::label),
                          Field("shape", &PadRecord::shape),       Field("rarities", &PadRecord::rarities),
                          Field("names", &PadRecord::names),       Field("spans", &PadRecord::spans),
                          Field("span", &PadRecord::span),         Field("color", &PadRecord::color),
                          Field("limit", &PadRecord::limit),       Field("range", &PadRecord::range),
                          Field("entity", &PadRecord::entity),     Field("groups", &PadRecord::groups)};
    }
};

class XmlConverter : public ::testing::Test {
protected:
    PadRecord Read(const std::string& body) {
        // The node passed to the converter is a handle into this document, so the document must
        // outlive the conversion. The next Read replaces it.
        document_ = XmlUtil::CreateDocument("<pad>" + body + "</pad>");
        return XmlUtil::Converter<PadRecord>(document_->document_element()).To();
    }
    std::shared_ptr<pugi::xml_document> document_;
    // The fixture is built anew for each test, but counts add up over several Read calls within
    // one test.
    Testing::LogRecorder log_;
};

TEST_F(XmlConverter, ReadsBaseAndOwnFields) {
    // Numbers may have spaces around them and booleans ignore case, while the label keeps its
    // spaces exactly.
    PadRecord pad = Read("<id>12</id><key>k</key><degree>0.5</degree><count> -3 </count><deadly>TRUE</deadly>"
                         "<label> a b </label><shape>Spike</shape><limit>4</limit>");
    EXPECT_EQ(pad.id, Quor::Info::InfoID(12));
    EXPECT_EQ(pad.key, Quor::Info::InfoKey("k"));
    EXPECT_FLOAT_EQ(pad.degree, 0.5f);
    EXPECT_EQ(pad.count, -3);
    EXPECT_TRUE(pad.deadly);
    EXPECT_EQ(pad.label, " a b ");
    EXPECT_EQ(pad.shape, Shape::Spike);
    EXPECT_EQ(pad.limit, 4);
    EXPECT_EQ(log_.Count(LogType::Warning), 0u);
}

TEST_F(XmlConverter, MissingOrEmptyElementsKeepDefaultsSilently) {
    // An empty element counts as missing, so label stays "none" rather than becoming empty. The
    // unknown element is ignored without a warning.
    PadRecord pad = Read("<degree/><label></label><other>5</other>");
    EXPECT_EQ(pad.id, Quor::Info::InfoID::Null);
    EXPECT_FLOAT_EQ(pad.degree, 7.5f);
    EXPECT_EQ(pad.label, "none");
    EXPECT_EQ(pad.rarities, std::vector<int>{42});
    EXPECT_EQ(log_.Count(LogType::Warning), 0u);
}

// One table row: the XML to read and the text its single warning must contain.
struct BadField {
    const char* body;
    const char* warning;
};

// Joins the fixture's Read and log with a table row as parameter.
class XmlConverterBadField : public XmlConverter, public ::testing::WithParamInterface<BadField> {};

TEST_P(XmlConverterBadField, WarnsOnceAndKeepsTheValue) {
    PadRecord pad = Read(GetParam().body);
    EXPECT_EQ(log_.Count(LogType::Warning), 1u);
    EXPECT_TRUE(log_.Contains(LogType::Warning, GetParam().warning)) << GetParam().body;
    // Comparing with an untouched record shows that the failed field kept its default and its
    // neighbours were not disturbed.
    PadRecord defaults;
    EXPECT_EQ(pad.id, defaults.id);
    EXPECT_FLOAT_EQ(pad.degree, defaults.degree);
    EXPECT_EQ(pad.rarities, defaults.rarities);
    EXPECT_EQ(pad.shape, defaults.shape);
    EXPECT_EQ(pad.span, defaults.span);
}

TEST_P(XmlConverterBadField, ReadRefusesItNamingTheFieldAndTheText) {
    const std::string body = GetParam().body;
    const std::string field = body.substr(1, body.find('>') - 1);
    document_ = XmlUtil::CreateDocument("<pad>" + body + "</pad>");
    PadRecord pad;
    try {
        XmlUtil::Converter<PadRecord>(document_->document_element()).Read(pad);
        ADD_FAILURE() << body << " was read";
    } catch (const Quor::Utils::BadFieldText& bad) {
        EXPECT_EQ(bad.field(), field);
        EXPECT_NE(body.find(bad.text()), std::string::npos) << bad.text();
        EXPECT_FALSE(bad.reason().empty());
    }
    EXPECT_EQ(log_.Count(LogType::Warning), 0u);
}

// Covers a non-number, a decimal comma, a name in the wrong case, a bad list item, a pair with
// three parts and a negative id. In "3,x" the valid 3 is dropped too, because one item that cannot
// be parsed rejects the whole list. The expected texts include type names, so renaming a type
// changes them.
INSTANTIATE_TEST_SUITE_P(
    Table, XmlConverterBadField,
    ::testing::Values(BadField{"<id>abc</id>", "'id = abc' failed to convert to field InfoID."},
                      BadField{"<degree>1,5</degree>", "'degree = 1,5' failed to convert to field float."},
                      BadField{"<shape>spike</shape>", "'shape = spike' failed to convert to field Shape."},
                      BadField{"<rarities>3,x</rarities>", "'rarities = 3,x' failed to convert to field vector<int, std::allocator<int> >."},
                      BadField{"<span>2:5:7</span>", "'span = 2:5:7' failed to convert to field pair<int, int>."},
                      BadField{"<id>-1</id>", "'id = -1' failed to convert to field InfoID."}));

TEST_F(XmlConverter, ListsSpreadOverElementsAndSkipEmptyParts) {
    EXPECT_EQ(Read("<rarities>3,1, 2</rarities>").rarities, (std::vector<int>{3, 1, 2}));
    // Repeated elements add to the same list in document order, and the parsed list replaces the
    // default {42}.
    EXPECT_EQ(Read("<rarities>3</rarities><rarities>1</rarities>").rarities, (std::vector<int>{3, 1}));
    EXPECT_EQ(Read("<rarities>3,,1,</rarities>").rarities, (std::vector<int>{3, 1}));
    // The first element decides whether the field is touched at all.
    EXPECT_EQ(Read("<rarities/><rarities>5</rarities>").rarities, std::vector<int>{42});
    EXPECT_EQ(Read("<groups>4, 2</groups>").groups, (std::vector<Quor::Info::InfoID>{4, 2}));
    // Keys keep their spaces.
    EXPECT_EQ(Read("<names>a, b</names>").names, (std::vector<Quor::Info::InfoKey>{"a", " b"}));
    EXPECT_EQ(log_.Count(LogType::Warning), 0u);
}

TEST_F(XmlConverter, ListItemWithoutValueIsLeftOutWithItemWarning) {
    // The middle item has no colon and so forms no pair. It alone is left out, and the warning
    // says "item" where a wholly failed field says "field".
    PadRecord pad = Read("<spans>1:2,3,4:5</spans>");
    EXPECT_EQ(pad.spans, (std::vector<std::pair<int, int>>{{1, 2}, {4, 5}}));
    EXPECT_TRUE(log_.Contains(LogType::Warning, "'spans = 3' failed to convert to item pair<int, int>."));
}

TEST_F(XmlConverter, RangesAndEntityIds) {
    EXPECT_EQ(Read("<range>1-5</range>").range, Quor::Base::Range<int>(1, 5));
    // A single number sets both ends. With three parts just the first number is used, so "1-5-9"
    // becomes 1 to 1, without a warning.
    EXPECT_EQ(Read("<range>4</range>").range, Quor::Base::Range<int>(4, 4));
    EXPECT_EQ(Read("<range>1-5-9</range>").range, Quor::Base::Range<int>(1, 1));
    EXPECT_EQ(Read("<entity>42</entity>").entity, Quor::Base::EntityID(42u));
    EXPECT_EQ(log_.Count(LogType::Warning), 0u);
    // The leading minus is taken as the separator, so no first number is found. The default stays
    // and the first warning of this test appears.
    EXPECT_EQ(Read("<range>-3</range>").range, Quor::Base::Range<int>(0, 0));
    EXPECT_EQ(log_.Count(LogType::Warning), 1u);
}

TEST_F(XmlConverter, PairsAndColours) {
    EXPECT_EQ(Read("<span>2:5</span>").span, (std::pair<int, int>{2, 5}));
    EXPECT_EQ(Read("<color>gray</color>").color, Read("<color>grey</color>").color);
    // Grey is 128 in each 8-bit channel, and both spellings give the same colour.
    EXPECT_FLOAT_EQ(Read("<color>grey</color>").color.r, 128.0f / 255.0f);
    // With eight hex digits the last two are alpha: 0x80 is 128. In the three-digit form below,
    // each digit stands for a full channel, so f means 255.
    EXPECT_EQ(Read("<color>#ff000080</color>").color, Engine::Color(1, 0, 0, 128.0f / 255.0f));
    EXPECT_EQ(Read("<color>#0f0</color>").color, Engine::Color(0, 1, 0));
    // Unreadable colours become white without a warning. This differs from a missing element,
    // which would leave the default Clear.
    EXPECT_EQ(Read("<color>nonsense</color>").color, Engine::Color::White());
    EXPECT_EQ(Read("<color>#12</color>").color, Engine::Color::White());
    EXPECT_EQ(Read("<color>#0123456789abcdef0123</color>").color, Engine::Color::White());
    EXPECT_EQ(Read("<color>#ggg</color>").color, Engine::Color::White());
    EXPECT_EQ(log_.Count(LogType::Warning), 0u);
}

TEST_F(XmlConverter, InnerTextIncludesNestedElements) {
    // The text of nested elements is joined in document order, a + c + d. CDATA content is taken
    // literally, markup characters included.
    EXPECT_EQ(Read("<label>a<b>c</b>d</label>").label, "acd");
    EXPECT_EQ(Read("<label><![CDATA[<x>]]></label>").label, "<x>");
}

TEST_F(XmlConverter, OverrideChangesOnlyPresentFieldsThatConvert) {
    PadRecord base = Read("<id>1</id><count>5</count><label>base</label><rarities>1,2</rarities>");
    document_ = XmlUtil::CreateDocument("<pad><label>child</label><count>x</count></pad>");
    // Starts as a copy of the base, so fields absent from the child XML inherit its values. The
    // list stays {1, 2} and does not fall back to {42}, and the unreadable count stays 5.
    PadRecord child = base;
    XmlUtil::Converter<PadRecord>(document_->document_element()).Override(child);
    EXPECT_EQ(child.label, "child");
    EXPECT_EQ(child.count, 5);
    EXPECT_EQ(child.id, Quor::Info::InfoID(1));
    EXPECT_EQ(child.rarities, (std::vector<int>{1, 2}));
}

TEST(XmlUtil, MalformedTextNamesSourceAndLine) {
    try {
        // The closing b on the third line does not match the open a, which fixes the line number
        // expected in the message.
        XmlUtil::CreateDocument("<root>\n<a>\n</b>\n</root>", "Info/Broken");
        FAIL() << "malformed XML must throw";
    } catch (const std::runtime_error& error) {
        // Finding the text at position 0 means the message starts with it. The parser's own
        // wording after that is left open.
        EXPECT_EQ(std::string(error.what()).rfind("Info/Broken: line 3: ", 0), 0u) << error.what();
    }
}

TEST(XmlUtil, ValueAndAttributeHelpers) {
    auto document = XmlUtil::CreateDocument(R"(<r n="4"><a>7</a><a>8</a><b x="2.5"/><c>no</c></r>)");
    pugi::xml_node root = document->document_element();
    // Two a elements exist and the first one is used.
    EXPECT_EQ(XmlUtil::GetChildValue<int>(root, "a", -1), 7);
    EXPECT_EQ(XmlUtil::GetChildValue<int>(root, "z", -1), -1);
    // The default stands in for a missing element. One that is present but unreadable throws
    // instead.
    EXPECT_THROW(XmlUtil::GetChildValue<int>(root, "c", -1), std::invalid_argument);
    EXPECT_EQ(XmlUtil::GetAttributeValue<int>(root, "n", 0), 4);
    EXPECT_EQ(XmlUtil::GetAttributeValue<int>(root, "m", 9), 9);
    EXPECT_FLOAT_EQ(XmlUtil::GetAttributeValue<float>(root, "b", "x", 0.0f), 2.5f);
    EXPECT_EQ(XmlUtil::GetAttributeValue<float>(root, "q", "x", 1.0f), 1.0f);
    EXPECT_EQ(XmlUtil::GetChilds(root, "a")->size(), 2u);
    // No match gives an empty optional, not an empty list.
    EXPECT_FALSE(XmlUtil::GetChilds(root, "q").has_value());
    EXPECT_FALSE(XmlUtil::FindAttribute(root, "x"));
}

}  // namespace
