// Fuzzes the input log reader: the input is the content of a replay file. A log that reads must
// read back the same after it is written again (header, steps to the bit, screens, events and
// marks); a refusal is an InputLogError that names the file and a line and stays short, however
// long the bad line. A difference, a crash, a hang or a sanitizer report is a bug.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/input/InputLog.h"
#include "fuzz/FuzzFolder.h"

namespace {

// Small limits, so that the fuzzer reaches them often.
const Engine::InputLog::Limits kLimits{.lineLength = 200, .fileBytes = 16 * 1024};
// A refusal names the file and the line and quotes at most an excerpt of the line.
constexpr std::size_t kLongestMessage = 400;

struct Harness {
    FuzzFolder folder{"fuzz-input-log"};
    std::filesystem::path file = folder.path() / "in.txt";
    std::filesystem::path again = folder.path() / "again.txt";
};

[[noreturn]] void Bug(const std::string& what) {
    std::fprintf(stderr, "fuzz_input_log: %s\n", what.c_str());
    std::abort();
}

void ExpectSame(const Engine::InputLog& read, const Engine::InputLog& back) {
    if (read.header.size() != back.header.size()) Bug("the header changed size when written again");
    for (std::size_t i = 0; i < read.header.size(); ++i) {
        if (read.header[i].key != back.header[i].key || read.header[i].value != back.header[i].value) {
            Bug("header line " + std::to_string(i) + " changed when written again");
        }
    }
    if (read.frames.size() != back.frames.size()) Bug("the frame count changed when written again");
    for (std::size_t i = 0; i < read.frames.size(); ++i) {
        const auto& a = read.frames[i];
        const auto& b = back.frames[i];
        if (std::bit_cast<std::uint32_t>(a.step) != std::bit_cast<std::uint32_t>(b.step)) Bug("a step changed");
        if (a.screen != b.screen) Bug("a screen size changed");
        if (a.events.size() != b.events.size()) Bug("the events of a frame changed");
        for (std::size_t e = 0; e < a.events.size(); ++e) {
            if (a.events[e].ToText() != b.events[e].ToText()) Bug("an event changed: " + a.events[e].ToText());
        }
        if (a.marks != b.marks) Bug("the marks of a frame changed");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    std::ofstream(harness.file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Engine::InputLog log;
    try {
        log = Engine::InputLog::Read(harness.file, kLimits);
    } catch (const Engine::InputLogError& error) {
        const std::string said = error.what();
        if (!said.starts_with(harness.file.string() + ":")) Bug("a refusal that does not name the file: " + said);
        if (said.size() > harness.file.string().size() + kLongestMessage) Bug("a refusal too long to read");
        return 0;
    }
    {
        Engine::InputLogWriter writer(harness.again, log.header);
        for (std::size_t i = 0; i < log.frames.size(); ++i) writer.Write(static_cast<int>(i), log.frames[i]);
        writer.Finish();
    }
    Engine::InputLog::Limits roomy = kLimits;
    roomy.fileBytes *= 4;  // written again, a log may grow (a float's shortest form, spaces)
    roomy.lineLength *= 4;
    ExpectSame(log, Engine::InputLog::Read(harness.again, roomy));
    return 0;
}
