/*
 * Tests the two kinds of group a world can hold. A ListGroup keeps a plain set of members and
 * picks the nearest one to a point, while a TiledGroup sorts members into grid cells and picks the
 * first one in a cell. Both mark membership with a bit in the behaviour, and the world tells them
 * when a member moves or is destroyed. The fixture's Spawn makes and registers members, which the
 * tests then add to groups.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/world/BaseBehaviour.h"
#include "framework/world/IListGroup.h"
#include "framework/world/ITiledGroup.h"
#include "framework/world/details/ListGroup.h"
#include "framework/world/details/TiledGroup.h"
#include "framework/world/details/WorldService.h"
#include "tests/support/EngineFixture.h"

namespace {

using Quor::World::BaseBehaviour;
using Quor::World::Details::ListGroup;
using Quor::World::Details::TiledGroup;
using Quor::World::Details::WorldService;

// Marker and Other are siblings, so asking for one never matches the other in the type checks.
class Marker : public BaseBehaviour {};
class Other : public BaseBehaviour {};

class GroupTest : public Testing::EngineFixture {
protected:
    template <class T = Marker>
    T* Spawn(glm::vec3 position) {
        T& bhv = scene().CreateGameObject("member").AddComponent<T>();
        world.Register(&bhv);
        // The position is set before the member joins a group, so a tiled group files it under the
        // right cell from the start.
        bhv.position_set(position);
        return &bhv;
    }

    // A board of unit cells with 4 columns and 3 rows, so a cell number is column + 4 * row. The
    // 12 cells are followed by one overflow cell, number 12.
    std::shared_ptr<TiledGroup> Board() {
        return std::dynamic_pointer_cast<TiledGroup>(
            world.CreateTiledGroup("board", {0, 0, 0}, {1, 1, 1}, {4, 3, 1}));
    }

    std::shared_ptr<ListGroup> List(const std::string& name = "list") {
        return std::dynamic_pointer_cast<ListGroup>(world.CreateListGroup(name));
    }

    WorldService world;
};

struct CellCase {
    glm::vec3 position;
    int cell;
};

TEST_F(GroupTest, TiledCellsFollowTruncationAndClampToTheOverflowCell) {
    auto board = Board();
    ASSERT_EQ(board->tiles().size(), 13u);
    // Numbers are truncated first and the result is clamped to 0..12. (2.5, 1.2) gives 2 + 4 * 1 =
    // 6, (1, 9) gives 37 and ends in 12, and (-3, -3) gives -15 and ends in 0. The 1e30 rows are
    // far beyond what an int can hold and still have to land in the first or last cell.
    const CellCase cases[] = {
        {{2.5f, 1.2f, 7.0f}, 6},  // z is ignored
        {{-0.5f, 0.5f, 0.0f}, 0}, // one cell before the origin still truncates to column 0
        {{-3.0f, -3.0f, 0.0f}, 0},
        {{4.5f, 0.0f, 0.0f}, 4},  // a column past the row spills into the next row
        {{1.0f, 9.0f, 0.0f}, 12}, // past the grid: the overflow cell
        {{3.99f, 2.99f, 0.0f}, 11},
        {{1e30f, 1e30f, 0.0f}, 12},
        {{-1e30f, 0.0f, 0.0f}, 0},
    };
    for (const CellCase& c : cases) {
        EXPECT_EQ(board->ToIndex(c.position), c.cell)
            << "at (" << c.position.x << ", " << c.position.y << ")";
    }
}

TEST_F(GroupTest, TiledGroupRefusesBoardsItCannotNumber) {
    // A cell size of zero or less, or a negative cell count, is refused with an exception before
    // the group enters the world.
    EXPECT_THROW(world.CreateTiledGroup("g", {}, {0, 1, 1}, {4, 3, 1}), std::invalid_argument);
    EXPECT_THROW(world.CreateTiledGroup("g", {}, {1, -1, 1}, {4, 3, 1}), std::invalid_argument);
    EXPECT_THROW(world.CreateTiledGroup("g", {}, {1, 1, 1}, {-4, 3, 1}), std::invalid_argument);
    EXPECT_EQ(world.FindGroup("g"), nullptr);
    EXPECT_NE(world.CreateListGroup("after"), nullptr) << "a refused board must not take a slot";
}

TEST_F(GroupTest, TiledMemberChangesCellOnlyWhenItsCellNumberChanges) {
    auto board = Board();
    // This one starts in cell 1, so the mover later joins a cell that already has a member.
    Marker* first = Spawn({1.2f, 0.2f, 0});
    Marker* mover = Spawn({0.5f, 0.5f, 0});
    ASSERT_TRUE(board->Add(first));
    ASSERT_TRUE(board->Add(mover));
    EXPECT_EQ(board->tiles()[0].nodes().size(), 1u);

    // Still column 0 and row 0, so the member stays filed where it is.
    mover->position_set({0.9f, 0.9f, 0});
    EXPECT_EQ(board->tiles()[0].nodes().size(), 1u);

    mover->position_set({1.5f, 0.5f, 0});
    EXPECT_TRUE(board->tiles()[0].nodes().empty());
    ASSERT_EQ(board->tiles()[1].nodes().size(), 2u);
    EXPECT_EQ(board->tiles()[1].nodes()[1]->bhv, mover) << "a moved member goes to the end of its cell";
    EXPECT_EQ(board->SelectSingle<Marker>({1.5f, 0.5f, 0}), first) << "first to enter the cell wins";
}

// Both members are in cell 2 and the Other entered first. Only that first member is tested against
// the type; a mismatch gives null and the search does not go on to the Marker behind it.
TEST_F(GroupTest, TiledSelectSingleLooksAtOneCellAndChecksTheType) {
    auto board = Board();
    Other* other = Spawn<Other>({2.5f, 0.5f, 0});
    Marker* marker = Spawn({2.6f, 0.6f, 0});
    board->Add(other);
    board->Add(marker);
    EXPECT_EQ(board->SelectSingle<Marker>({2.1f, 0.1f, 0}), nullptr) << "first of the cell is not a Marker";
    EXPECT_EQ(board->SelectSingle<Other>({2.1f, 0.1f, 0}), other);
    EXPECT_EQ(board->SelectSingle<Marker>({0.5f, 0.5f, 0}), nullptr) << "empty cell";
}

TEST_F(GroupTest, AddingTwiceCountsOnceInAListButIsRefusedByATiledGroup) {
    auto list = List();
    auto board = Board();
    Marker* bhv = Spawn({0, 0, 0});
    EXPECT_TRUE(list->Add(bhv));
    EXPECT_TRUE(list->Add(bhv));
    EXPECT_EQ(list->count(), 1u);
    EXPECT_TRUE(board->Add(bhv));
    EXPECT_FALSE(board->Add(bhv));
    EXPECT_EQ(board->count(), 1u);
    EXPECT_FALSE(list->Add(nullptr));
    EXPECT_FALSE(board->Add(nullptr));
    // Each group owns one bit, so membership in both is the two bits combined.
    EXPECT_EQ(bhv->groups(), list->bit() | board->bit());
}

TEST_F(GroupTest, RemoveClearsTheBitAndAnswersWhetherItWasAMember) {
    auto list = List();
    auto board = Board();
    Marker* bhv = Spawn({0, 0, 0});
    list->Add(bhv);
    board->Add(bhv);
    EXPECT_TRUE(list->Remove(bhv));
    EXPECT_FALSE(list->Remove(bhv));
    EXPECT_TRUE(board->Remove(bhv));
    EXPECT_FALSE(board->Remove(bhv));
    EXPECT_EQ(bhv->groups(), 0u);
    EXPECT_EQ(list->count(), 0u);
    EXPECT_EQ(board->count(), 0u);
    EXPECT_TRUE(board->tiles()[0].nodes().empty());
    EXPECT_FALSE(list->CheckMembership(nullptr));
}

// Clear empties the cells and the count but does not touch the bits of former members.
// CheckMembership therefore still says yes, while Remove finds nothing to take out.
TEST_F(GroupTest, ClearedTiledGroupKeepsFormerBitsAndItsSlot) {
    auto board = Board();
    Marker* bhv = Spawn({0.5f, 0.5f, 0});
    board->Add(bhv);
    board->Clear();
    EXPECT_EQ(board->count(), 0u);
    EXPECT_TRUE(board->CheckMembership(bhv));
    EXPECT_FALSE(board->Remove(bhv));
    EXPECT_EQ(board->SelectSingle({0.5f, 0.5f, 0}), nullptr);
    EXPECT_EQ(world.groups()[board->index()], board);
}

TEST_F(GroupTest, ClearedListGroupLeavesTheWorldAndFreesItsSlot) {
    auto list = List("mine");
    Marker* bhv = Spawn({0, 0, 0});
    list->Add(bhv);
    // The slot is noted while the list is still in the world, to compare it with the slot the next
    // group gets.
    const std::uint32_t slot = list->index();
    list->Clear();
    EXPECT_EQ(bhv->groups(), 0u);
    EXPECT_EQ(list->count(), 0u);
    EXPECT_EQ(world.FindGroup("mine"), nullptr);
    auto next = List("next");
    EXPECT_EQ(next->index(), slot);

    list->Clear();  // an orphan cleared again must not evict the slot's new owner
    EXPECT_EQ(world.groups()[slot], next);
}

TEST_F(GroupTest, ListSelectSingleLetsTheNearestMemberDecide) {
    auto list = List();
    EXPECT_EQ(list->SelectSingle<Marker>({0, 0, 0}), nullptr);
    Other* near = Spawn<Other>({1, 0, 0});
    Marker* far = Spawn({0, 5, 0});
    list->Add(near);
    list->Add(far);
    EXPECT_EQ(list->SelectSingle<Marker>({0, 0, 0}), nullptr) << "the nearest is not a Marker";
    EXPECT_EQ(list->SelectSingle<Other>({0, 0, 0}), near);
    // From (0, 4, 0) the Marker is 1 away and the Other about 4.12, so the Marker is now the
    // nearest.
    EXPECT_EQ(list->SelectSingle<Marker>({0, 4, 0}), far);
}

TEST_F(GroupTest, ListSelectHandsOutMembersWithTheirPositions) {
    auto list = List();
    Marker* a = Spawn({1, 2, 3});
    Marker* b = Spawn({4, 5, 6});
    list->Add(a);
    list->Add(b);
    // The stale entry shows that Select replaces the contents of the vectors and does not append
    // to them.
    std::vector<glm::vec3> points{{9, 9, 9}};
    std::vector<BaseBehaviour*> bhvs;
    list->Select(points, bhvs);
    ASSERT_EQ(points.size(), 2u);
    ASSERT_EQ(bhvs.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(points[i], bhvs[i]->position());
    }
    std::vector<BaseBehaviour*> walked(list->begin(), list->end());
    EXPECT_EQ(walked, bhvs) << "Select follows the walking order";
}

TEST_F(GroupTest, ADestroyedMemberLeavesEveryGroup) {
    auto list = List();
    auto board = Board();
    // Both members share cell 0 and this one entered first, so the board can answer with the other
    // only once this one has left the cell.
    Marker* gone = Spawn({0.5f, 0.5f, 0});
    Marker* stays = Spawn({0.6f, 0.6f, 0});
    for (Marker* bhv : {gone, stays}) {
        list->Add(bhv);
        board->Add(bhv);
    }
    scene().Destroy(gone->gameObject());
    Step();
    EXPECT_EQ(list->count(), 1u);
    EXPECT_EQ(board->count(), 1u);
    EXPECT_EQ(list->SelectSingle({0.5f, 0.5f, 0}), stays);
    EXPECT_EQ(board->SelectSingle({0.5f, 0.5f, 0}), stays);
}

}  // namespace
