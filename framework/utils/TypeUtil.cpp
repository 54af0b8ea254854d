/*
 * Answers questions about types by reading the registry, and converts text to values or to GUIDs.
 * The list queries and both `FindType` overloads go through `GetTypes`, which walks the modules in
 * registration order and hands each type to a predicate. Assignability rests on `IsType`, which
 * climbs the registered bases. The class holds no state, so results depend on which types have
 * been registered at the time of the call.
 */
#include "framework/utils/TypeUtil.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <stdexcept>

#include "framework/utils/TypeRegistry.h"

namespace Quor::Utils {
namespace {

bool NamesEqual(std::string_view a, std::string_view b, bool ignoreCase) {
    return ignoreCase ? Details::EqualsIgnoreCase(a, b) : a == b;
}

}  // namespace

std::any TypeUtil::FromString(std::string_view value, std::type_index conversionType) {
    const TypeInfo* type = TypeRegistry::Instance().Find(conversionType);
    if (type == nullptr || !type->fromString) {
        throw std::invalid_argument(fmt::format("no text conversion to {0}", conversionType.name()));
    }
    return type->fromString(value);
}

std::any TypeUtil::GetDefaultValue(const TypeInfo* tp) {
    if (tp == nullptr) throw std::invalid_argument("tp");
    if (!tp->isValueType || !tp->makeDefault) return {};
    return tp->makeDefault();
}

Guid TypeUtil::StringToGuid(std::string_view value) {
    Guid guid{};
    unsigned int size = 0;
    // `EVP_Digest` returns 1 on success. MD5 yields 16 bytes, exactly the size of the array it
    // writes into.
    if (EVP_Digest(value.data(), value.size(), guid.data(), &size, EVP_md5(), nullptr) != 1 || size != guid.size()) {
        throw std::runtime_error("MD5 digest failed");
    }
    return guid;
}

std::string TypeUtil::GuidToString(const Guid& g) {
    // The first three groups print their bytes reversed, the rest in order: bytes 00, 01, 02 up to
    // 0f give 03020100-0504-0706-0809-0a0b0c0d0e0f.
    return fmt::format("{:02x}{:02x}{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}{:02x}{:02x}{:02x}{:02x}",
                       g[3], g[2], g[1], g[0], g[5], g[4], g[7], g[6], g[8], g[9], g[10], g[11], g[12], g[13],
                       g[14], g[15]);
}

// Depth-first climb through the direct bases. Equality is tested before the lookup, so an
// unregistered type still matches itself, and an unregistered base still matches when it is the
// one asked for; only the climb beyond it stops.
bool TypeUtil::IsType(std::type_index tp, std::type_index assignableType) {
    if (tp == assignableType) return true;
    const TypeInfo* info = TypeRegistry::Instance().Find(tp);
    if (info == nullptr) return false;
    for (std::type_index base : info->bases) {
        if (IsType(base, assignableType)) return true;
    }
    return false;
}

bool TypeUtil::IsType(std::type_index tp, std::span<const std::type_index> assignableTypes) {
    for (std::type_index type : assignableTypes) {
        if (IsType(tp, type)) return true;
    }
    return false;
}

bool TypeUtil::IsListType(const TypeInfo* tp) { return tp != nullptr && tp->elementType.has_value(); }

std::optional<std::type_index> TypeUtil::GetElementTypeOfListType(const TypeInfo* tp) {
    if (tp == nullptr) return std::nullopt;
    return tp->elementType;
}

std::vector<const TypeInfo*> TypeUtil::GetTypes(const std::function<bool(const TypeInfo&)>& predicate) {
    std::vector<const TypeInfo*> found;
    // `Modules` releases the registry lock before returning, which lets predicates call `IsType`.
    // That locks the same non-recursive mutex again through `Find`.
    for (const TypeRegistry::Module* module : TypeRegistry::Instance().Modules()) {
        for (const TypeInfo* type : module->types) {
            if (predicate(*type)) found.push_back(type);
        }
    }
    return found;
}

std::vector<const TypeInfo*> TypeUtil::GetTypesAssignableFrom(std::type_index rootType) {
    return GetTypes([rootType](const TypeInfo& type) { return IsType(type.type, rootType); });
}

std::vector<const TypeInfo*> TypeUtil::GetTypesAssignableFrom(std::string_view module, std::type_index rootType) {
    return GetTypes([&](const TypeInfo& type) {
        return type.module == module && type.type != rootType && IsType(type.type, rootType);
    });
}

const TypeInfo* TypeUtil::ParseType(std::string_view moduleName, std::string_view typeName) {
    for (const TypeRegistry::Module* module : TypeRegistry::Instance().Modules()) {
        if (module->name != moduleName) continue;
        for (const TypeInfo* type : module->types) {
            if (type->fullName == typeName) return type;
        }
        // The registry keeps one entry per module name, so no later module can match.
        return nullptr;
    }
    return nullptr;
}

const TypeInfo* TypeUtil::FindType(std::string_view typeName, bool useFullName, bool ignoreCase) {
    if (typeName.empty()) return nullptr;
    auto found = GetTypes([&](const TypeInfo& type) {
        return NamesEqual(type.fullName, typeName, ignoreCase) ||
               (!useFullName && NamesEqual(type.name, typeName, ignoreCase));
    });
    // The first hit in module order wins. A short-name match in an earlier module therefore comes
    // before a full-name match in a later one.
    return found.empty() ? nullptr : found.front();
}

const TypeInfo* TypeUtil::FindType(std::string_view typeName, const TypeInfo* baseType, bool useFullName,
                                   bool ignoreCase) {
    // Checked before the name, so a null base throws even when the name is empty.
    if (baseType == nullptr) throw std::invalid_argument("baseType");
    if (typeName.empty()) return nullptr;
    auto found = GetTypes([&](const TypeInfo& type) {
        bool named = NamesEqual(type.fullName, typeName, ignoreCase) ||
                     (!useFullName && NamesEqual(type.name, typeName, ignoreCase));
        return named && IsType(type.type, baseType->type);
    });
    return found.empty() ? nullptr : found.front();
}

}  // namespace Quor::Utils
