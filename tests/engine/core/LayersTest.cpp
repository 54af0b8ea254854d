/*
 * Defines two named layers and checks the lookups between name, number and bit mask, the values
 * that are refused, and that templates accept layers by name.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Layers.h"
#include "engine/core/Template.h"

namespace {

TEST(Layers, NamesMasksAndTemplates) {
    Engine::Layers::Define(8, "TestPad");
    Engine::Layers::Define(9, "TestBall");
    EXPECT_EQ(Engine::Layers::NameToLayer("TestPad"), 8);
    EXPECT_EQ(Engine::Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Engine::Layers::NameToLayer("Nope"), -1);
    EXPECT_EQ(Engine::Layers::LayerToName(9), "TestBall");
    EXPECT_EQ(Engine::Layers::LayerToName(40), "");
    // One bit per layer: 256 | 512 = 768.
    EXPECT_EQ(Engine::Layers::GetMask({"TestPad", "TestBall"}), (1u << 8) | (1u << 9));
    EXPECT_THROW(Engine::Layers::GetMask({"Nope"}), std::out_of_range);
    EXPECT_THROW(Engine::Layers::Define(10, "TestPad"), std::invalid_argument);
    EXPECT_THROW(Engine::Layers::Define(32, "Far"), std::invalid_argument);

    // The name is resolved while parsing, so a layer must be defined before a template that uses
    // it is parsed.
    EXPECT_EQ(Engine::Template::Parse(R"({"layer": "TestBall"})", "t")->root().layer, 9);
    EXPECT_THROW(Engine::Template::Parse(R"({"layer": "Nope"})", "t"), std::invalid_argument);
}

}  // namespace
