// Texts drawn every frame (the HUD's score, level and labels) allocate nothing once their
// buffers have grown. Counts through the test program's counting operator new
// (bench/support/CountingAllocator.h).
#include <gtest/gtest.h>

#include "bench/support/CountingAllocator.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextDrawer.h"
#include "engine/ui/DrawList2D.h"

namespace {

TEST(TextAllocation, RedrawingTheSameTextsAllocatesNothing) {
    Engine::GlyphAtlas& atlas = Engine::GlyphAtlas::Default();
    Engine::DrawList2D list;
    Engine::TextStyle2D plain;
    plain.fontSize = 28;
    Engine::TextStyle2D fitted = plain;
    fitted.wrap = true;
    fitted.fit = true;
    fitted.outlineWidth = 2.0f;
    auto frame = [&] {
        list.Clear();
        Engine::TextDrawer::Draw(list, atlas, "Best: 1943", {{0, 0}, {300, 40}}, plain);
        Engine::TextDrawer::Draw(list, atlas, "Dark pieces end the run. Pads darken if you linger.", {{0, 50}, {260, 60}},
                                 fitted);
        Engine::TextDrawer::Draw(list, atlas, "Level: 12\nFever: 3/12", {{0, 120}, {300, 80}}, plain);
    };
    frame();
    frame();
    const long long before = Counting::Allocations();
    frame();
    EXPECT_EQ(Counting::Allocations() - before, 0);
    EXPECT_GT(list.vertices().size(), 0u);
}

}  // namespace
