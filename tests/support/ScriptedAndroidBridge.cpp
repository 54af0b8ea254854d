/*
 * Plays the Android side for tests: the bridge hands out scripted objects that write each call
 * into the bridge's list as text and answer a few known methods. Objects returned by calls are
 * named so that later calls on them, or with them as arguments, can be read in that list. The API
 * level comes from a separate class object that records nothing.
 */
#include "tests/support/ScriptedAndroidBridge.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Testing {
namespace {

std::string DescribeArgs(const std::vector<Engine::AndroidValue>& args) {
    std::string text;
    for (const auto& arg : args) {
        // An empty text marks the first argument. This works because Describe never returns an
        // empty text; even an empty string comes out as a pair of quotes.
        text += (text.empty() ? "" : ",") + ScriptedAndroidBridge::Describe(arg);
    }
    return text;
}

// Holds the bridge by reference, so the bridge must outlive every object it hands out.
class ScriptedObject final : public Engine::IAndroidObject {
public:
    ScriptedObject(ScriptedAndroidBridge& bridge, std::string name)
        : bridge_(bridge), name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    Engine::AndroidValue Call(std::string_view method,
                              const std::vector<Engine::AndroidValue>& args) override {
        // Recorded before the answer is chosen, so methods without a scripted answer are listed
        // too.
        bridge_.calls.push_back(fmt::format("{0}.{1}({2})", name_, method, DescribeArgs(args)));
        // Gives the vibrator whichever service the arguments ask for.
        if (method == "getSystemService") {
            return std::shared_ptr<Engine::IAndroidObject>(
                std::make_shared<ScriptedObject>(bridge_, "vibrator"));
        }
        if (method == "hasVibrator") {
            return bridge_.hasVibrator;
        }
        if (method == "hasAmplitudeControl") {
            return bridge_.hasAmplitudeControl;
        }
        return {};
    }

    Engine::AndroidValue CallStatic(std::string_view method,
                                    const std::vector<Engine::AndroidValue>& args) override {
        std::string call = fmt::format("{0}.{1}({2})", name_, method, DescribeArgs(args));
        // Comes before the amplitude check, so a refused createOneShot still appears in the list.
        bridge_.calls.push_back(call);
        if (method == "createOneShot") {
            // The amplitude is the second argument: -1 (the default), 1 and 255 pass, while 0 and
            // 256 throw. A missing argument or one that is not a 32-bit int throws as well.
            auto amplitude = std::get<std::int32_t>(args.at(1));
            if (amplitude != ScriptedAndroidBridge::kDefaultAmplitude &&
                (amplitude < 1 || amplitude > 255)) {
                throw std::invalid_argument("amplitude must be between 1 and 255");
            }
        }
        // The result is named after the whole call, so passing it on shows how it was made, for
        // example <SomeClass.createOneShot(12L,200)>.
        return std::shared_ptr<Engine::IAndroidObject>(
            std::make_shared<ScriptedObject>(bridge_, call));
    }

    Engine::AndroidValue GetStatic(std::string_view field) override {
        bridge_.calls.push_back(fmt::format("{0}.{1}", name_, field));
        if (field == "DEFAULT_AMPLITUDE") {
            return ScriptedAndroidBridge::kDefaultAmplitude;
        }
        throw std::runtime_error(fmt::format("no field {0}", field));
    }

private:
    ScriptedAndroidBridge& bridge_;
    std::string name_;
};

// Answers the API level for whatever static field is read, and leaves the bridge's call list
// untouched.
class VersionClass final : public Engine::IAndroidObject {
public:
    explicit VersionClass(std::int32_t sdkInt) : sdkInt_(sdkInt) {}
    Engine::AndroidValue Call(std::string_view, const std::vector<Engine::AndroidValue>&) override {
        return {};
    }
    Engine::AndroidValue CallStatic(std::string_view,
                                    const std::vector<Engine::AndroidValue>&) override {
        return {};
    }
    Engine::AndroidValue GetStatic(std::string_view) override { return sdkInt_; }

private:
    std::int32_t sdkInt_;
};

}  // namespace

ScriptedAndroidBridge::ScriptedAndroidBridge(std::optional<std::int32_t> sdkInt)
    : sdkInt_(sdkInt) {}

std::shared_ptr<Engine::IAndroidObject> ScriptedAndroidBridge::CurrentActivity() {
    return std::make_shared<ScriptedObject>(*this, "activity");
}

std::shared_ptr<Engine::IAndroidObject> ScriptedAndroidBridge::FindClass(std::string_view name) {
    std::shared_ptr<Engine::IAndroidObject> found;
    if (name == "android.os.Build$VERSION") {
        // Counted before the possible throw, so failed lookups count too; they add nothing to
        // classes.
        ++versionLookups;
        if (!sdkInt_) {
            throw std::runtime_error("java.lang.ClassNotFoundException: android.os.Build$VERSION");
        }
        found = std::make_shared<VersionClass>(*sdkInt_);
    } else {
        found = std::make_shared<ScriptedObject>(*this, std::string(name));
    }
    // Stored as a weak pointer, so the list does not keep the handle alive and expired() tells
    // when the caller let go of it.
    classes.push_back(found);
    return found;
}

void ScriptedAndroidBridge::Vibrate() {
    calls.push_back("platform.Vibrate()");
}

// The suffix keeps the integer types apart: a 64-bit 12 becomes 12L and a 32-bit 200 stays 200,
// and a list of 64-bit 0 and 12 becomes [0L,12L].
std::string ScriptedAndroidBridge::Describe(const Engine::AndroidValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        std::string operator()(std::int64_t v) const { return std::to_string(v) + "L"; }
        std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
        std::string operator()(const std::vector<std::int64_t>& v) const {
            std::string text;
            for (auto item : v) text += (text.empty() ? "" : ",") + std::to_string(item) + "L";
            return "[" + text + "]";
        }
        std::string operator()(const std::vector<std::int32_t>& v) const {
            std::string text;
            for (auto item : v) text += (text.empty() ? "" : ",") + std::to_string(item);
            return "[" + text + "]";
        }
        std::string operator()(const std::shared_ptr<Engine::IAndroidObject>& v) const {
            // The cast gives null for a null pointer and for other implementations such as
            // VersionClass, and both are shown as <object>.
            auto* scripted = dynamic_cast<ScriptedObject*>(v.get());
            return scripted ? "<" + scripted->name() + ">" : "<object>";
        }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace Testing
