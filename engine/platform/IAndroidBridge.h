// The bridge to objects of the Android platform: the running activity, classes by name, method
// calls and static fields. Start with `IAndroidBridge::Platform()` and `CurrentActivity`.
// A desktop has no Android: `DesktopAndroidBridge` answers as a device would, with vibrations
// turned into game-controller rumble. Tests script a bridge of their own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

class IAndroidObject;

/// A value passed to or returned from the Android side. The alternative chosen selects the
/// Java overload: `std::int64_t` is a Java long, `std::vector<std::int64_t>` a long[].
using AndroidValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string,
                                  std::vector<std::int64_t>, std::vector<std::int32_t>,
                                  std::shared_ptr<IAndroidObject>>;

/// An object or a class on the Android side; the handle is released when the last owner lets go.
/// Errors raised on the Android side arrive as C++ exceptions.
class IAndroidObject {
public:
    virtual ~IAndroidObject() = default;

    /// Calls an instance method.
    virtual AndroidValue Call(std::string_view method, const std::vector<AndroidValue>& args) = 0;
    /// Calls a static method of a class.
    virtual AndroidValue CallStatic(std::string_view method,
                                    const std::vector<AndroidValue>& args) = 0;
    /// Reads a static field of a class.
    virtual AndroidValue GetStatic(std::string_view field) = 0;
};

class IAndroidBridge {
public:
    virtual ~IAndroidBridge() = default;

    /// The bridge of this program (on a desktop, the shared `DesktopAndroidBridge`).
    static IAndroidBridge& Platform();

    /// The running activity.
    virtual std::shared_ptr<IAndroidObject> CurrentActivity() = 0;
    /// A class by its Java name ("android.os.Build$VERSION"); throws when there is none.
    virtual std::shared_ptr<IAndroidObject> FindClass(std::string_view name) = 0;
    /// The platform's own default vibration, a short fixed pulse.
    virtual void Vibrate() = 0;
};

}  // namespace Engine
