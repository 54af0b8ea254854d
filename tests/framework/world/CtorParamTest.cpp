/*
 * Tests the pair that passes constructor arguments as a numbered list of untyped values.
 * CtorParamWriter stores each value under a running index in a map, and CtorParam reads them back
 * in the same order with its own index. Reader and writer share the map, and ToFrom turns several
 * shapes of incoming data into a reader.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/world/CtorParam.h"
#include "framework/world/CtorParamWriter.h"

namespace {

using Quor::World::CtorParam;
using Quor::World::CtorParamArgs;
using Quor::World::CtorParamData;
using Quor::World::CtorParamWriter;

TEST(CtorParamTest, ReaderGivesBackWhatTheWriterWroteInOrder) {
    CtorParamWriter writer;
    writer.Write(1);
    writer.Write(std::string("a"));
    writer.Write(2.5);
    CtorParam reader = CtorParam::ToFrom(CtorParamWriter::ToData(&writer));

    // Peek leaves the index alone, so two peeks and the first Read all give 1.
    EXPECT_EQ(reader.Peek<int>(), 1);
    EXPECT_EQ(reader.Peek<int>(), 1);
    EXPECT_EQ(reader.Read<int>(), 1);
    EXPECT_EQ(reader.Read<std::string>(), "a");
    EXPECT_EQ(reader.Read<double>(), 2.5);
    // All three values are used up, so the given default comes back; without one the same read
    // throws.
    EXPECT_EQ(reader.Read<int>(42), 42);
    EXPECT_EQ(reader.readIndex(), 3) << "a default does not advance";
    EXPECT_THROW(reader.Read<int>(), std::out_of_range);
}

TEST(CtorParamTest, ReaderSharesTheWriterMapAndResetStartsOver) {
    CtorParamWriter writer;
    writer.Write(1);
    CtorParam reader = writer.ToParam();
    writer.Write(2);  // visible to the reader: same map
    EXPECT_EQ(reader.readData(), writer.writeData());
    EXPECT_EQ(reader.Read<int>(), 1);
    EXPECT_EQ(reader.Read<int>(), 2);

    writer.Reset();
    writer.Write(std::string("first"));
    EXPECT_EQ(writer.ToParam().Read<std::string>(), "first");
    EXPECT_EQ(writer.writeIndex(), 1);
}

TEST(CtorParamTest, WrongTypeIsACastErrorAndNoneReadsAsNone) {
    CtorParamWriter writer;
    writer.Write(std::string("text"));
    // A stored nullptr reads back as a null pointer of the type asked for, here const int*.
    writer.Write(nullptr);
    CtorParam reader = writer.ToParam();
    EXPECT_THROW(reader.Read<float>(), std::bad_any_cast);
    EXPECT_EQ(reader.readIndex(), 0) << "a failed read does not advance";
    reader.Read<std::string>();
    EXPECT_EQ(reader.Read<const int*>(), nullptr);
}

// The write index wraps after 256 values. The last value, 256, lands on key 0 over the first one
// and the index moves on to 1, while the map stays at 256 entries.
TEST(CtorParamTest, TheTwoHundredFiftySeventhValueReplacesTheFirst) {
    CtorParamWriter writer;
    for (int i = 0; i < 257; ++i) {
        writer.Write(i);
    }
    EXPECT_EQ(writer.writeIndex(), 1);
    EXPECT_EQ(writer.writeData()->size(), 256u);
    EXPECT_EQ(writer.ToParam().Read<int>(), 256);
}

TEST(CtorParamTest, ToFromKnowsEveryShapeOfIncomingData) {
    const CtorParam& empty = CtorParam::empty();
    EXPECT_EQ(CtorParam::ToFrom(std::nullopt).readData(), empty.readData());
    EXPECT_EQ(CtorParam::ToFrom(CtorParamArgs{std::vector<std::any>{}}).readData(), empty.readData());
    EXPECT_EQ(CtorParam::ToFrom(CtorParamArgs{std::vector<std::any>{std::any()}}).readData(), empty.readData());
    EXPECT_EQ(CtorParamWriter::ToData(nullptr), std::nullopt);

    CtorParam fromEmpty = CtorParam::ToFrom(std::nullopt);
    EXPECT_EQ(fromEmpty.Read<int>(7), 7);
    EXPECT_EQ(fromEmpty.Read<int>(8), 8);

    // An int is not a parameter map, so the reader gets an empty map of its own instead of the
    // shared empty one.
    CtorParam other = CtorParam::ToFrom(CtorParamArgs{std::vector<std::any>{std::any(5)}});
    EXPECT_NE(other.readData(), empty.readData());
    EXPECT_TRUE(other.readData()->empty());

    // A shared map passed as the first argument is read directly, starting at key 0.
    auto map = std::make_shared<CtorParamData>();
    (*map)[0] = std::any(9);
    EXPECT_EQ(CtorParam::ToFrom(CtorParamArgs{std::vector<std::any>{std::any(map)}}).Read<int>(), 9);
}

}  // namespace
