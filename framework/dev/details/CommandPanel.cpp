/*
 * Draws the console and runs the command picked in it. Marked commands are copied from the
 * registry on awake and on each opening, while registered ones sit in a second list that a refresh
 * leaves alone. A GUI pass goes from OnGUI to Draw, which shows the button list or, while
 * mCurrentMethod is set, the parameter form. Both hand over to Invoke: the list passes no values,
 * so a command with parameters opens its form first, and the form passes the values parsed from
 * its texts.
 */
#include "framework/dev/details/CommandPanel.h"

#include <fmt/format.h>

#include <charconv>
#include <memory>

#include "engine/debuggui/DebugGui.h"

namespace Quor::Dev::Details {

namespace {

bool IsIntegerChar(char32_t c) { return (c >= U'0' && c <= U'9') || c == U'-'; }
bool IsFloatChar(char32_t c) { return IsIntegerChar(c) || c == U'.'; }

std::string KeepOnly(const std::string& text, bool (*keep)(char32_t)) {
    std::string out;
    for (char c : text) {
        // Bytes of a multi-byte UTF-8 character are 128 or more, so none matches a kept character
        // and the whole character is dropped.
        if (keep(static_cast<unsigned char>(c))) {
            out.push_back(c);
        }
    }
    return out;
}

// The type of each literal picks the variant alternative: 0 is stored as int, 0.0f as float.
CommandValue DefaultValue(CommandParameterType type) {
    switch (type) {
        case CommandParameterType::Text: return std::monostate{};  // a reference type: none
        case CommandParameterType::Int: return 0;
        case CommandParameterType::Float: return 0.0f;
        case CommandParameterType::Bool: return false;
        case CommandParameterType::Other: return std::monostate{};
    }
    return std::monostate{};
}

std::string TextOf(const CommandValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(int v) const { return fmt::format("{0}", v); }
        std::string operator()(float v) const { return fmt::format("{0}", v); }
        // DrawForm compares the text with "True" to get the toggle state back, so the spelling
        // must be the same there.
        std::string operator()(bool v) const { return v ? "True" : "False"; }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace

// [SECTION] Commands
void CommandPanel::Awake() { Refresh(); }

// Hiding keeps an open form and its texts, so the next opening returns to that form.
void CommandPanel::Show(bool show) {
    if (show) {
        Refresh();
    }
    mShowingConsole = show;
}

void CommandPanel::Refresh() {
    mDebugMethods.clear();
    for (auto& method : CommandRegistry::Methods()) {
        mDebugMethods.emplace_back(method);
    }
}

bool CommandPanel::AddCommand(std::string id, CommandMethodInfo info, CommandTarget target, std::string methodName,
                              std::string methodDescription) {
    for (const CommandMethod& command : mInstanceDebugMethods) {
        if (command.id() == id) {
            return false;
        }
    }
    mInstanceDebugMethods.emplace_back(std::move(id), std::make_shared<const CommandMethodInfo>(std::move(info)),
                                       std::move(target), std::move(methodName), std::move(methodDescription));
    return true;
}

bool CommandPanel::RemoveInstanceMethod(const std::string& id) {
    for (auto it = mInstanceDebugMethods.begin(); it != mInstanceDebugMethods.end(); ++it) {
        if (it->id() == id) {
            mInstanceDebugMethods.erase(it);
            return true;
        }
    }
    return false;
}

// The pointers lead into the two member vectors, so use them before commands are added, removed or
// refreshed.
std::vector<const CommandMethod*> CommandPanel::AllMethods() const {
    std::vector<const CommandMethod*> all;
    for (const CommandMethod& command : mDebugMethods) all.push_back(&command);
    for (const CommandMethod& command : mInstanceDebugMethods) all.push_back(&command);
    return all;
}

std::string CommandPanel::Label(const CommandMethod& command) {
    return fmt::format("{0} ({1})", command.MethodName(), command.hasTarget() ? command.target().text : "null");
}

bool CommandPanel::IsShown(const CommandMethod& command) {
    const CommandMethodInfo& method = command.method();
    return method.isStatic || !method.findInScene || method.findInScene() != nullptr;
}

// The three go together: DrawForm fills in defaults only where mUserParameters is too short, so
// leftovers would show up in the next command's form.
void CommandPanel::ResetCurrentMethod() {
    mCurrentMethod.reset();
    mParamsValues = {};
    mUserParameters = {};
}

void CommandPanel::Invoke(const CommandMethod& command, const std::optional<std::vector<CommandValue>>& values) {
    const CommandMethodInfo& method = command.method();
    // Absent values open the form; an empty vector counts as values and goes on to the run.
    if (!values && !method.parameters.empty()) {
        CommandMethod chosen = command;  // `command` may live in the lists reset below
        ResetCurrentMethod();
        mCurrentMethod = std::move(chosen);
        return;
    }
    // Owns a freshly constructed object until Invoke returns, so the raw pointer stays valid
    // during the run.
    std::shared_ptr<void> made;
    void* object = nullptr;
    if (!method.isStatic) {
        // The first source present wins: the bound target, then the scene lookup, then a new
        // object. With none of them, or for a static command, the object stays null.
        if (command.hasTarget()) {
            object = command.target().object;
        } else if (method.findInScene) {
            object = method.findInScene();
        } else if (method.construct) {
            made = method.construct();
            object = made.get();
        }
    }
    // Copies: the command may unregister itself (and its list entry) while it runs.
    const auto run = method.invoke;
    const std::vector<CommandValue> arguments = values.value_or(std::vector<CommandValue>{});
    run(object, arguments);
    ResetCurrentMethod();
}

// [SECTION] Parameter texts
std::string CommandPanel::FilterInteger(const std::string& text) { return KeepOnly(text, IsIntegerChar); }
std::string CommandPanel::FilterFloat(const std::string& text) { return KeepOnly(text, IsFloatChar); }

int CommandPanel::ParseInteger(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12-3" stops after 12 and gives 0, as does "2147483648",
    // which overflows a 32-bit int.
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : 0;
}

float CommandPanel::ParseFloat(const std::string& text) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : 0.0f;
}

// [SECTION] Drawing
void CommandPanel::OnGUI() {
    if (Engine::DebugGui::HasCurrent() && Engine::DebugGui::Current().inFrame()) {
        Draw(Engine::DebugGui::Current());
    }
}

void CommandPanel::Draw(Engine::DebugGui& gui) {
    if (!mShowingConsole) {
        return;
    }
    // Dividing by the scale gives layout units: a width of 1920 at scale 2 becomes 960, and a list
    // button takes 0.48 of that, 460.8.
    const glm::vec2 screen = gui.screenSize() / gui.scale();
    gui.Box({0.0f, 0.0f, screen.x, screen.y});
    gui.BeginScrollView({0.0f, 0.0f, screen.x, screen.y}, mScrollPosition);
    if (mCurrentMethod) {
        DrawForm(gui);
    } else {
        if (gui.Button("Close", {screen.x, screen.y * 0.1f})) {
            Close();
        }
        // Still drawn in the pass where "Close" was pressed; the panel disappears from the next
        // one.
        DrawList(gui);
    }
    gui.EndScrollView();
}

void CommandPanel::DrawList(Engine::DebugGui& gui) {
    const glm::vec2 screen = gui.screenSize() / gui.scale();
    // Copies, so that `pressed` stays valid while the command it points to changes the member
    // lists.
    std::vector<CommandMethod> shown;
    for (const CommandMethod* command : AllMethods()) {
        if (IsShown(*command)) {
            shown.push_back(*command);
        }
    }
    bool rowOpen = false;
    const CommandMethod* pressed = nullptr;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (i % 2 == 0) {
            gui.BeginRow();
            rowOpen = true;
        }
        if (gui.Button(Label(shown[i]), {screen.x * 0.48f, screen.y * 0.2f})) {
            pressed = &shown[i];
        }
        if (i % 2 == 1) {
            gui.EndRow();
            rowOpen = false;
        }
    }
    // An odd count leaves the last row open: with three commands, index 2 opens a row that no odd
    // index closes.
    if (rowOpen) {
        gui.EndRow();
    }
    // Runs after the rows are closed, so the command cannot disturb a half-built row.
    if (pressed != nullptr) {
        Invoke(*pressed, std::nullopt);
    }
}

void CommandPanel::DrawForm(Engine::DebugGui& gui) {
    const glm::vec2 screen = gui.screenSize() / gui.scale();
    // A copy, because Invoke clears mCurrentMethod while the command is still in use here.
    const CommandMethod command = *mCurrentMethod;
    gui.Box(command.MethodDescription(), {screen.x, screen.y * 0.1f});
    gui.BeginColumn();
    const auto& parameters = command.method().parameters;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const CommandParameter& parameter = parameters[i];
        // Adds the default on the first draw of a form; later draws find the entry and keep what
        // was typed.
        if (mUserParameters.size() < i + 1) {
            mUserParameters.push_back(DefaultValue(parameter.type));
            mParamsValues.push_back(TextOf(mUserParameters.back()));
        }
        // Taken after the push_back above, which may move the strings.
        std::string& text = mParamsValues[i];
        const glm::vec2 field{screen.x * 0.6f, 0.0f};
        gui.BeginRow();
        gui.Label(parameter.name);
        switch (parameter.type) {
            case CommandParameterType::Text:
                gui.TextArea(text, field);
                // Replaces the initial "none" on the first draw, so an untouched field passes its
                // text, not an absent value.
                mUserParameters[i] = text;
                break;
            case CommandParameterType::Int:
                gui.TextArea(text, field, IsIntegerChar);
                // Filtering the stored text again keeps it to digits and "-" whatever the text
                // area lets through.
                text = FilterInteger(text);
                mUserParameters[i] = ParseInteger(text);
                break;
            case CommandParameterType::Float:
                gui.TextArea(text, field, IsFloatChar);
                text = FilterFloat(text);
                mUserParameters[i] = ParseFloat(text);
                break;
            case CommandParameterType::Bool: {
                const bool value = gui.Toggle(text == "True", "");
                text = value ? "True" : "False";
                mUserParameters[i] = value;
                break;
            }
            // Has no editor: just the name is shown, and the value stays the empty one from
            // DefaultValue.
            case CommandParameterType::Other:
                break;
        }
        gui.EndRow();
    }
    gui.EndColumn();
    gui.BeginRow();
    const bool cancel = gui.Button("Cancel");
    const bool ok = gui.Button("OK");
    gui.EndRow();
    // Both presses are acted on once the layout is closed, and Cancel wins if both are reported.
    if (cancel) {
        ResetCurrentMethod();
    } else if (ok) {
        Invoke(command, mUserParameters);
    }
}

}  // namespace Quor::Dev::Details
