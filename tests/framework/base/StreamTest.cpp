/*
 * Covers the untyped value stream and the record streamers built on it. StreamWriter collects
 * values as std::any in call order, and StreamReader takes them back by type from a moving
 * position. WriteStreamer and ReadStreamer walk a record's declared fields, base fields first, so
 * both sides agree on the order without storing names. A list is preceded by its element count in
 * one byte.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/base/ReadStreamer.h"
#include "framework/base/StreamReader.h"
#include "framework/base/StreamWriter.h"
#include "framework/base/WriteStreamer.h"

namespace {

using namespace Quor::Base;

struct Header {
    int version = 0;
    static constexpr auto Fields() { return std::tuple{Field("version", &Header::version)}; }
};

// The order of these fields is the order in the stream, after the version from Header. Moving one
// changes the layout for writer and reader alike.
struct Save : Header {
    using FieldBase = Header;
    std::vector<std::string> names;
    float weight = 0;
    std::optional<int> best;
    static constexpr auto Fields() {
        return std::tuple{Field("names", &Save::names), Field("weight", &Save::weight), Field("best", &Save::best)};
    }
};

TEST(StreamWriter, KeepsValuesInOrderWithTheirTypes) {
    // The 2 is no upper limit, as three values are written and kept.
    StreamWriter out(2);
    out.Write(7);
    out.Serialize(std::uint8_t{200});
    out.Write(std::string("x"));
    ASSERT_EQ(out.Count(), 3u);
    const auto values = out.ToArray();
    EXPECT_EQ(std::any_cast<int>(values[0]), 7);
    // std::any_cast needs the exact type, so this also proves that the byte was not widened to
    // int.
    EXPECT_EQ(std::any_cast<std::uint8_t>(values[1]), 200);
    EXPECT_EQ(std::any_cast<std::string>(values[2]), "x");
    out.Reset();
    EXPECT_EQ(out.Count(), 0u);
}

TEST(StreamReader, ReadPeekAndErrors) {
    StreamReader in({std::any(1), std::any(), std::any(std::string("two"))});
    // Peek returns the value without moving, so the Read after it gets the same 1.
    EXPECT_EQ(in.Peek<int>(), 1);
    EXPECT_EQ(in.Read<int>(), 1);
    EXPECT_EQ(in.Read<std::string>(), "");  // an empty value reads as the type's empty value
    try {
        in.Read<int>();
        FAIL() << "a text was read as an int";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("position 2"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("not a int"), std::string::npos) << e.what();
    }
    EXPECT_EQ(in.currentItem(), 2u);  // a failed read does not move
    EXPECT_EQ(in.Read<std::string>(), "two");
    // Past the end Read and Peek throw, whereas Serialize leaves its argument untouched.
    EXPECT_THROW(in.Read<int>(), std::out_of_range);
    EXPECT_THROW(in.Peek<int>(), std::out_of_range);
}

TEST(StreamReader, StartsAtTheGivenPositionAndSerializeStopsQuietlyAtTheEnd) {
    StreamReader in({std::any(1), std::any(2)}, 1);
    int value = 0;
    in.Serialize(value);
    EXPECT_EQ(value, 2);
    value = 99;
    in.Serialize(value);
    EXPECT_EQ(value, 99);
    EXPECT_EQ(in.Count(), 2u);
}

// 300 values go beyond what a one-byte position could count, so a wrapping index would show up as
// a wrong value or a missing end.
TEST(StreamReader, ReadsPastTwoHundredFiftySixValuesWithoutWrapping) {
    std::vector<std::any> values;
    for (int i = 0; i < 300; ++i) {
        values.emplace_back(i);
    }
    StreamReader in(values);
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(in.Read<int>(), i);
    }
    EXPECT_THROW(in.Read<int>(), std::out_of_range);
}

// An empty optional still takes up one place: 1 version + 1 count + 3 names + 1 weight + 1 best =
// 7.
TEST(Streamers, RecordWritesItsFieldsInOrderWithListCounts) {
    Save save;
    save.version = 4;
    save.names = {"a", "b", "c"};
    save.weight = 1.5f;
    const auto values = WriteStreamer<Save>(save).To().ToArray();
    ASSERT_EQ(values.size(), 7u);  // version, count, three names, weight, best
    EXPECT_EQ(std::any_cast<int>(values[0]), 4);
    EXPECT_EQ(std::any_cast<std::uint8_t>(values[1]), 3);
    EXPECT_EQ(std::any_cast<std::string>(values[2]), "a");
    EXPECT_EQ(std::any_cast<std::string>(values[4]), "c");
    EXPECT_EQ(std::any_cast<float>(values[5]), 1.5f);
}

TEST(Streamers, RecordComesBackFieldForField) {
    // Runs once without and once with a best value, since both forms must survive the trip. The
    // empty string in names must come back as an element too.
    for (std::optional<int> best : {std::optional<int>(), std::optional<int>(12)}) {
        Save save;
        save.version = 2;
        save.names = {"x", "", "zz"};
        save.weight = -3.25f;
        save.best = best;
        StreamReader in(WriteStreamer<Save>(save).To().ToArray());
        const Save back = ReadStreamer<Save>(in).To();
        EXPECT_EQ(back.version, 2);
        EXPECT_EQ(back.names, save.names);
        EXPECT_EQ(back.weight, -3.25f);
        EXPECT_EQ(back.best, best);
        // The reader has to use up the whole stream; a leftover value would mean that the two
        // sides disagree on the layout.
        EXPECT_EQ(in.currentItem(), in.Count());
    }
}

// 255 is the largest count a byte can hold and gives 259 values in all. With 256 the count would
// wrap to 0, so the writer throws and names the record and field.
TEST(Streamers, ListWithMoreThanAByteOfElementsIsRefusedByName) {
    Save save;
    save.names.assign(255, "n");
    EXPECT_EQ(WriteStreamer<Save>(save).To().Count(), 1u + 1u + 255u + 2u);
    save.names.assign(256, "n");
    try {
        WriteStreamer<Save>(save).To();
        FAIL() << "a 256-element list was written with a one-byte count";
    } catch (const std::length_error& e) {
        EXPECT_NE(std::string(e.what()).find("Save.names holds 256"), std::string::npos) << e.what();
    }
}

TEST(Streamers, StreamOfTheWrongShapeIsAnError) {
    // The 1 is read as the version, then the text stands where the byte count of names is
    // expected.
    StreamReader in({std::any(1), std::any(std::string("not a count"))});
    EXPECT_THROW(ReadStreamer<Save>(in).To(), std::invalid_argument);
}

}  // namespace
