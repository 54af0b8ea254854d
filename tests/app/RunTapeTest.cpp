// Recording a run of the game and replaying it: the same level ends, fevers and scores on the
// same frames, and logs that are damaged or of another build refused naming the file and line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/details/AppHost.h"
#include "app/details/RunTape.h"
#include "app/domain/details/ProfileRepositoryPref.h"
#include "engine/input/InputLog.h"
#include "engine/settings/StoredSettings.h"
#include "app/details/GameRun.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/TempDir.h"

namespace {

using Main::App::Details::GameRunOptions;
using Main::App::Details::RunGame;
using ::testing::HasSubstr;

std::filesystem::path Assets() { return Testing::AssetFolder::Shipped(); }

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file);
    for (const auto& line : lines) out << line << '\n';
}

int Count(const std::vector<std::string>& lines, const std::string& part) {
    int count = 0;
    for (const auto& line : lines) count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
}

// One recorded demo for the whole suite: the model of a novice plays from level 13, where it
// dies now and then, so the run has failures, retries, fevers and clears.
class RunTapeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new Testing::TempDir;
        const auto data = folder_->path() / "data";
        {
            // The profile saves on the store's writer thread: the store must be gone (its write
            // done) before the game opens the same folder.
            Engine::StoredSettings settings(data);
            Main::Domain::Details::ProfileRepositoryPref(settings).SaveProfile({.bestScore = 0, .bestLevel = 12});
        }
        GameRunOptions options;
        options.headless = true;
        options.demo = true;
        options.levels = 3;
        options.seed = 9;
        options.pilot = Main::Game::Details::PilotLimits::Novice();
        options.startInGame = true;
        options.dataDir = data;
        options.assets = Assets();
        options.record = log();
        recordExit_ = RunGame(options);
    }
    static void TearDownTestSuite() { delete folder_; }

    static std::filesystem::path log() { return folder_->path() / "run.txt"; }

    static int Replay(const std::filesystem::path& file, std::string* errors = nullptr) {
        GameRunOptions options;
        options.headless = true;
        options.assets = Assets();
        Main::App::Details::LoadReplay(file, options);
        ::testing::internal::CaptureStderr();
        const int code = RunGame(options);
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (errors != nullptr) *errors = said;
        return code;
    }

    static inline Testing::TempDir* folder_ = nullptr;
    static inline int recordExit_ = -1;
};

TEST_F(RunTapeTest, ReplayEndsEveryLevelOnTheRecordedFrame) {
    ASSERT_EQ(recordExit_, 0);
    const auto lines = Lines(log());
    EXPECT_EQ(Count(lines, " mark level "), Count(lines, " cleared ") + Count(lines, " failed "));
    EXPECT_EQ(Count(lines, " cleared "), 3);
    EXPECT_GE(Count(lines, " failed "), 1) << "the run should include a death";
    EXPECT_GE(Count(lines, " mark fever"), 1);
    std::string errors;
    EXPECT_EQ(Replay(log(), &errors), 0) << errors;
}

TEST_F(RunTapeTest, ChangedInputIsCaughtOnTheFrameItDiverges) {
    // The finger held still from the middle of the run on: the run cannot end as recorded.
    auto lines = Lines(log());
    bool changed = false;
    for (std::size_t i = lines.size() / 2; i < lines.size(); ++i) {
        const auto at = lines[i].find(" pointer ");
        if (at != std::string::npos) {
            lines[i] = lines[i].substr(0, at) + " pointer 1 1";
            changed = true;
        }
    }
    ASSERT_TRUE(changed);
    const auto edited = folder_->path() / "edited.txt";
    WriteLines(edited, lines);
    std::string errors;
    EXPECT_EQ(Replay(edited, &errors), 1);
    EXPECT_THAT(errors, HasSubstr("edited.txt:"));
    EXPECT_THAT(errors, HasSubstr("the replay went another way on frame"));
}

// The recorded run's mouse retold as a finger: down, drag and lift where the button went. A
// finger has no hover, so pointer moves with the button up are left out.
std::vector<std::string> AsFinger(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    bool held = false;
    std::string at = "0 0";
    for (const auto& line : lines) {
        const auto space = line.find(' ');
        const std::string frame = line.substr(0, space);
        const std::string event = space == std::string::npos ? "" : line.substr(space + 1);
        if (event.rfind("pointer ", 0) == 0) {
            at = event.substr(8);
            if (held) out.push_back(frame + " touch-move 0 " + at);
        } else if (event == "button 0 down") {
            held = true;
            out.push_back(frame + " touch-down 0 " + at);
        } else if (event == "button 0 up") {
            held = false;
            out.push_back(frame + " touch-up 0 " + at);
        } else {
            out.push_back(line);
        }
    }
    return out;
}

TEST_F(RunTapeTest, TheSameRunPlayedByAFingerReplaysExactly) {
    const auto finger = AsFinger(Lines(log()));
    ASSERT_GE(Count(finger, " touch-down 0 "), 3);
    ASSERT_EQ(Count(finger, " button 0 "), 0);
    const auto file = folder_->path() / "finger.txt";
    WriteLines(file, finger);
    std::string errors;
    EXPECT_EQ(Replay(file, &errors), 0) << errors;
}

