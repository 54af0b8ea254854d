// A run's input as a small text file: a header of `key value` lines, then for every frame its
// time step and the input events fed during it, each line led by the frame number, and an
// `end` line with the frame count (a file cut short has none). Start with `InputLogWriter` to
// write one frame at a time and `InputLog::Read` to load one.
//
//   ringfall-input-log 1
//   build 0.1.0 3f2a9c1
//   seed 4
//   frames
//   0 step 0.016666668
//   0 screen 720 1280
//   12 step 0.016666668
//   12 touch-down 0 360 640
//   12 mark fever
//   end 13
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"

namespace Engine {

/// A file that is not an input log, or a damaged one; `what()` names the file and the line.
class InputLogError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct InputLog {
    static constexpr const char* kMagic = "ringfall-input-log 1";

    struct HeaderLine {
        std::string key;
        std::string value;
        int line = 0;  ///< 1-based line in the file read (0: not read from a file)
    };
    /// Something the run did on a frame, written by the recorder for a replay to check
    /// (`12 mark level 1 cleared score 210`).
    struct Mark {
        std::string text;
        int line = 0;
        bool operator==(const Mark& other) const { return text == other.text; }
    };
    struct Frame {
        float step = 0;
        /// The screen size in pixels, on the first frame and whenever it changed.
        std::optional<glm::ivec2> screen;
        std::vector<InputEvent> events;
        std::vector<Mark> marks;
    };

    std::filesystem::path file;
    std::vector<HeaderLine> header;
    std::vector<Frame> frames;

    /// The header line of `key`, or nullptr.
    const HeaderLine* Find(std::string_view key) const;
    /// "FILE:LINE: message", for refusing a line that reads but does not fit.
    std::string Where(int line) const;

    /// How much a log may hold: a log written by the game stays far below both, so a file
    /// beyond them is refused before it fills the memory.
    struct Limits {
        /// Characters of one line (an event line is a few dozen).
        std::size_t lineLength = 1024;
        /// Bytes of the whole file (an hour of play is a few megabytes).
        std::uintmax_t fileBytes = std::uintmax_t{32} << 20u;
    };
    /// Messages quote at most this many characters of a line.
    static constexpr std::size_t kExcerptLength = 60;

    /// InputLogError naming the file and the line for anything that does not read back exactly:
    /// a wrong first line (checked before anything else is read), an unknown line, a header key
    /// given twice, frames out of order, a missing step or `end`, a line or a file over `limits`.
    /// Messages quote a bad line only in part (`Excerpt`).
    static InputLog Read(const std::filesystem::path& file, const Limits& limits);
    static InputLog Read(const std::filesystem::path& file) { return Read(file, Limits{}); }
    /// `text` cut to `kExcerptLength` characters ("..." marks the cut), for quoting in a message.
    static std::string Excerpt(std::string_view text);
};

class InputLogWriter {
public:
    /// Creates `file` and writes the header. std::runtime_error naming the file when it cannot.
    InputLogWriter(const std::filesystem::path& file, const std::vector<InputLog::HeaderLine>& header);
    /// Writes frame number `index` (one more than the last written).
    void Write(int index, const InputLog::Frame& frame);
    /// Writes the `end` line and closes the file; the writer takes nothing after it.
    void Finish();
    int framesWritten() const { return frames_; }

private:
    void Check();

    std::filesystem::path file_;
    std::ofstream out_;
    int frames_ = 0;
    bool finished_ = false;
};

}  // namespace Engine
