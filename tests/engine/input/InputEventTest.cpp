// Input events as lines of an input log, and the input state's observer and exclusive source
// that record and replay them.
#include "engine/input/InputEvent.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/SyntheticInput.h"

namespace {

using Engine::Input;
using Engine::InputEvent;
using Kind = Engine::InputEvent::Kind;

// Writes each event with ToText and parses that line again. The result must be equal, not merely
// close, since a replay is only as good as its log.
TEST(InputEventTest, EveryKindReadsBackExactlyFromItsLine) {
    // Values that break careless formatting: 1/3 and 0.70710677 need enough digits to come back as
    // the same float, 1e-7 is lost with a few fixed decimals, and the text holds quotes, a
    // backslash and a newline that would otherwise end the string or the line.
    const std::vector<InputEvent> events{
        InputEvent::Of(Kind::Key, static_cast<int>(Engine::KeyCode::LeftArrow), true),
        InputEvent::Of(Kind::Pointer, 0, false, {360.123456f, 1.0f / 3.0f}),
        InputEvent::Of(Kind::Button, 2, false),
        InputEvent::Of(Kind::Scroll, 0, false, {0.0f, -1.5f}),
        InputEvent::Of(Kind::Text, 0, false, {}, "a \"quoted\" \\ line\nnext"),
        InputEvent::Of(Kind::TouchDown, 3, false, {1e-7f, 1280.0f}),
        InputEvent::Of(Kind::TouchMove, 3, false, {-0.0f, 7.25f}),
        InputEvent::Of(Kind::TouchUp, 3, false, {8.0f, 9.0f}),
        InputEvent::Of(Kind::TouchCancel, 4),
        InputEvent::Of(Kind::ReleaseAll),
        InputEvent::Of(Kind::Focus, 0, true),
        InputEvent::Of(Kind::Stick, 0, false, {0.70710677f, -1.0f}),
        InputEvent::Of(Kind::Shoulder, 1, true),
    };
    for (const InputEvent& event : events) {
        const auto read = InputEvent::Parse(event.ToText());
        ASSERT_TRUE(read) << event.ToText();
        EXPECT_EQ(*read, event) << event.ToText();
    }
}

// Covers missing, surplus and unknown words, numbers that are not finite, and indices just past
// the end, such as button 3 and shoulder 2. Parse gives an empty result for them.
TEST(InputEventTest, LinesThatAreNoEventAreRefused) {
    for (const char* line : {"", "jump 1", "key 41", "key 41 sideways", "key 0 down", "key 99999 down", "button 3 down",
                             "pointer 1", "pointer 1 2 3", "pointer nan 1", "pointer inf 1", "touch-down x 1 2",
                             "focus 2", "release-all now", "text unquoted", "text \"open", "shoulder 2 down"}) {
        EXPECT_FALSE(InputEvent::Parse(line)) << line;
    }
}

TEST(InputEventTest, ObserverSeesEachFeedOnceAndExclusiveSourceShutsOutTheOthers) {
    Input input;
    Engine::SyntheticInput window;
    Engine::SyntheticInput replay;
    input.AddSource(window);
    input.AddSource(replay);
    std::vector<InputEvent> seen;
    std::vector<const Engine::IInputSource*> from;
    // The second argument names the source an event came from. It is null when the event was fed
    // straight into the Input, as FeedFocus does below.
    input.AddFeedObserver([&](const InputEvent& event, const Engine::IInputSource* source) {
        seen.push_back(event);
        from.push_back(source);
    });

    window.KeyDown(Engine::KeyCode::A);
    input.Update();
    input.FeedFocus(false);  // releases A itself: one event, not two
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], InputEvent::Of(Kind::Key, static_cast<int>(Engine::KeyCode::A), true));
    EXPECT_EQ(seen[1], InputEvent::Of(Kind::Focus, 0, false));
    EXPECT_FALSE(input.GetKey(Engine::KeyCode::A));
    EXPECT_EQ(from[0], &window);
    EXPECT_EQ(from[1], nullptr);

    // From here on only `replay` counts. The B pressed on `window` changes no key state and does
    // not reach the observer either, so `seen` grows by one and not by two.
    input.exclusiveSource_set(&replay);
    window.KeyDown(Engine::KeyCode::B);
    replay.KeyDown(Engine::KeyCode::C);
    input.Update();
    EXPECT_FALSE(input.GetKey(Engine::KeyCode::B));
    EXPECT_TRUE(input.GetKey(Engine::KeyCode::C));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(from[2], &replay);
}

}  // namespace
