#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "tests/support/AssetFolder.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

fs::path TempFile(const std::string& name) {
    return Testing::TempDir::OfThisRun() / name;
}

// Writes frames of a 16-bit sound file in the given container.
void WriteSound(const fs::path& path, int format, int channels, int rate,
                const std::vector<short>& samples) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.string().c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    // The count is in frames, not single samples: 4410 shorts in stereo are 2205 frames.
    sf_writef_short(file, samples.data(), static_cast<sf_count_t>(samples.size() / channels));
    sf_close(file);
}

TEST(AudioClip, WavFileDecodesToItsFramesRateAndChannels) {
    // The second channel is the negative of the first, so swapped or merged channels would show.
    // 2205 frames at 22050 Hz last 0.1 s.
    std::vector<short> samples;
    for (int i = 0; i < 2205; ++i) {
        samples.push_back(static_cast<short>(i));
        samples.push_back(static_cast<short>(-i));
    }
    fs::path path = TempFile("stereo.wav");
    WriteSound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 22050, samples);

    auto clip = Engine::AudioClip::LoadFile(path);
    EXPECT_EQ(clip->name(), path.stem().string());
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->samples(), 2205u);
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    EXPECT_EQ(clip->data(), std::vector<std::int16_t>(samples.begin(), samples.end()));
}

TEST(AudioClip, OggVorbisFileDecodesToAboutItsLength) {
    std::vector<short> samples(44100);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] =
            static_cast<short>(12000 * std::sin(2 * M_PI * 440 * static_cast<double>(i) / 44100));
    }
    fs::path path = TempFile("tone.ogg");
    WriteSound(path, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 44100, samples);

    auto clip = Engine::AudioClip::LoadFile(path);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_NEAR(clip->length(), 1.0f, 0.01f);
    // The encoded sine peaks at 12000; asking for more than 10000 leaves room for coding loss and
    // still rules out silence or a badly wrong scale.
    short loudest = 0;
    for (short value : clip->data()) {
        loudest = std::max<short>(loudest, static_cast<short>(std::abs(value)));
    }
    EXPECT_GT(loudest, 10000);
}

TEST(AudioClip, DataThatIsNoSoundIsRefusedNamingItsOrigin) {
    const char text[] = "this is not a sound file at all, just some text";
    try {
        // The name and the origin are separate arguments; the error has to carry the origin, which
        // tells the reader where the data came from.
        Engine::AudioClip::Decode(std::as_bytes(std::span(text)), "bad", "Audios/bad.wav");
        FAIL() << "decoded text as a sound";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Audios/bad.wav"), std::string::npos)
            << error.what();
    }
}

TEST(AudioClip, MissingFileIsRefusedNamingThePath) {
    fs::path path = TempFile("absent.wav");
    try {
        Engine::AudioClip::LoadFile(path);
        FAIL() << "opened a missing file";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    }
}

TEST(AudioClip, MoreThanTwoChannelsAreRefused) {
    fs::path path = TempFile("quad.wav");
    // 400 samples make 100 whole frames of four channels, so the channel count is the sole reason
    // for refusal.
    WriteSound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 4, 44100, std::vector<short>(400));
    EXPECT_THROW(Engine::AudioClip::LoadFile(path), std::runtime_error);
    EXPECT_THROW(Engine::AudioClip("quad", 4, 44100, std::vector<std::int16_t>(400)),
                 std::invalid_argument);
    // Two channels are allowed, but three samples leave half a frame over.
    EXPECT_THROW(Engine::AudioClip("torn", 2, 44100, std::vector<std::int16_t>(3)),
                 std::invalid_argument);
}

// A loaded file is measured from its header and decoded when first played: its length is known
// before, and the same after.
TEST(AudioClip, LengthIsKnownBeforeDecodingAndAgreesWithTheDecodedSamples) {
    const fs::path shipped = Testing::AssetFolder::Shipped() / "Audios";
    for (const char* name : {"ball_bounce", "music_loop"}) {
        auto clip = Engine::AudioClip::LoadFile(shipped / (std::string(name) + ".ogg"));
        const std::size_t measured = clip->samples();
        EXPECT_GT(measured, 0u) << name;
        const std::size_t decoded = clip->data().size() / static_cast<std::size_t>(clip->channels());
        EXPECT_EQ(measured, decoded) << name;
        EXPECT_EQ(clip->samples(), decoded) << name;
    }
}

// Decoding waits for the first play, but a damaged file is still refused when it loads.
TEST(AudioClip, AFileCutShortIsRefusedWhenItLoadsNamingTheFile) {
    std::vector<short> samples(44100, 1000);
    fs::path path = TempFile("cut.ogg");
    WriteSound(path, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 44100, samples);
    fs::resize_file(path, fs::file_size(path) / 2);
    try {
        Engine::AudioClip::LoadFile(path);
        ADD_FAILURE() << "a cut file loaded";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    }
}

}  // namespace
