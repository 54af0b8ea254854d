// Pictures of every screen a player meets, for the README and docs/: the title, play with a
// streak and a crash, the pause panel, the result screen with its free retry and with its video
// retry, and the video, each at a few window sizes, drawn offscreen.
//
//   build/tools/screen_tour docs/screens 720x1280 1280x720 360x640 1080x2340
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/DesktopAdsSdk.h"
#include "tests/support/game/ScreenTour.h"
#include "tests/support/TempDir.h"

namespace {

bool ParseSize(const std::string& text, glm::ivec2& size) {
    return std::sscanf(text.c_str(), "%dx%d", &size.x, &size.y) == 2 && size.x > 0 && size.y > 0;
}

int Tour(const std::filesystem::path& out, glm::ivec2 size) {
    const std::string tag = std::to_string(size.x) + "x" + std::to_string(size.y);
    Testing::TempDir data;
    Testing::ScreenTour tour(size, data.path());
    auto save = [&](const char* name) {
        const std::filesystem::path file = out / (std::string(name) + "_" + tag + ".png");
        tour.Capture().SavePng(file);
        std::printf("%s\n", file.c_str());
    };
    tour.Title();
    save("title");
    if (!tour.PlayToStreak(4) || !tour.PlayToCrash()) {
        std::fprintf(stderr, "screen_tour: %s: the autopilot played no crash\n", tag.c_str());
        return 1;
    }
    save("play");
    tour.Pause();
    save("pause");
    tour.Resume();
    for (int death = 1; death <= 3; ++death) {
        if (!tour.DieAndShowResult()) {
            std::fprintf(stderr, "screen_tour: %s: no result screen after death %d\n", tag.c_str(), death);
            return 1;
        }
        if (death == 1) save("result_retry");
        if (death == 3) save("result_video");
        tour.Retry();
    }
    tour.Run(0.5f);
    save("video");
    // The video is the desktop's one player: it must end before the next size's tour starts.
    tour.Run(Engine::DesktopAdsSdk::kVideoSeconds + 0.5f);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: screen_tour OUT_DIR WIDTHxHEIGHT...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    for (int i = 2; i < argc; ++i) {
        glm::ivec2 size;
        if (!ParseSize(argv[i], size)) {
            std::fprintf(stderr, "screen_tour: a size is WIDTHxHEIGHT in pixels, got '%s'\n", argv[i]);
            return 2;
        }
        if (const int code = Tour(out, size); code != 0) {
            return code;
        }
    }
    return 0;
}