// Replaces the header line starting with `key` by `line`; what the refusal says of it, with
// the file and the line.
std::string Replace(std::vector<std::string>& lines, const std::string& key, const std::string& line,
                    const std::string& said) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].starts_with(key)) {
            lines[i] = line;
            return "bad.txt:" + std::to_string(i + 1) + ": " + said;
        }
    }
    return "the log has no line " + key;
}

TEST_F(RunTapeTest, DamagedLogsAndOtherBuildsAreRefusedNamingTheLine) {
    const auto original = Lines(log());
    ASSERT_GT(original.size(), 20u);
    // Each damage returns the error it should give.
    struct Case {
        const char* what;
        std::function<std::string(std::vector<std::string>&)> damage;
    };
    const std::vector<Case> cases{
        {"another build", [](auto& l) { l[1] = "build 0.0.1 abcdef"; return std::string("bad.txt:2: recorded by build '0.0.1 abcdef'"); }},
        {"cut short", [](auto& l) { l.pop_back(); return std::string("ends without its 'end' line"); }},
        {"garbled event",
         [](auto& l) {
             std::size_t i = 0;
             while (l[i].find(" pointer ") == std::string::npos) ++i;
             l[i] = l[i].substr(0, l[i].find(' ')) + " pointer x y";
             return "bad.txt:" + std::to_string(i + 1) + ": 'pointer x y' is not an input event";
         }},
        {"frames out of order",
         [](auto& l) {
             l.insert(l.begin() + 12, "7 step 0.016");
             return std::string("bad.txt:13: frame 7 where frame");
         }},
        {"not a log", [](auto& l) { l[0] = "hello"; return std::string("bad.txt:1: not an input log"); }},
        {"no seed", [](auto& l) { l.erase(l.begin() + 2); return std::string("the header has no 'seed' line"); }},
        {"no screen height", [](auto& l) { return Replace(l, "screen ", "screen 540 0", "'screen' wants a width and a height above 0 pixels, got '540 0'"); }},
        {"no screen width", [](auto& l) { return Replace(l, "screen ", "screen -5 960", "'screen' wants a width and a height above 0 pixels, got '-5 960'"); }},
        {"negative levels", [](auto& l) { return Replace(l, "levels ", "levels -2", "'levels' wants a count of 0 or more, got '-2'"); }},
        {"seed twice", [](auto& l) { l.insert(l.begin() + 3, "seed 9"); return std::string("bad.txt:4: a second 'seed' line (the first is line 3)"); }},
        {"unknown header line", [](auto& l) { l.insert(l.begin() + 3, "colour blue"); return std::string("bad.txt:4: 'colour' is not a header line of an input log"); }},
        {"a long bad event",
         [](auto& l) {
             std::size_t i = 0;
             while (l[i].find(" pointer ") == std::string::npos) ++i;
             l[i] = l[i].substr(0, l[i].find(' ')) + " pointer " + std::string(900, 'x');
             return "bad.txt:" + std::to_string(i + 1) + ": 'pointer " + std::string(52, 'x') + "...' is not an input event";
         }},
    };
    for (const auto& c : cases) {
        auto lines = original;
        const std::string expected = c.damage(lines);
        const auto bad = folder_->path() / "bad.txt";
        WriteLines(bad, lines);
        GameRunOptions options;
        try {
            Main::App::Details::LoadReplay(bad, options);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const Engine::InputLogError& error) {
            EXPECT_THAT(error.what(), HasSubstr(expected)) << c.what;
        }
        EXPECT_FALSE(options.replay) << c.what;
    }
}

// A person taking over an attract-mode demo: the log notes the frame, and a replay hands over on
// that same frame.
TEST(RunTapeHandOver, AReplayHandsOverOnTheRecordedFrame) {
    Testing::TempDir folder;
    const auto file = folder.path() / "handover.txt";
    Main::App::Details::AppHostSettings settings;
    settings.display.headless = true;
    settings.assetRoot = Assets();
    settings.dataDir = folder.path() / "data";
    settings.firstScene = 1;
    GameRunOptions record;
    record.seed = 3;
    record.startInGame = true;
    record.record = file;
    int recordedAt = -1;
    {
        Main::App::Details::AppHost host(settings);
        Main::App::Details::RunTape tape(host, record, [&] { recordedAt = host.runtime().time().frameCount(); });
        host.Start();
        host.runtime().RunFrames(40);
        tape.HandOver();
        host.runtime().RunFrames(20);
    }
    ASSERT_EQ(recordedAt, 40);
    const auto lines = Lines(file);
    EXPECT_EQ(Count(lines, "40 mark player takes over"), 1);

    GameRunOptions replay;
    Main::App::Details::LoadReplay(file, replay);
    settings.dataDir = replay.dataDir;
    int replayedAt = -1;
    Main::App::Details::AppHost host(settings);
    Main::App::Details::RunTape tape(host, replay, [&] { replayedAt = host.runtime().time().frameCount(); });
    EXPECT_EQ(tape.Play(), 0);
    EXPECT_EQ(replayedAt, 40);
}

}  // namespace
