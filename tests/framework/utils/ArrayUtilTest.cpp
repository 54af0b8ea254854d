/*
 * Exercises the ArrayUtil and ListEx container helpers on small literal sequences: searching,
 * comparing, lazy views, runtime type filtering and bulk changes. Many checks use both a vector
 * and a list, because indexable and walk-only containers must give the same answers. Lazy results
 * are turned into plain vectors by Collect, so a whole walk can be compared at once. The Node
 * family exists for the type filter and must be registered before that test runs, which the
 * namespace-scope constants ensure.
 */
#include <gtest/gtest.h>

#include <forward_list>
#include <list>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "framework/utils/ArrayUtil.h"
#include "framework/utils/ListEx.h"
#include "framework/utils/TypeRegistry.h"

namespace ArrayUtilTesting {

struct Node {
    virtual ~Node() = default;
};
struct Pad : Node {};
struct Ball : Node {};
// Constants in one source file are initialised in order of definition, so the base type is
// registered before the two types that name it as their parent.
const Quor::Utils::TypeRegistration<Node> kNode("ArrayUtilTest");
const Quor::Utils::TypeRegistration<Pad, Node> kPad("ArrayUtilTest");
const Quor::Utils::TypeRegistration<Ball, Node> kBall("ArrayUtilTest");

namespace {

namespace ArrayUtil = Quor::Utils::ArrayUtil;
namespace ListEx = Quor::Utils::ListEx;

// One text per letter; built at run time, which also keeps g++ 12 from a false array-bounds warning.
std::vector<std::string> Letters(std::string_view letters) {
    // emplace_back(1, letter) calls the string constructor taking a count and a character, so
    // "abc" becomes {"a", "b", "c"}.
    std::vector<std::string> texts;
    for (char letter : letters) texts.emplace_back(1, letter);
    return texts;
}

// Takes the item type from the iterator, so it works for containers and lazy sequences alike.
// Items are copied, so the result outlives the walk.
template <class Seq>
std::vector<typename Seq::iterator::value_type> Collect(const Seq& sequence) {
    std::vector<typename Seq::iterator::value_type> items;
    for (const auto& item : sequence) items.push_back(item);
    return items;
}

TEST(ArrayUtil, MembershipAndPositions) {
    std::vector<std::string> abc = Letters("abc");
    std::forward_list<int> walk{1, 2};
    std::vector<int> none;
    EXPECT_TRUE(ArrayUtil::IsEmpty(none));
    EXPECT_FALSE(ArrayUtil::IsEmpty(walk));
    EXPECT_TRUE(ArrayUtil::IsEmpty(std::forward_list<int>{}));
    EXPECT_TRUE(ArrayUtil::Contains(abc, std::string("b")));
    EXPECT_FALSE(ArrayUtil::Contains(abc, std::string("d")));
    EXPECT_TRUE(ArrayUtil::Contains(walk, 2));
    EXPECT_EQ(ArrayUtil::Depth(abc, std::string("c")), 2);
    EXPECT_EQ(ArrayUtil::Depth(abc, std::string("d")), -1);
    // Nulls sit at positions 1 and 2; the search must report the first.
    std::vector<std::shared_ptr<int>> withEmpty{std::make_shared<int>(1), nullptr, nullptr};
    EXPECT_EQ(ArrayUtil::Depth(withEmpty, nullptr), 1);
    EXPECT_EQ(ArrayUtil::IndexOf(abc, std::string("b")), 1);
    EXPECT_TRUE(ArrayUtil::InBounds(abc, 2));
    EXPECT_FALSE(ArrayUtil::InBounds(abc, 3));
    EXPECT_FALSE(ArrayUtil::InBounds(abc, -1));
    // Contains also looks inside nested rows: 3 is found in the second row.
    std::vector<std::vector<int>> grid{{1, 2}, {3}};
    EXPECT_TRUE(ArrayUtil::Contains(grid, 3));
    EXPECT_FALSE(ArrayUtil::Contains(grid, 4));
}

TEST(ArrayUtil, SequenceComparisons) {
    EXPECT_FALSE(ArrayUtil::Compare(std::vector{1, 2}, std::vector{1, 2, 3}));
    EXPECT_TRUE(ArrayUtil::Compare(std::vector<int>{}, std::list<int>{}));
    // Order and repeats do not count here: {1, 1, 2} and {2, 1} hold the same distinct values.
    EXPECT_TRUE(ArrayUtil::SimilarTo(std::vector{1, 1, 2}, std::vector{2, 1}));
    EXPECT_FALSE(ArrayUtil::SimilarTo(std::vector{1, 2}, std::vector{1, 3}));
    std::vector<int> some{4, 5};
    EXPECT_TRUE(ArrayUtil::ContainsAny(std::vector{1, 5}, some));
    EXPECT_FALSE(ArrayUtil::ContainsAny(std::vector{1, 2}, some));
    // The cast gives the null pointer an element type for the template to deduce; a null sequence
    // matches nothing.
    EXPECT_FALSE(ArrayUtil::ContainsAny(std::vector{1, 2}, static_cast<const std::vector<int>*>(nullptr)));
}

TEST(ArrayUtil, ValueAfter) {
    std::vector<std::string> abc = Letters("abc");
    std::list<std::string> walked(abc.begin(), abc.end());
    // Runs the same expectations through the vector and then the list.
    for (bool indexable : {true, false}) {
        auto after = [&](const char* element, bool loop) {
            return indexable ? ArrayUtil::GetValueAfterOrDefault(abc, std::string(element), loop)
                             : ArrayUtil::GetValueAfterOrDefault(walked, std::string(element), loop);
        };
        EXPECT_EQ(after("b", false), "c");
        // The last element has no successor, so without looping the default comes back. An absent
        // element gives the default even with looping.
        EXPECT_EQ(after("c", false), "");
        EXPECT_EQ(after("c", true), "a");
        EXPECT_EQ(after("x", true), "");
    }
    EXPECT_EQ(ArrayUtil::GetValueAfterOrDefault(std::vector<int>{}, 1, true), 0);
}

TEST(ArrayUtil, LazySequencesStartAfreshOnEachWalk) {
    std::vector<int> items{1, 2, 1};
    auto appended = ArrayUtil::Append(items, 9);
    auto prepended = ArrayUtil::Prepend(items, 0);
    auto except = ArrayUtil::Except(items, 1);
    items.push_back(3);  // read when walked, not when built
    EXPECT_EQ(Collect(appended), (std::vector<int>{1, 2, 1, 3, 9}));
    EXPECT_EQ(Collect(appended), (std::vector<int>{1, 2, 1, 3, 9}));
    EXPECT_EQ(Collect(prepended), (std::vector<int>{0, 1, 2, 1, 3}));
    EXPECT_EQ(Collect(except), (std::vector<int>{2, 3}));
    std::vector<int> empty;
    EXPECT_EQ(Collect(ArrayUtil::Append(empty, 7)), std::vector<int>{7});
    // The comparer replaces equality, and a true result drops the item. It ignores the 0 and drops
    // even values, so {1, 2, 1, 3} leaves {1, 1, 3}.
    auto odd = ArrayUtil::Except(items, 0, [](const int& a, const int&) { return a % 2 == 0; });
    EXPECT_EQ(Collect(odd), (std::vector<int>{1, 1, 3}));
    // The result is never walked, so the null comparer must be rejected by the call itself.
    EXPECT_THROW(ArrayUtil::Except(items, 0, nullptr), std::invalid_argument);
}

TEST(ArrayUtil, LikeFiltersByRuntimeType) {
    std::vector<std::shared_ptr<Node>> nodes{std::make_shared<Pad>(), nullptr, std::make_shared<Ball>(),
                                             std::make_shared<Pad>()};
    // The template form skips the null entry and finds the two Pad objects.
    EXPECT_EQ(Collect(ArrayUtil::Like<Pad>(nodes)).size(), 2u);
    // The typeid form throws on a null entry, so the null goes first. Pad, Ball and Pad remain:
    // one matches Ball, and all three match their base Node.
    nodes.erase(nodes.begin() + 1);
    EXPECT_EQ(Collect(ArrayUtil::Like(nodes, typeid(Ball))).size(), 1u);
    EXPECT_EQ(Collect(ArrayUtil::Like(nodes, typeid(Node))).size(), 3u);
    nodes.push_back(nullptr);
    EXPECT_THROW(Collect(ArrayUtil::Like(nodes, typeid(Node))), std::invalid_argument);
}

TEST(ArrayUtil, BulkOperations) {
    std::vector<int> target{1};
    std::list<int> more{2, 3};
    ArrayUtil::AddRange(target, more);
    EXPECT_EQ(target, (std::vector<int>{1, 2, 3}));
    std::vector<int> destination(4, 0);
    // Offset 1 puts 2 and 3 into slots 1 and 2. Offset 3 would need slots 3 and 4 of a four-slot
    // vector, hence the throw below.
    ArrayUtil::Copy(more, destination, 1);
    EXPECT_EQ(destination, (std::vector<int>{0, 2, 3, 0}));
    EXPECT_THROW(ArrayUtil::Copy(more, destination, 3), std::out_of_range);
    // Clear resets the values but keeps the size at four.
    ArrayUtil::Clear(destination);
    EXPECT_EQ(destination, (std::vector<int>(4, 0)));
    // A single element keeps the popped value predictable, since a hash set has no fixed order.
    std::unordered_set<int> set{5};
    EXPECT_EQ(ArrayUtil::Pop(set), 5);
    EXPECT_TRUE(set.empty());
    try {
        ArrayUtil::Pop(set);
        // Reached only if Pop did not throw; the catch is written out so that the message can be
        // checked too.
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "HashSet must not be empty.");
    }
}

TEST(ListEx, BackAndSafe) {
    std::vector<std::string> ab = Letters("ab");
    EXPECT_EQ(ListEx::Back(ab), "b");
    EXPECT_THROW(ListEx::Back(std::vector<int>{}), std::out_of_range);
    EXPECT_EQ(ListEx::Safe(ab, 1), "b");
    // An index past the end gives the fallback, or a default value if none is passed; a negative
    // index throws instead.
    EXPECT_EQ(ListEx::Safe(ab, 5, std::string("none")), "none");
    EXPECT_EQ(ListEx::Safe(ab, 5), "");
    EXPECT_THROW(ListEx::Safe(ab, -1), std::out_of_range);
}

}  // namespace
}  // namespace ArrayUtilTesting
