// Synthesises the game's sound effects and its music loop into a folder as Ogg Vorbis files
// (mono, 44.1 kHz):
//   synth_sounds assets/Audios
// Every sound is built from sines and noise under an envelope that rises from and falls to
// silence, so no sound starts or ends with a click. The samples are the same on every run
// (only the random serial number of each Ogg stream changes).
//
// Index
//   [SECTION] Building blocks      noise, edges, sweeps, a low-pass, a bell
//   [SECTION] Sound effects        bounce, break, fever, click, death
//   [SECTION] Feedback accents     the rising pass accents and the level-clear chime
//   [SECTION] The music loop       eight bars in C major, seamless
//   [SECTION] Writing              normalising and Ogg Vorbis output
#include <fmt/format.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

// [SECTION] Building blocks

constexpr int kRate = 44100;
constexpr double kTwoPi = 2 * std::numbers::pi;

using Samples = std::vector<float>;

// A reproducible noise source (xorshift), values in -1..1.
class Noise {
public:
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<float>(static_cast<double>(state_ >> 11) / 4503599627370496.0 - 1.0);
    }

private:
    std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

// Raised-cosine fade in over `attack` seconds and fade out over the last `release` seconds.
double Edges(double t, double length, double attack, double release) {
    double in = t < attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack) : 1.0;
    double left = length - t;
    double out = left < release
                     ? 0.5 - 0.5 * std::cos(std::numbers::pi * std::max(left, 0.0) / release)
                     : 1.0;
    return in * out;
}

// Fills `seconds` of sound from a function of time, with a phase-accumulated frequency so
// sweeps stay smooth.
Samples Render(double seconds, const std::function<double(double t, int i)>& voice) {
    Samples out(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<float>(voice(static_cast<double>(i) / kRate, static_cast<int>(i)));
    }
    return out;
}

// A sine whose frequency follows `frequency(t)`.
class Sweep {
public:
    explicit Sweep(std::function<double(double)> frequency) : frequency_(std::move(frequency)) {}
    double Next(double t) {
        double value = std::sin(phase_);
        phase_ += kTwoPi * frequency_(t) / kRate;
        return value;
    }

private:
    std::function<double(double)> frequency_;
    double phase_ = 0;
};

// A one-pole low-pass filter; `cutoff` in Hz.
class LowPass {
public:
    double Next(double input, double cutoff) {
        double a = 1 - std::exp(-kTwoPi * cutoff / kRate);
        state_ += a * (input - state_);
        return state_;
    }

private:
    double state_ = 0;
};

// [SECTION] Sound effects

// A soft rubbery thump: a sine dropping from 320 to 150 Hz with a quick decay.
Samples BallBounce() {
    const double length = 0.16;
    Sweep body([](double t) { return 150 + 170 * std::exp(-t * 40); });
    Sweep overtone([](double t) { return 2 * (150 + 170 * std::exp(-t * 40)); });
    return Render(length, [&](double t, int) {
        double envelope = std::exp(-t * 22) * Edges(t, length, 0.005, 0.03);
        return 0.8 * envelope * (body.Next(t) + 0.25 * overtone.Next(t) * std::exp(-t * 30));
    });
}

// A crunch: low-passed noise whose brightness falls, over a short falling tone.
Samples PadBreak() {
    const double length = 0.38;
    Noise noise;
    LowPass filter;
    Sweep tone([](double t) { return 90 + 260 * std::exp(-t * 14); });
    return Render(length, [&](double t, int) {
        double crackle = filter.Next(noise.Next(), 5500 * std::exp(-t * 7) + 400);
        double envelope = std::exp(-t * 11) * Edges(t, length, 0.005, 0.08);
        return envelope * (0.9 * crackle + 0.45 * tone.Next(t) * std::exp(-t * 9));
    });
}

// A bell of a few partials, struck at `start` seconds.
double Bell(double t, double start, double frequency) {
    double local = t - start;
    if (local < 0) {
        return 0;
    }
    double strike = local < 0.004 ? local / 0.004 : 1.0;
    double ring = std::exp(-local * 6);
    return strike * ring *
           (std::sin(kTwoPi * frequency * local) +
            0.35 * std::sin(kTwoPi * 2.0 * frequency * local) +
            0.12 * std::sin(kTwoPi * 3.01 * frequency * local) * std::exp(-local * 10));
}

// A rising chime: C6, E6, G6, C7 struck one after another.
Samples FeverReady() {
    const double length = 0.75;
    const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
    return Render(length, [&](double t, int) {
        double sum = 0;
        for (int n = 0; n < 4; ++n) {
            sum += Bell(t, 0.07 * n, notes[n]);
        }
        return 0.22 * sum * Edges(t, length, 0.005, 0.15);
    });
}

