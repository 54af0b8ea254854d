/*
 * Loads files below one root by C++ type. Each type maps to a record of a name, an extension list
 * and a type-erased loader; the header's templates wrap and unwrap the void pointers around the
 * lookups done here. Both lookups find the record first, then pass the name through AssetPath
 * before a loader sees a file. The store keeps no loaded assets, so loading a name twice runs its
 * loader twice.
 */
#include "engine/assets/AssetStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/assets/AssetPath.h"
#include "engine/assets/TextAsset.h"

namespace Engine {
namespace {

std::shared_ptr<TextAsset> ReadText(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw std::runtime_error(fmt::format("cannot read {0}", file.string()));
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return std::make_shared<TextAsset>(TextAsset{text.str()});
}

}  // namespace

AssetStore::AssetStore(const std::filesystem::path& root) {
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) {
        throw std::invalid_argument(fmt::format("asset root {0} is not a directory", root.string()));
    }
    // CheckInside matches the components of this root against a canonical file path, so a relative
    // root, or one reached through a link, has to be resolved before the first load.
    root_ = std::filesystem::canonical(root);
    RegisterLoader<TextAsset>("TextAsset", TextAsset::Extensions(), &ReadText);
}

std::filesystem::path AssetStore::DefaultRoot() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        // For /opt/game/bin/app this tries /opt/game/bin/assets, then /opt/game/assets.
        for (const auto& dir : {exe.parent_path(), exe.parent_path().parent_path()}) {
            if (std::filesystem::is_directory(dir / "assets", error)) {
                return dir / "assets";
            }
        }
    }
    return std::filesystem::current_path(error) / "assets";
}

void AssetStore::RegisterKind(std::type_index type, Kind kind) { kinds_.insert_or_assign(type, std::move(kind)); }

// The reference points into the map: registering other kinds leaves it valid, but registering this
// kind again overwrites the record behind it.
const AssetStore::Kind& AssetStore::FindKind(std::type_index type) const {
    auto found = kinds_.find(type);
    if (found == kinds_.end()) {
        throw std::logic_error(fmt::format("no asset loader registered for {0}", type.name()));
    }
    return found->second;
}

const std::string& AssetStore::KindName(std::type_index kind) const { return FindKind(kind).name; }

std::shared_ptr<void> AssetStore::LoadAsset(std::type_index type, std::string_view name) const {
    const Kind& kind = FindKind(type);
    // Resolve repeats this test, but a kind with no extensions never enters the loop, and a bad
    // name has to be refused there too.
    AssetPath::Check(name);
    // The first extension with a regular file wins: with hit.wav and hit.ogg both present, a kind
    // listing ".wav" first loads hit.wav.
    for (const std::string& extension : kind.extensions) {
        std::filesystem::path file = AssetPath::Resolve(root_, name, extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) {
            return kind.load(file);
        }
    }
    return nullptr;
}

std::optional<std::vector<std::shared_ptr<void>>> AssetStore::LoadAllAssets(std::type_index type,
                                                                            std::string_view folder) const {
    const Kind& kind = FindKind(type);
    std::filesystem::path dir = AssetPath::Resolve(root_, folder);
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) {
        return std::nullopt;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, error)) {
        const std::string extension = entry.path().extension().string();
        bool ofKind = std::find(kind.extensions.begin(), kind.extensions.end(), extension) != kind.extensions.end();
        if (ofKind && entry.is_regular_file(error)) {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order; sorting gives callers the same sequence on each
    // run.
    std::sort(files.begin(), files.end());
    std::vector<std::shared_ptr<void>> assets;
    assets.reserve(files.size());
    for (const auto& file : files) {
        // Resolve checked only the folder, and an entry below it may be a link that leads
        // elsewhere, so each file is checked before its loader runs. One refusal or loader error
        // ends the whole call.
        AssetPath::CheckInside(root_, file, file.lexically_relative(root_).string());
        assets.push_back(kind.load(file));
    }
    return assets;
}

}  // namespace Engine
