/*
 * Checks the log panel as a link in the logger's handler chain: it takes the place of the current
 * handler, keeps a bounded list of recent lines for display and forwards what it receives. Each
 * test that builds a panel creates a recorder first, so that the recorder is the handler being
 * replaced and its contents show what was passed on. Other tests cover concurrent writers, drawing
 * and closing, and the chain's length as panels come and go.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "framework/dev/DevLog.h"
#include "framework/dev/LogPanel.h"
#include "tests/support/GuiClicker.h"
#include "tests/support/LogRecorder.h"

namespace {

TEST(LogPanelTest, KeepsTheLast100LinesNewestFirstAndPassesEveryLineOn) {
    Testing::LogRecorder before;  // the handler the panel replaces
    Quor::Dev::LogPanel panel(360, 640);
    for (int i = 1; i <= 101; ++i) {
        Engine::Log::Info("line " + std::to_string(i));
    }
    Engine::Log::Warning("Audio", "clip {0} not found", "hit");
    const auto logs = panel.logs();
    ASSERT_EQ(logs.size(), Quor::Dev::LogPanel::MAX_LOG_COUNT);
    EXPECT_EQ(logs.front(), "line 3");
    EXPECT_EQ(logs.back(), "Audio: clip hit not found");
    const std::string display = panel.logForDisplay();
    EXPECT_EQ(display.substr(0, display.find("line 100\n")), "Audio: clip hit not found\nline 101\n");
    EXPECT_EQ(display.find("line 2\n"), std::string::npos);
    EXPECT_NE(display.find("line 3\n"), std::string::npos);
    EXPECT_EQ(display.back(), '\n');
    EXPECT_EQ(before.Lines().size(), 102u);
    EXPECT_TRUE(before.Contains(Engine::LogType::Warning, "clip hit not found"));
}

TEST(LogPanelTest, AfterThePanelEndsTheLoggerStillForwardsAndNothingDangles) {
    Testing::LogRecorder before;
    {
        Quor::Dev::LogPanel panel(360, 640);
        Engine::Log::Info("while alive");
    }
    // The panel is gone by now, so this line must reach the recorder without going through the
    // destroyed object.
    Engine::Log::Info("after");
    EXPECT_TRUE(before.Contains(Engine::LogType::Info, "after"));
}

TEST(LogPanelTest, TakesLinesFromSeveralThreadsAtOnce) {
    Testing::LogRecorder before;
    Quor::Dev::LogPanel panel(360, 640);
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([] {
            for (int i = 0; i < 500; ++i) {
                Engine::Log::Info("worker");
            }
        });
    }
    // The writers must finish before the counts are read. Four threads with 500 lines each give
    // 2000 forwarded lines, of which the panel keeps its maximum.
    for (auto& writer : writers) {
        writer.join();
    }
    EXPECT_EQ(panel.logs().size(), Quor::Dev::LogPanel::MAX_LOG_COUNT);
    EXPECT_EQ(before.Count(Engine::LogType::Info), 2000u);
}

TEST(LogPanelTest, DrawsOnlyWhenVisibleAndItsXHidesIt) {
    Testing::LogRecorder before;
    Quor::Dev::LogPanel panel(360, 640);
    Testing::GuiClicker clicker({360, 640});
    EXPECT_TRUE(clicker.Frame([&] { panel.Draw(clicker.gui()); }).empty());
    panel.Show();
    clicker.gui().enabled_set(false);
    EXPECT_FALSE(clicker.Frame([&] {
                            // Disabled inside the pass, so that the panel meets this setting when
                            // it draws. It must still produce output and then put the setting
                            // back.
                            clicker.gui().enabled_set(false);
                            panel.Draw(clicker.gui());
                            EXPECT_FALSE(clicker.gui().enabled());  // restored after drawing
                        }).empty());
    // The point lies in the top right corner of the 360-wide screen, where the panel has its X.
    // The result is read from visible() afterwards.
    clicker.Click({345, 15}, [&] {
        clicker.gui().enabled_set(false);  // the panel draws enabled whatever it finds
        panel.Draw(clicker.gui());
        return false;
    });
    EXPECT_FALSE(panel.visible());
}

TEST(LogPanelTest, PanelsMadeAndEndedInEitherOrderNeverLengthenTheChain) {
    Testing::LogRecorder before;
    // A scene load may end the old panel before or after the new one is made.
    auto current = std::make_unique<Quor::Dev::LogPanel>(360, 640);
    for (int load = 0; load < 20; ++load) {
        // Even loads build the new panel while the old one is alive, and the move assignment then
        // destroys the old one. Odd loads destroy first and build second. Both orders must leave
        // one link.
        if (load % 2 == 0) {
            auto next = std::make_unique<Quor::Dev::LogPanel>(360, 640);
            current = std::move(next);
        } else {
            current.reset();
            current = std::make_unique<Quor::Dev::LogPanel>(360, 640);
        }
        EXPECT_EQ(Quor::Dev::LogPanel::LinksInChain(), 1u) << "after load " << load;
    }
    Engine::Log::Info("once");
    // A count of one shows that 20 replacements left no extra link that would deliver the line
    // again.
    EXPECT_EQ(before.Count(Engine::LogType::Info), 1u);
    EXPECT_EQ(current->logs().back(), "once");
    current.reset();
    EXPECT_EQ(Quor::Dev::LogPanel::LinksInChain(), 0u);
    Engine::Log::Info("after");
    EXPECT_TRUE(before.Contains(Engine::LogType::Info, "after"));
}

TEST(DevLogTest, NotImplementedWarns) {
    Testing::LogRecorder log;
    Quor::Dev::DevLog::NotImplemented();
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "NotInplemented"));
}

}  // namespace
