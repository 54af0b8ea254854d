// The full-screen developer console: every marked command of the registry and every command
// registered with `AddInstanceMethod`, as buttons two per row; a command with parameters asks
// for them in a form first. Start with `AddInstanceMethod` and `Open`; it draws in `OnGUI`.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/dev/CommandMethod.h"
#include "framework/dev/ICommandPanel.h"

namespace Engine {
class DebugGui;
}

namespace Quor::Dev::Details {

class CommandPanel : public Engine::Behaviour, public ICommandPanel {
public:
    bool isVisible() const override { return mShowingConsole; }
    void Show(bool show) override;
    void Open() { Show(true); }
    void Close() { Show(false); }

    /// Registers `action` under `id`, labelled `methodName`, run on `target`; false (and no
    /// change) when a command with this id exists. Up to four parameters; `parameterNames`
    /// name them in the form ("arg0", "arg1" ... where missing).
    template <class... Args>
    bool AddInstanceMethod(std::string id, std::string methodName, std::string methodDescription,
                           CommandTarget target, std::function<void(Args...)> action,
                           std::vector<std::string> parameterNames = {}) {
        static_assert(sizeof...(Args) <= 4, "commands take at most four parameters");
        std::array<std::string, sizeof...(Args)> names;
        for (std::size_t i = 0; i < names.size(); ++i) {
            names[i] = i < parameterNames.size() ? parameterNames[i] : "arg" + std::to_string(i);
        }
        CommandMethodInfo info;
        info.name = methodName;
        info.parameters = Dev::Details::Parameters<Args...>(names);
        info.invoke = [action = std::move(action)](void*, const std::vector<CommandValue>& values) {
            [&]<std::size_t... I>(std::index_sequence<I...>) {
                action(Dev::Details::Argument<Args>(values, I)...);
            }(std::index_sequence_for<Args...>{});
        };
        return AddCommand(std::move(id), std::move(info), std::move(target), std::move(methodName),
                          std::move(methodDescription));
    }
    /// Removes the first command registered under `id`; true when one was removed.
    bool RemoveInstanceMethod(const std::string& id);

    /// Marked commands, then registered ones.
    std::vector<const CommandMethod*> AllMethods() const;
    /// The button text of `command`: its name and its target's text, or "null".
    static std::string Label(const CommandMethod& command);
    /// Whether the list shows `command` (component commands need a live object).
    static bool IsShown(const CommandMethod& command);
    /// Runs `command` with `values`; without values, a command that takes parameters opens
    /// its form instead. A command's own failure propagates and leaves the form open.
    void Invoke(const CommandMethod& command, const std::optional<std::vector<CommandValue>>& values);

    /// The command whose form is open, or null.
    const CommandMethod* currentMethod() const { return mCurrentMethod ? &*mCurrentMethod : nullptr; }
    const std::vector<std::string>& paramsValues() const { return mParamsValues; }
    const std::vector<CommandValue>& userParameters() const { return mUserParameters; }

    /// Draws the panel on `gui` (what `OnGUI` does with the current debug GUI).
    void Draw(Engine::DebugGui& gui);

    /// Keeps only digits and "-" / digits, "." and "-", as the integer / float editors do.
    static std::string FilterInteger(const std::string& text);
    static std::string FilterFloat(const std::string& text);
    /// The whole text as a number, or 0 when it does not parse.
    static int ParseInteger(const std::string& text);
    static float ParseFloat(const std::string& text);

protected:
    void Awake() override;
    void OnGUI() override;

private:
    bool AddCommand(std::string id, CommandMethodInfo info, CommandTarget target, std::string methodName,
                    std::string methodDescription);
    void Refresh();
    void ResetCurrentMethod();
    void DrawList(Engine::DebugGui& gui);
    void DrawForm(Engine::DebugGui& gui);

    std::vector<CommandMethod> mDebugMethods;
    std::vector<CommandMethod> mInstanceDebugMethods;
    std::optional<CommandMethod> mCurrentMethod;
    bool mShowingConsole = false;
    glm::vec2 mScrollPosition{0.0f};
    std::vector<CommandValue> mUserParameters;
    std::vector<std::string> mParamsValues;
};

}  // namespace Quor::Dev::Details
