/*
 * Turns an input event into one line of text and back, and feeds it into an Input. The kNames
 * table links each kind to its word, and ShapeOf tells which fields follow that word, so ToText
 * and Parse follow the same layout. Parse refuses a line with a wrong word count, a malformed
 * number or a key, button or shoulder code out of range. Text events take their own path through
 * Quote and Unquote, because their content may hold spaces.
 */
#include "engine/input/InputEvent.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/input/Input.h"

namespace Engine {
namespace {

using Kind = InputEvent::Kind;

struct KindName {
    Kind kind;
    std::string_view name;
};

// Read in both directions, by NameOf when writing and by Parse when reading, so changing a name
// makes lines already written unreadable. A name must hold no space, since Parse cuts the line at
// the first one.
constexpr std::array kNames{
    KindName{Kind::Key, "key"},           KindName{Kind::Pointer, "pointer"},
    KindName{Kind::Button, "button"},     KindName{Kind::Scroll, "scroll"},
    KindName{Kind::Text, "text"},         KindName{Kind::TouchDown, "touch-down"},
    KindName{Kind::TouchMove, "touch-move"}, KindName{Kind::TouchUp, "touch-up"},
    KindName{Kind::TouchCancel, "touch-cancel"}, KindName{Kind::ReleaseAll, "release-all"},
    KindName{Kind::Focus, "focus"},       KindName{Kind::Stick, "stick"},
    KindName{Kind::Shoulder, "shoulder"},
};

std::string_view NameOf(Kind kind) {
    for (const auto& entry : kNames) {
        if (entry.kind == kind) return entry.name;
    }
    return "?";
}

/// What follows the kind's name on its line.
enum class Shape { CodeOnOff, Vector, CodeVector, Code, Nothing, Flag, Text };

// A new kind needs a case here, a name in kNames and a case in ApplyTo. Without the case here it
// counts as Nothing, and ToText would write its name alone and lose the fields.
Shape ShapeOf(Kind kind) {
    switch (kind) {
        case Kind::Key:
        case Kind::Button:
        case Kind::Shoulder: return Shape::CodeOnOff;
        case Kind::Pointer:
        case Kind::Scroll:
        case Kind::Stick: return Shape::Vector;
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp: return Shape::CodeVector;
        case Kind::TouchCancel: return Shape::Code;
        case Kind::ReleaseAll: return Shape::Nothing;
        case Kind::Focus: return Shape::Flag;
        case Kind::Text: return Shape::Text;
    }
    return Shape::Nothing;
}

std::string Number(float value) { return fmt::format("{}", value); }  // shortest form that reads back exactly

// Splits at runs of spaces, so a doubled space makes no empty word: "0  360 640" gives "0", "360"
// and "640". The min turns the npos of the last word into the line's end. The views point into
// `line` and must not outlive it.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(' ', at);
        if (start == std::string_view::npos) break;
        const std::size_t end = std::min(line.find(' ', start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

// Succeeds only when the number fills the whole word, so "12x" and an empty word are refused.
// `out` may already have been changed on failure, as "12x" stores 12 first.
template <class T>
bool ReadNumber(std::string_view word, T& out) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    // from_chars accepts "inf" and "nan" as floating-point numbers, so they are turned away here.
    if constexpr (std::is_floating_point_v<T>) {
        if (error == std::errc{} && !std::isfinite(out)) return false;
    }
    return error == std::errc{} && end == word.data() + word.size();
}

bool ReadOnOff(std::string_view word, bool& on) {
    if (word != "down" && word != "up") return false;
    on = word == "down";
    return true;
}

// A quoted text: \" and \\ are the only escapes; anything else stands as it is.
std::string Quote(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        // A raw line break would split the event over two lines of the log, so it is written as a
        // backslash and an n, which Unquote turns back.
        if (c == '\n') {
            quoted += "\\n";
            continue;
        }
        quoted += c;
    }
    return quoted + "\"";
}

std::optional<std::string> Unquote(std::string_view word) {
    // The size check refuses a lone quote, which would otherwise pass as both the opening and the
    // closing one.
    if (word.size() < 2 || word.front() != '"' || word.back() != '"') return std::nullopt;
    std::string text;
    for (std::size_t i = 1; i + 1 < word.size(); ++i) {
        if (word[i] == '\\') {
            // A backslash just before the closing quote has nothing left to escape. In the four
            // characters "a\" it sits at index 2, and 2 + 2 reaches the size, so the word is
            // refused.
            if (i + 2 >= word.size()) return std::nullopt;
            const char escaped = word[++i];
            if (escaped == 'n') {
                text += '\n';
            } else if (escaped == '"' || escaped == '\\') {
                text += escaped;
            } else {
                return std::nullopt;
            }
        } else if (word[i] == '"') {
            return std::nullopt;
        } else {
            text += word[i];
        }
    }
    return text;
}

}  // namespace

// The key code is cast without a check, so an event built by hand must stay within the range Parse
// accepts. A button out of range makes FeedMouseButton throw, and a nonzero shoulder code means
// the right one.
void InputEvent::ApplyTo(Input& input) const {
    switch (kind) {
        case Kind::Key: input.FeedKey(static_cast<KeyCode>(code), on); break;
        case Kind::Pointer: input.FeedPointer(value); break;
        case Kind::Button: input.FeedMouseButton(code, on); break;
        case Kind::Scroll: input.FeedScroll(value); break;
        case Kind::Text: input.FeedText(text); break;
        case Kind::TouchDown: input.FeedTouchDown(code, value); break;
        case Kind::TouchMove: input.FeedTouchMove(code, value); break;
        case Kind::TouchUp: input.FeedTouchUp(code, value); break;
        case Kind::TouchCancel: input.FeedTouchCancel(code); break;
        case Kind::ReleaseAll: input.ReleaseAll(); break;
        case Kind::Focus: input.FeedFocus(on); break;
        case Kind::Stick: input.FeedControllerStick(value); break;
        case Kind::Shoulder: input.FeedControllerShoulder(code != 0, on); break;
    }
}

// Writes just the fields the kind's shape uses: a Key event with code 41 and `on` set gives "key
// 41 down". Values left in other fields are lost, so such an event does not compare equal after
// Parse.
std::string InputEvent::ToText() const {
    const std::string_view name = NameOf(kind);
    switch (ShapeOf(kind)) {
        case Shape::CodeOnOff: return fmt::format("{0} {1} {2}", name, code, on ? "down" : "up");
        case Shape::Vector: return fmt::format("{0} {1} {2}", name, Number(value.x), Number(value.y));
        case Shape::CodeVector: return fmt::format("{0} {1} {2} {3}", name, code, Number(value.x), Number(value.y));
        case Shape::Code: return fmt::format("{0} {1}", name, code);
        case Shape::Nothing: return std::string(name);
        case Shape::Flag: return fmt::format("{0} {1}", name, on ? 1 : 0);
        case Shape::Text: return fmt::format("{0} {1}", name, Quote(text));
    }
    return std::string(name);
}

std::optional<InputEvent> InputEvent::Parse(std::string_view line) {
    const std::size_t space = line.find(' ');
    // With no space in the line, `space` is npos and the name is the whole line, as for
    // "release-all".
    const std::string_view name = line.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    const KindName* found = nullptr;
    for (const auto& entry : kNames) {
        if (entry.name == name) found = &entry;
    }
    if (found == nullptr) return std::nullopt;
    InputEvent event;
    event.kind = found->kind;
    // Handled before Words, which would cut a text such as "a  b" apart and lose its double space.
    if (ShapeOf(event.kind) == Shape::Text) {
        auto text = Unquote(rest);
        if (!text) return std::nullopt;
        event.text = std::move(*text);
        return event;
    }
    const std::vector<std::string_view> words = Words(rest);
    bool ok = false;
    switch (ShapeOf(event.kind)) {
        case Shape::CodeOnOff:
            ok = words.size() == 2 && ReadNumber(words[0], event.code) && ReadOnOff(words[1], event.on);
            // The conditions run left to right, so a word is read only after the count is known to
            // fit, and the code is compared only once it has been read. This range is what makes
            // the cast in ApplyTo valid; code 0 is refused.
            if (ok && event.kind == Kind::Key) ok = event.code > 0 && event.code < static_cast<int>(kKeyCodeCount);
            if (ok && event.kind == Kind::Button) ok = event.code >= 0 && event.code < Input::kMouseButtonCount;
            if (ok && event.kind == Kind::Shoulder) ok = event.code == 0 || event.code == 1;
            break;
        case Shape::Vector:
            ok = words.size() == 2 && ReadNumber(words[0], event.value.x) && ReadNumber(words[1], event.value.y);
            break;
        case Shape::CodeVector:
            ok = words.size() == 3 && ReadNumber(words[0], event.code) && ReadNumber(words[1], event.value.x) &&
                 ReadNumber(words[2], event.value.y);
            break;
        case Shape::Code: ok = words.size() == 1 && ReadNumber(words[0], event.code); break;
        case Shape::Nothing: ok = words.empty(); break;
        case Shape::Flag: {
            int flag = -1;
            // Any number other than 0 or 1 is refused, so "focus 2" does not pass as focused.
            ok = words.size() == 1 && ReadNumber(words[0], flag) && (flag == 0 || flag == 1);
            event.on = flag == 1;
            break;
        }
        case Shape::Text: break;
    }
    if (!ok) return std::nullopt;
    return event;
}

}  // namespace Engine
