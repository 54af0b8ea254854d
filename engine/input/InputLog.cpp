#include "engine/input/InputLog.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace Engine {
namespace {

// The number must fill the whole word, so trailing characters, a leading space or an empty word
// fail. Infinity and NaN do pass for floats, which is why Read tests the time step with isfinite.
template <class T>
bool ReadNumber(std::string_view word, T& out) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    return error == std::errc{} && end == word.data() + word.size();
}

// Cuts at the first space only and keeps the rest untouched, so "mark level 1 cleared" gives
// "mark" and "level 1 cleared".
std::pair<std::string_view, std::string_view> SplitWord(std::string_view line) {
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return {line, {}};
    return {line.substr(0, space), line.substr(space + 1)};
}

}  // namespace

// With a repeated key the first line wins. The pointer goes into `header` and is valid only while
// that vector is unchanged.
const InputLog::HeaderLine* InputLog::Find(std::string_view key) const {
    for (const auto& line : header) {
        if (line.key == key) return &line;
    }
    return nullptr;
}

std::string InputLog::Where(int line) const { return fmt::format("{0}:{1}", file.string(), line); }

std::string InputLog::Excerpt(std::string_view text) {
    if (text.size() <= kExcerptLength) return std::string(text);
    return std::string(text.substr(0, kExcerptLength)) + "...";
}

namespace {

enum class LineRead { Line, End, TooLong };

// One line, without its newline, of at most `longest` characters: reading stops there, so a
// file with no newline never fills the memory. `bytes` counts what was read.
LineRead ReadLine(std::streambuf& in, std::string& line, std::size_t longest, std::uintmax_t& bytes) {
    line.clear();
    for (;;) {
        const int c = in.sbumpc();
        if (c == std::char_traits<char>::eof()) {
            return line.empty() ? LineRead::End : LineRead::Line;
        }
        ++bytes;
        if (c == '\n') return LineRead::Line;
        if (line.size() == longest) return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
}

}  // namespace

InputLog InputLog::Read(const std::filesystem::path& file, const Limits& limits) {
    InputLog log;
    log.file = file;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw InputLogError(fmt::format("{0}: cannot be read", file.string()));
    }
    auto fail = [&log](int line, const std::string& message) {
        throw InputLogError(fmt::format("{0}: {1}", log.Where(line), message));
    };
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
    if (!sizeError && size > limits.fileBytes) {
        fail(1, fmt::format("{0} bytes, more than an input log holds ({1} at most)", size, limits.fileBytes));
    }
    std::streambuf& source = *in.rdbuf();
    std::uintmax_t bytes = 0;
    std::string text;
    int line = 0;
    bool inFrames = false;
    bool ended = false;
    bool stepSeen = false;
    // The first line decides before anything more is read: any other file goes at once.
    const std::size_t magicLength = std::string_view(kMagic).size() + 1;  // a '\r' may follow
    for (LineRead read; (read = ReadLine(source, text, line == 0 ? magicLength : limits.lineLength, bytes)) !=
                        LineRead::End;) {
        ++line;
        if (line == 1 && read == LineRead::TooLong) text.clear();
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (line == 1) {
            if (text != kMagic) fail(line, fmt::format("not an input log (the first line is not '{0}')", kMagic));
            continue;
        }
        if (read == LineRead::TooLong) {
            fail(line, fmt::format("a line longer than {0} characters: '{1}'", limits.lineLength, Excerpt(text)));
        }
        // Only a line's end may carry one: any other would not survive being written again.
        if (text.find('\r') != std::string::npos) fail(line, "a carriage return inside the line");
        if (bytes > limits.fileBytes) {
            fail(line, fmt::format("the file goes on past {0} bytes, more than an input log holds", limits.fileBytes));
        }
        if (ended) fail(line, "text after the 'end' line");
        if (!inFrames) {
            if (text == "frames") {
                inFrames = true;
                continue;
            }
            const auto [key, value] = SplitWord(text);
            if (key.empty()) fail(line, "an empty header line");
            if (const HeaderLine* first = log.Find(key)) {
                fail(line, fmt::format("a second '{0}' line (the first is line {1})", Excerpt(key), first->line));
            }
            log.header.push_back({std::string(key), std::string(value), line});
            continue;
        }
        const auto [first, rest] = SplitWord(text);
        if (first == "end") {
            int count = -1;
            if (!ReadNumber(rest, count) || count != static_cast<int>(log.frames.size())) {
                fail(line, fmt::format("'end' wants the frame count {0}, got '{1}'", log.frames.size(), Excerpt(rest)));
            }
            if (!log.frames.empty() && !stepSeen) fail(line, "the last frame has no step");
            ended = true;
            continue;
        }
        int frame = -1;
        if (!ReadNumber(first, frame) || frame < 0) fail(line, fmt::format("'{0}' is not a frame number", Excerpt(first)));
        const auto [what, args] = SplitWord(rest);
        if (what == "step") {
            if (frame != static_cast<int>(log.frames.size())) {
                fail(line, fmt::format("frame {0} where frame {1} comes next", frame, log.frames.size()));
            }
            Frame next;
            if (!ReadNumber(args, next.step) || !std::isfinite(next.step) || next.step < 0) {
                fail(line, fmt::format("'{0}' is not a time step in seconds", Excerpt(args)));
            }
            log.frames.push_back(std::move(next));
            stepSeen = true;
            continue;
        }
        if (log.frames.empty() || frame != static_cast<int>(log.frames.size()) - 1) {
            fail(line, fmt::format("frame {0} is not the frame of the last step", frame));
        }
        Frame& current = log.frames.back();
        if (what == "screen") {
            const auto [width, height] = SplitWord(args);
            glm::ivec2 size;
            if (!ReadNumber(width, size.x) || !ReadNumber(height, size.y) || size.x <= 0 || size.y <= 0) {
                fail(line, fmt::format("'{0}' is not a screen size WIDTH HEIGHT", Excerpt(args)));
            }
            current.screen = size;
            continue;
        }
        if (what == "mark") {
            if (args.empty()) fail(line, "a mark without text");
            current.marks.push_back({std::string(args), line});
            continue;
        }
        auto event = InputEvent::Parse(rest);
        if (!event) fail(line, fmt::format("'{0}' is not an input event", Excerpt(rest)));
        current.events.push_back(std::move(*event));
    }
    if (line == 0) fail(1, "the file is empty");
    if (!ended) fail(line, "the log ends without its 'end' line (cut short?)");
    return log;
}