// A power-up: a fifth sweeping up an octave over a rushing noise swell.
Samples FeverOn() {
    const double length = 0.9;
    Noise noise;
    LowPass filter;
    auto pitch = [](double t) { return 220 * std::pow(2.0, std::min(t / 0.55, 1.0)); };
    Sweep root(pitch);
    Sweep fifth([&](double t) { return 1.5 * pitch(t); });
    Sweep octave([&](double t) { return 2 * pitch(t); });
    return Render(length, [&](double t, int) {
        double swell = std::sin(std::numbers::pi * std::min(t / length, 1.0));
        double whoosh = filter.Next(noise.Next(), 600 + 3000 * t);
        double chord = root.Next(t) + 0.7 * fifth.Next(t) + 0.4 * octave.Next(t);
        return Edges(t, length, 0.02, 0.2) * (0.3 * chord * swell + 0.5 * whoosh * swell);
    });
}

// A short tick for buttons.
Samples ButtonClick() {
    const double length = 0.05;
    return Render(length, [&](double t, int) {
        double envelope = std::exp(-t * 90) * Edges(t, length, 0.005, 0.015);
        return 0.7 * envelope * (std::sin(kTwoPi * 1500 * t) + 0.3 * std::sin(kTwoPi * 3000 * t));
    });
}

// A falling, wobbling tone for the end of a run.
Samples Death() {
    const double length = 0.95;
    Sweep tone([](double t) {
        return (440 * std::exp(-t * 1.6)) * (1 + 0.03 * std::sin(kTwoPi * 7 * t));
    });
    Sweep under([](double t) { return 0.5 * 440 * std::exp(-t * 1.6); });
    return Render(length, [&](double t, int) {
        double envelope = std::exp(-t * 1.8) * Edges(t, length, 0.01, 0.25);
        return 0.6 * envelope * (tone.Next(t) + 0.4 * under.Next(t));
    });
}

// [SECTION] Feedback accents, in the music's key (C major)

// A short bright pluck for the `step`-th pass of a row: the C major pentatonic climbs one note
// per pass, so a longer row is heard rising over the break sound.
Samples PassAccent(int step) {
    static const double kPentatonic[] = {523.25, 587.33, 659.26, 783.99, 880.00,
                                         1046.50, 1174.66, 1318.51};
    const double frequency = kPentatonic[step];
    const double length = 0.3;
    return Render(length, [&](double t, int) {
        double envelope = std::exp(-t * 14) * Edges(t, length, 0.003, 0.06);
        double tone = std::sin(kTwoPi * frequency * t) + 0.3 * std::sin(kTwoPi * 2 * frequency * t) * std::exp(-t * 20);
        return 0.6 * envelope * tone;
    });
}

// A rolled C major chord of bells with a soft shimmer above: the level is done.
Samples LevelClearChime() {
    const double length = 1.6;
    const double notes[] = {523.25, 659.26, 783.99, 1046.50, 1567.98};
    Noise noise;
    LowPass filter;
    return Render(length, [&](double t, int) {
        double sum = 0;
        for (int n = 0; n < 5; ++n) {
            sum += Bell(t, 0.05 * n, notes[n]);
        }
        double shimmer = (noise.Next() - filter.Next(noise.Next(), 6000)) * std::exp(-t * 5) * 0.05;
        return (0.2 * sum + shimmer) * Edges(t, length, 0.005, 0.4);
    });
}

// [SECTION] The music loop

// A calm loop in C major at 96 beats a minute: eight bars of C, A minor, F and G (two bars
// each) as a soft pad, a plucked bass on the first and third beats, a quiet arpeggio of
// eighths and a light pulse of kick and hat. Every note is rendered whole and its tail wraps
// round to the start, so the last sample runs straight into the first and the loop has no seam.
class Loop {
public:
    static constexpr double kBeat = 60.0 / 96.0;
    static constexpr int kBars = 8;
    static constexpr std::size_t kLength = static_cast<std::size_t>(kBars * 4 * kBeat * kRate);

    Loop() : samples_(kLength, 0.0f) {}

    /// Adds `seconds` of `voice` (a function of the note's own time) starting at `start`.
    void Note(double start, double seconds, const std::function<double(double)>& voice) {
        const auto first = static_cast<std::size_t>(start * kRate);
        const auto count = static_cast<std::size_t>(seconds * kRate);
        for (std::size_t i = 0; i < count; ++i) {
            samples_[(first + i) % kLength] += static_cast<float>(voice(static_cast<double>(i) / kRate));
        }
    }

    Samples Take() { return std::move(samples_); }

private:
    Samples samples_;
};

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

