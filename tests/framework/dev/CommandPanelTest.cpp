/*
 * Runs developer commands through a panel, both by calling Invoke and by clicking the drawn
 * buttons. Commands come from the static registry or are added to the panel under an id, and the
 * panel lists the registered ones first. Invoking a command that takes a parameter without giving
 * values opens a form; invoking it again with the form's values runs it and closes the form. A
 * command that throws passes its exception on to the caller. Clicks use pixel positions worked out
 * for a 640 by 360 screen.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/dev/CommandRegistry.h"
#include "framework/dev/details/CommandPanel.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GuiClicker.h"

namespace {

using Quor::Dev::CommandValue;
using Quor::Dev::Details::CommandPanel;

// One log for the registered commands, static because a free function or a freshly made Plain has
// no test object to write to. CommandPanelTest clears it before each of its tests.
struct Calls {
    static inline std::vector<std::string> log;
};

// A scene component, so its command needs a live instance to run on.
class Cheats : public Engine::Behaviour {
public:
    void Skip(int levels) { Calls::log.push_back("skip " + std::to_string(levels)); }
};

// Not a component: the panel can make one itself, so its command is shown without any object in
// the scene.
struct Plain {
    void Hello() { Calls::log.push_back("hello"); }
};

void Reset() { Calls::log.push_back("reset"); }

class CommandPanelTest : public Testing::EngineFixture {
protected:
    // The registry is static, so it is emptied before being filled. The order of registration is
    // the order in which the tests expect the commands to be listed.
    CommandPanelTest() {
        Calls::log.clear();
        Quor::Dev::CommandRegistry::Clear();
        Quor::Dev::CommandRegistry::RegisterMember<&Cheats::Skip>({"Skip", "Skips levels"}, {"levels"});
        Quor::Dev::CommandRegistry::RegisterMember<&Plain::Hello>({"Hello", "Says hello"});
        Quor::Dev::CommandRegistry::RegisterStatic<&Reset>({"Reset", "Resets"}, "Cheats");
        panel_ = &scene().CreateGameObject("Console").AddComponent<CommandPanel>();
    }
    ~CommandPanelTest() override { Quor::Dev::CommandRegistry::Clear(); }

    // Keeps the panel's order, so tests compare position as well as presence.
    std::vector<std::string> ShownNames() const {
        std::vector<std::string> names;
        for (const auto* command : panel_->AllMethods()) {
            if (CommandPanel::IsShown(*command)) {
                names.push_back(command->MethodName());
            }
        }
        return names;
    }
    // Searches hidden commands too. A missing name throws, which fails the test at the lookup, as
    // there is no command to refer to.
    const Quor::Dev::Details::CommandMethod& Command(const std::string& name) const {
        for (const auto* command : panel_->AllMethods()) {
            if (command->MethodName() == name) return *command;
        }
        throw std::out_of_range(name);
    }

    CommandPanel* panel_ = nullptr;
    Testing::GuiClicker clicker_{{640, 360}};
};

TEST_F(CommandPanelTest, ComponentCommandsShowOnlyWhileAnObjectOfTheirClassLives) {
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Hello", "Reset"}));
    scene().CreateGameObject("cheats").AddComponent<Cheats>();
    panel_->Open();
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Skip", "Hello", "Reset"}));
    panel_->Invoke(Command("Hello"), std::nullopt);  // a new Plain made to run on
    panel_->Invoke(Command("Reset"), std::nullopt);
    EXPECT_EQ(Calls::log, (std::vector<std::string>{"hello", "reset"}));
}

TEST_F(CommandPanelTest, InstanceCommandsKeepTheFirstOfAnIdAndLabelAMissingTargetNull) {
    EXPECT_TRUE(panel_->AddInstanceMethod("a", "First", "", {}, std::function<void()>([] { Calls::log.push_back("first"); })));
    // The id is the key, not the name: a second "a" is refused and the first callback stays, as
    // the click below shows.
    EXPECT_FALSE(panel_->AddInstanceMethod("a", "Second", "", {}, std::function<void()>([] { Calls::log.push_back("second"); })));
    int world = 0;
    EXPECT_TRUE(panel_->AddInstanceMethod("b", "Targeted", "", {&world, "World"}, std::function<void()>([] {})));
    panel_->Open();
    EXPECT_EQ(CommandPanel::Label(Command("First")), "First (null)");
    EXPECT_EQ(CommandPanel::Label(Command("Targeted")), "Targeted (World)");
    // shown: Hello, Reset | First, Targeted; "First (null)" opens the second row under "Close"
    clicker_.Click({100, 36 + 72 + 30}, [&] {
        panel_->Draw(clicker_.gui());
        return false;
    });
    EXPECT_EQ(Calls::log, (std::vector<std::string>{"first"}));
    // Removal goes by id too, and false tells that nothing was found.
    EXPECT_TRUE(panel_->RemoveInstanceMethod("a"));
    EXPECT_FALSE(panel_->RemoveInstanceMethod("a"));
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Hello", "Reset", "Targeted"}));
}

TEST_F(CommandPanelTest, IntegerFieldDropsLettersAndPassesZeroWhenTheRestDoesNotParse) {
    std::vector<int> received;
    panel_->AddInstanceMethod("n", "Number", "A number", {}, std::function<void(int)>([&](int v) { received.push_back(v); }),
                              {"value"});
    panel_->Open();
    panel_->Invoke(Command("Number"), std::nullopt);  // no values: the form opens
    ASSERT_NE(panel_->currentMethod(), nullptr);
    auto draw = [&] {
        panel_->Draw(clicker_.gui());
        return false;
    };
    clicker_.Frame([&] { draw(); });
    // the field stands right of the label in the first row under the description box
    clicker_.Click({300, 36 + 20}, draw);
    clicker_.PressKey(Engine::GuiKey::Backspace, [&] { draw(); });  // the default "0"
    EXPECT_EQ(panel_->paramsValues().at(0), "");
    // The filter drops a but lets the minus through even between digits. That leaves 12-3, which
    // is no integer, so the value passed on becomes 0.
    for (const char* key : {"1", "2", "a", "-", "3"}) {
        clicker_.Type(key, [&] { draw(); });
    }
    EXPECT_EQ(panel_->paramsValues().at(0), "12-3");
    EXPECT_EQ(std::get<int>(panel_->userParameters().at(0)), 0);
    // With values supplied the command runs, and success closes the form.
    panel_->Invoke(*panel_->currentMethod(), panel_->userParameters());
    EXPECT_EQ(received, (std::vector<int>{0}));
    EXPECT_EQ(panel_->currentMethod(), nullptr);
}

TEST(CommandTextTest, FiltersAndParsesAsTheEditorsDo) {
    EXPECT_EQ(CommandPanel::FilterInteger("12a-3"), "12-3");
    EXPECT_EQ(CommandPanel::ParseInteger("12-3"), 0);
    EXPECT_EQ(CommandPanel::ParseInteger("-42"), -42);
    EXPECT_EQ(CommandPanel::ParseInteger(""), 0);
    // Beyond the 32-bit maximum of 2147483647 the result is 0 and not the nearest limit.
    EXPECT_EQ(CommandPanel::ParseInteger("99999999999"), 0);
    EXPECT_EQ(CommandPanel::FilterFloat("1.5x"), "1.5");
    EXPECT_FLOAT_EQ(CommandPanel::ParseFloat("1.5"), 1.5f);
    // The text must parse as a whole; the leading 1.5 is not used.
    EXPECT_FLOAT_EQ(CommandPanel::ParseFloat("1.5.2"), 0.0f);
}

TEST_F(CommandPanelTest, BooleanParameterStartsOffAndAFailingCommandKeepsItsForm) {
    std::vector<bool> received;
    panel_->AddInstanceMethod("f", "Flag", "", {}, std::function<void(bool)>([&](bool v) {
                                  // Recorded before the throw, so the test can tell that the
                                  // command did run.
                                  received.push_back(v);
                                  throw std::runtime_error("boom");
                              }));
    panel_->Invoke(Command("Flag"), std::nullopt);
    panel_->Open();
    clicker_.Frame([&] { panel_->Draw(clicker_.gui()); });
    EXPECT_EQ(panel_->paramsValues().at(0), "False");
    EXPECT_THROW(panel_->Invoke(*panel_->currentMethod(), panel_->userParameters()), std::runtime_error);
    EXPECT_EQ(received, (std::vector<bool>{false}));
    // The form stays open, unlike after a successful run, so the values can be used again.
    EXPECT_NE(panel_->currentMethod(), nullptr);
}

TEST_F(CommandPanelTest, FiveCommandsStandInRowsOfTwoTwoAndOne) {
    // Empties the registry so that the five commands added below have the grid to themselves.
    Quor::Dev::CommandRegistry::Clear();
    for (int i = 0; i < 5; ++i) {
        // i is captured by value because the callback runs after the loop has ended.
        panel_->AddInstanceMethod("c" + std::to_string(i), "C" + std::to_string(i), "", {},
                                  std::function<void()>([i] { Calls::log.push_back("c" + std::to_string(i)); }));
    }
    panel_->Open();
    auto draw = [&] {
        panel_->Draw(clicker_.gui());
        return false;
    };
    // buttons are 0.48 × 640 wide and 0.2 × 360 high, below the 36-high Close button
    clicker_.Click({470, 36 + 72 + 20}, draw);   // second row, right
    // Rows are 0.2 * 360 = 72 high starting at y = 36, so the third spans 180 to 252 and 210 hits
    // it. The right column runs from about 307 to 614, which takes in x = 470.
    clicker_.Click({100, 36 + 144 + 30}, draw);  // third row, left: the fifth
    clicker_.Click({470, 36 + 144 + 30}, draw);  // third row, right: empty
    EXPECT_EQ(Calls::log, (std::vector<std::string>{"c3", "c4"}));
}

}  // namespace

namespace {

// Kept apart from CommandPanelTest, so no registered commands or ready-made panel come with it.
class FailingCommandTest : public Testing::EngineFixture {};

// The failure leaves the panel's scroll view open mid-frame; the next frames must draw on.
TEST_F(FailingCommandTest, ACommandThatThrowsFromAClickLeavesTheGuiUsable) {
    Quor::Dev::CommandRegistry::Clear();
    auto& panel = scene().CreateGameObject("Console").AddComponent<CommandPanel>();
    int runs = 0;
    panel.AddInstanceMethod("boom", "Boom", "", {}, std::function<void()>([&] {
                                // Counted before the throw, so runs shows how often the command
                                // was entered.
                                ++runs;
                                throw std::runtime_error("boom");
                            }));
    panel.Open();
    Testing::GuiClicker clicker({640, 360});
    // The exception travels from the command through Draw and Click up to the test.
    EXPECT_THROW(clicker.Click({100, 36 + 30}, [&] {
        panel.Draw(clicker.gui());
        return false;
    }), std::runtime_error);
    // The throw can leave the frame begun but not ended. It is closed here so that the next Frame
    // starts from a finished one.
    if (clicker.gui().inFrame()) {
        clicker.gui().EndFrame();
    }
    EXPECT_EQ(runs, 1);
    // A non-empty result shows that the panel still draws after the failure.
    EXPECT_FALSE(clicker.Frame([&] { panel.Draw(clicker.gui()); }).empty());
}

}  // namespace