// Replaces an existing file. A stream that failed to open ignores the writes and stays failed, so
// the one Check at the end also catches that. A header key must hold no space, or Read would cut
// it short.
InputLogWriter::InputLogWriter(const std::filesystem::path& file, const std::vector<InputLog::HeaderLine>& header)
    : file_(file), out_(file, std::ios::binary | std::ios::trunc) {
    out_ << InputLog::kMagic << '\n';
    for (const auto& line : header) {
        out_ << line.key << ' ' << line.value << '\n';
    }
    out_ << "frames\n";
    Check();
}

// The step line goes first because Read attaches the lines after it to the last step. Stream
// errors are not checked here; they stay set and surface in Finish. A mark needs text without line
// breaks to be read back.
void InputLogWriter::Write(int index, const InputLog::Frame& frame) {
    if (finished_ || index != frames_) {
        throw std::logic_error(fmt::format("input log {0}: frame {1} written out of turn", file_.string(), index));
    }
    // fmt writes the shortest form that reads back exactly; the stream's default six digits would
    // turn 0.016666668 into 0.0166667 and change the replayed step.
    out_ << index << " step " << fmt::format("{}", frame.step) << '\n';
    if (frame.screen) {
        out_ << index << " screen " << frame.screen->x << ' ' << frame.screen->y << '\n';
    }
    for (const InputEvent& event : frame.events) {
        out_ << index << ' ' << event.ToText() << '\n';
    }
    for (const InputLog::Mark& mark : frame.marks) {
        out_ << index << " mark " << mark.text << '\n';
    }
    ++frames_;
}

void InputLogWriter::Finish() {
    if (finished_) return;
    finished_ = true;
    out_ << "end " << frames_ << '\n';
    // Closing flushes what is still buffered, so a failed last write shows only after it, and
    // Check has to follow.
    out_.close();
    Check();
}

void InputLogWriter::Check() {
    if (out_.fail()) {
        throw std::runtime_error(fmt::format("{0}: cannot be written", file_.string()));
    }
}

}  // namespace Engine
