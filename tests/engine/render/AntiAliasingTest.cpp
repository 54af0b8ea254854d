#include "engine/render/AntiAliasing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/settings/StoredSettings.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::AntiAliasing;

TEST(AntiAliasing, AutoPicksSamplesByTheRendererString) {
    struct Case {
        const char* renderer;
        int samples;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 1},
        {"softpipe", 1},
        {"Mesa DRI swrast", 1},
        {"Software Rasterizer", 1},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 4},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", 4},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", 4},
        {"virgl (Mesa Intel(R) Xe Graphics (TGL GT2))", 4},
        {"", 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AntiAliasing().SamplesFor(c.renderer, 8), c.samples) << c.renderer;
    }
}

TEST(AntiAliasing, ASettingOverridesTheRendererWithinWhatTheContextAllows) {
    struct Case {
        const char* setting;
        const char* renderer;
        int maxSamples;
        int samples;
    };
    const Case cases[] = {
        {"off", "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", 8, 1},
        {"2x", "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", 8, 2},
        {"4x", "llvmpipe (LLVM 15.0.6, 256 bits)", 4, 4},
        {"8x", "llvmpipe (LLVM 15.0.6, 256 bits)", 4, 4},
        {"8x", "AMD Radeon RX 6600", 8, 8},
        // A context with no multisampling at all (GL_MAX_SAMPLES 0 or 1) gets one sample.
        {"4x", "AMD Radeon RX 6600", 0, 1},
        {"auto", "AMD Radeon RX 6600", 1, 1},
    };
    for (const Case& c : cases) {
        const AntiAliasing setting = AntiAliasing::Parse(c.setting);
        EXPECT_EQ(setting.SamplesFor(c.renderer, c.maxSamples), c.samples) << c.setting << " on " << c.renderer;
        EXPECT_EQ(setting.name(), c.setting);
    }
}

TEST(AntiAliasing, ANameOfNoSettingIsRefusedQuotingIt) {
    for (const char* bad : {"", "4", "4X", "on", "16x", " auto"}) {
        try {
            AntiAliasing::Parse(bad);
            ADD_FAILURE() << "'" << bad << "' was taken";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()),
                      "anti-aliasing '" + std::string(bad) + "' is none of auto, off, 2x, 4x, 8x");
        }
    }
}

TEST(AntiAliasing, TheStoredSettingIsReadAndABadOneRefusedNamingFileKeyAndValue) {
    struct Case {
        const char* json;
        const char* name;     // of the setting read
        const char* warning;  // the one warning logged, or none
    };
    const Case cases[] = {
        {R"({})", "auto", nullptr},
        {R"({"antiAliasing": "2x"})", "2x", nullptr},
        {R"({"antiAliasing": "off"})", "off", nullptr},
        {R"({"antiAliasing": "ultra"})", "auto", "anti-aliasing 'ultra' is none of auto, off, 2x, 4x, 8x"},
        {R"({"antiAliasing": 4})", "auto", "anti-aliasing '4' is none of auto, off, 2x, 4x, 8x"},
    };
    for (const Case& c : cases) {
        Testing::TempDir folder;
        std::ofstream(folder.path() / "settings.json") << c.json;
        const Engine::StoredSettings settings(folder.path());
        Testing::LogRecorder log;
        EXPECT_EQ(AntiAliasing::Load(settings).name(), c.name) << c.json;
        if (c.warning == nullptr) {
            EXPECT_EQ(log.Count(Engine::LogType::Warning), 0u) << c.json;
            continue;
        }
        const std::string expected =
            settings.name() + ": antiAliasing " + c.warning + "; the renderer chooses instead (auto)";
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, expected)) << c.json << " should warn " << expected;
        EXPECT_NE(expected.find((folder.path() / "settings.json").string()), std::string::npos) << expected;
        // Refused, not lost: the value stays for the player to mend.
        EXPECT_TRUE(settings.HasKey(AntiAliasing::kSettingKey)) << c.json;
    }
}

}  // namespace
