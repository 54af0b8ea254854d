#include "engine/audio/OggVorbisHeader.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::byte>;

Bytes ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Bytes bytes(chars.size());
    std::memcpy(bytes.data(), chars.data(), chars.size());
    return bytes;
}

// Seconds of a rough tone; four fill several pages of audio after the headers.
fs::path WriteTone(const fs::path& path, int format, int channels, int seconds = 1, int rate = 44100) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
    if (file == nullptr) {
        return path;
    }
    std::vector<short> samples(static_cast<std::size_t>(rate * seconds * channels));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<short>(9000 * std::sin(0.06 * static_cast<double>(i) + static_cast<double>(i % 7)));
    }
    sf_writef_short(file, samples.data(), rate * seconds);
    sf_close(file);
    return path;
}

// The places where each page starts.
std::vector<std::size_t> PageStarts(const Bytes& bytes) {
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at + 4 <= bytes.size(); ++at) {
        if (std::memcmp(bytes.data() + at, "OggS", 4) == 0) {
            starts.push_back(at);
        }
    }
    return starts;
}

// Writes the checksum of the page at `at` anew, so a change inside it reads as the encoder's.
void Reseal(Bytes& bytes, std::size_t at) {
    const std::size_t segments = std::to_integer<std::size_t>(bytes[at + 26]);
    std::size_t length = 27 + segments;
    for (std::size_t i = 0; i < segments; ++i) {
        length += std::to_integer<std::size_t>(bytes[at + 27 + i]);
    }
    for (std::size_t i = 22; i < 26; ++i) {
        bytes[at + i] = std::byte{0};
    }
    std::uint32_t crc = 0;
    for (std::size_t i = at; i < at + length; ++i) {
        crc ^= std::to_integer<std::uint32_t>(bytes[i]) << 24;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        }
    }
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + 22 + i] = static_cast<std::byte>(crc >> (8 * i));
    }
}

// What the decoder's own open reads, to hold ours against.
SF_INFO DecoderInfo(const fs::path& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    EXPECT_NE(file, nullptr) << path;
    if (file != nullptr) {
        sf_close(file);
    }
    return info;
}

TEST(OggVorbisHeader, ReadsWhatTheDecoderReadsFromEveryShippedSoundAndMonoAndStereoTones) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(Testing::AssetFolder::Shipped() / "Audios")) {
        if (entry.path().extension() == ".ogg") {
            files.push_back(entry.path());
        }
    }
    ASSERT_GE(files.size(), 10u);
    for (int channels : {1, 2}) {
        files.push_back(WriteTone(Testing::TempDir::OfThisRun() / fmt::format("tone{}.ogg", channels),
                                  SF_FORMAT_OGG | SF_FORMAT_VORBIS, channels));
    }
    for (const fs::path& file : files) {
        const auto header = Engine::ReadOggVorbisHeader(ReadAll(file), file.string());
        ASSERT_TRUE(header) << file;
        const SF_INFO info = DecoderInfo(file);
        EXPECT_EQ(header->channels, info.channels) << file;
        EXPECT_EQ(header->frequency, info.samplerate) << file;
        EXPECT_EQ(header->frames, static_cast<std::size_t>(info.frames)) << file;
    }
}

TEST(OggVorbisHeader, OtherSoundsAreLeftToTheDecoder) {
    const fs::path wav = WriteTone(Testing::TempDir::OfThisRun() / "tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1);
    EXPECT_FALSE(Engine::ReadOggVorbisHeader(ReadAll(wav), "tone.wav"));
    const char text[] = "OggS but nothing after it";
    EXPECT_THROW(Engine::ReadOggVorbisHeader(std::as_bytes(std::span(text)), "text.ogg"), std::runtime_error);
    const fs::path opus = Testing::TempDir::OfThisRun() / "tone.opus";
    WriteTone(opus, SF_FORMAT_OGG | SF_FORMAT_OPUS, 1, 1, 48000);
    EXPECT_FALSE(Engine::ReadOggVorbisHeader(ReadAll(opus), "tone.opus"));
    EXPECT_EQ(Engine::AudioClip::LoadFile(opus)->channels(), 1);  // libsndfile reads it
}

// Damage anywhere in the file is told when it loads, naming the file and the page, however far
// from the headers it lies: nothing is decoded until the sound first plays.
TEST(OggVorbisHeader, DamageAnywhereIsRefusedNamingTheFileAndThePage) {
    const fs::path tone = WriteTone(Testing::TempDir::OfThisRun() / "damaged.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 4);
    const Bytes whole = ReadAll(tone);
    const std::vector<std::size_t> pages = PageStarts(whole);
    ASSERT_GE(pages.size(), 5u);
    const std::size_t last = pages.back();
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        const char* told;
    };
    const std::vector<Case> cases = {
        {"a byte flipped in the last audio page", [&](Bytes& b) { b[last + 40] ^= std::byte{0x10}; }, "checksum"},
        {"a page left out",
         [&](Bytes& b) { b.erase(b.begin() + static_cast<long>(pages[3]), b.begin() + static_cast<long>(pages[4])); },
         "missing"},
        {"the last page cut off", [&](Bytes& b) { b.resize(last); }, "last page"},
        {"cut inside a page", [&](Bytes& b) { b.resize(last + 30); }, "cut short"},
        {"the channel count changed", [&](Bytes& b) { b[pages[0] + 28 + 11] = std::byte{2}; }, "page 0 at byte 0"},
        {"junk after the last page", [&](Bytes& b) { b.push_back(std::byte{0}); }, "follows the last page"},
        {"a length its packets cannot hold",
         [&](Bytes& b) {
             b[last + 6 + 5] = std::byte{0x40};  // the granule position, near 2^46 samples
             Reseal(b, last);
         },
         "does not fit"},
    };
    for (const Case& c : cases) {
        Bytes bytes = whole;
        c.damage(bytes);
        const fs::path file = Testing::TempDir::OfThisRun() / "damaged-copy.ogg";
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        try {
            Engine::AudioClip::LoadFile(file);
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << c.what << ": " << message;
            EXPECT_NE(message.find(c.told), std::string::npos) << c.what << ": " << message;
        }
    }
}

}  // namespace