Samples Music() {
    Loop loop;
    const double beat = Loop::kBeat;
    const double bar = 4 * beat;
    // Chord per two bars, as MIDI notes: root for the bass, three tones for pad and arpeggio.
    struct Chord {
        int bass;
        int tones[3];
    };
    const Chord chords[] = {{36, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}};
    for (int c = 0; c < 4; ++c) {
        const Chord& chord = chords[c];
        const double start = c * 2 * bar;
        // Pad: two slightly detuned sines per tone under a slow swell over the two bars.
        for (int tone : chord.tones) {
            const double f = Midi(tone);
            loop.Note(start, 2 * bar + 0.6, [f](double t) {
                double swell = Edges(t, 2 * Loop::kBeat * 4 + 0.6, 0.5, 0.9);
                return 0.05 * swell * (std::sin(kTwoPi * f * t) + std::sin(kTwoPi * f * 1.003 * t + 1.0));
            });
        }
        for (int b = 0; b < 8; ++b) {
            const double beatStart = start + b * beat;
            // Bass on beats one and three.
            if (b % 2 == 0) {
                const double f = Midi(chord.bass + 12);
                loop.Note(beatStart, 1.2, [f](double t) {
                    double envelope = std::exp(-t * 3.5) * Edges(t, 1.2, 0.01, 0.2);
                    return 0.22 * envelope * (std::sin(kTwoPi * f * t) + 0.25 * std::sin(kTwoPi * 2 * f * t));
                });
            }
            // Arpeggio of eighths: up the chord and on to the octave, softly.
            static const int kPattern[] = {0, 1, 2, 3, 2, 1, 2, 3};
            for (int half = 0; half < 2; ++half) {
                const int step = kPattern[(b % 4) * 2 + half];
                const int note = step == 3 ? chord.tones[0] + 12 : chord.tones[step];
                const double f = Midi(note + 12);
                loop.Note(beatStart + half * beat / 2, 0.7, [f](double t) {
                    double envelope = std::exp(-t * 7) * Edges(t, 0.7, 0.004, 0.15);
                    return 0.06 * envelope * (std::sin(kTwoPi * f * t) + 0.2 * std::sin(kTwoPi * 3 * f * t) * std::exp(-t * 12));
                });
            }
            // Pulse: a soft kick on one and three, a hushed hat on every off-beat.
            if (b % 2 == 0) {
                loop.Note(beatStart, 0.25, [phase = 0.0](double t) mutable {
                    double value = std::sin(phase);
                    phase += kTwoPi * (55 + 70 * std::exp(-t * 30)) / kRate;
                    return 0.3 * value * std::exp(-t * 16) * Edges(t, 0.25, 0.002, 0.05);
                });
            }
            loop.Note(beatStart + beat / 2, 0.08, [noise = Noise(), low = LowPass()](double t) mutable {
                double n = noise.Next();
                double bright = n - low.Next(n, 7000);
                return 0.045 * bright * std::exp(-t * 50) * Edges(t, 0.08, 0.001, 0.03);
            });
        }
    }
    return loop.Take();
}

// [SECTION] Writing

// Scales the loudest sample to `peak` so every sound sits at the same level.
void Normalise(Samples& samples, float peak) {
    float loudest = 0;
    for (float value : samples) {
        loudest = std::max(loudest, std::abs(value));
    }
    if (loudest > 0) {
        for (float& value : samples) {
            value *= peak / loudest;
        }
    }
}

bool Write(const std::filesystem::path& path, Samples samples, float peak) {
    Normalise(samples, peak);
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open(path.string().c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        std::fprintf(stderr, "synth_sounds: %s: %s\n", path.string().c_str(), sf_strerror(nullptr));
        return false;
    }
    double quality = 0.6;
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    sf_count_t written =
        sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
    if (written != static_cast<sf_count_t>(samples.size())) {
        std::fprintf(stderr, "synth_sounds: %s: short write\n", path.string().c_str());
        return false;
    }
    std::printf("%s  %.2f s\n", path.string().c_str(), static_cast<double>(samples.size()) / kRate);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: synth_sounds OUTPUT_FOLDER\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "synth_sounds: %s: %s\n", folder.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    struct Sound {
        const char* name;
        Samples (*make)();
    };
    const Sound sounds[] = {{"ball_bounce", &BallBounce},   {"pad_break", &PadBreak},
                            {"fever_ready", &FeverReady},   {"fever_on", &FeverOn},
                            {"button_click", &ButtonClick}, {"death", &Death},
                            {"level_clear", &LevelClearChime}};
    bool ok = true;
    for (const Sound& sound : sounds) {
        ok = Write(folder / fmt::format("{0}.ogg", sound.name), sound.make(), 0.8f) && ok;
    }
    // Accents sit under the break sound they are layered on.
    for (int step = 0; step < 8; ++step) {
        ok = Write(folder / fmt::format("pass_accent_{0}.ogg", step + 1), PassAccent(step), 0.5f) && ok;
    }
    // The music leaves headroom: it plays under every effect.
    ok = Write(folder / "music_loop.ogg", Music(), 0.5f) && ok;
    return ok ? 0 : 1;
}
