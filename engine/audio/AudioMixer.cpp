/*
 * Builds a mixer from JSON and serves lookups on it. FromJson adds the groups in list order and
 * then exposes the parameters, which name their groups, so the groups have to come first. AddGroup
 * and ExposeParameter enforce unique names for JSON and direct callers alike; FromJson turns their
 * std::invalid_argument into a std::runtime_error that tells which entry was at fault. A parameter
 * stores no value: SetFloat and GetFloat go straight to the volume of the group it points to.
 */
#include "engine/audio/AudioMixer.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

// Mixer asset format (JSON). Groups are listed parents first; "volume" is in decibels (default 0).
// Each parameter exposes the volume of one group.
//
//   { "groups": [ { "name": "Master" },
//                 { "name": "Music", "parent": "Master", "volume": 0 },
//                 { "name": "Sfx", "parent": "Master" } ],
//     "parameters": [ { "name": "MusicVol", "group": "Music" },
//                     { "name": "SfxVol", "group": "Sfx" } ] }

namespace Engine {
namespace {

using Json = nlohmann::json;

// Searches in the order the groups were added, for an exact, case-sensitive name; null when there
// is none. FromJson uses it to resolve references and AddGroup to refuse duplicates.
std::shared_ptr<AudioMixerGroup> FindGroup(
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups, std::string_view name) {
    for (const auto& group : groups) {
        if (group->name() == name) {
            return group;
        }
    }
    return nullptr;
}

// Reads `key` of an entry as the type asked, or the fallback when the entry has no such key.
template <class T>
T Read(const Json& entry, const char* key, const std::string& where, const T* fallback = nullptr) {
    auto found = entry.find(key);
    if (found == entry.end()) {
        if (fallback != nullptr) {
            return *fallback;
        }
        throw std::runtime_error(fmt::format("{0}: missing \"{1}\"", where, key));
    }
    // The fallback covers only an absent key. One that is present must convert, so "volume": null
    // throws instead of becoming 0.
    try {
        return found->get<T>();
    } catch (const Json::exception&) {
        throw std::runtime_error(
            fmt::format("{0}: \"{1}\" has the wrong kind of value {2}", where, key, found->dump()));
    }
}

const Json& ReadList(const Json& document, const char* key, std::string_view origin) {
    // Static because a reference is returned and must outlive the call. A document without the key
    // is read as having an empty list, so both "groups" and "parameters" may be left out.
    static const Json empty = Json::array();
    auto found = document.find(key);
    if (found == document.end()) {
        return empty;
    }
    if (!found->is_array()) {
        throw std::runtime_error(fmt::format("{0}: \"{1}\" must be a list", origin, key));
    }
    return *found;
}

// Calls each(entry, where) for the entries of the list under `key`, in order; `where` reads
// "<origin>: <key>[<index>]". Throws when an entry is not an object.
template <class Each>
void ForEachObject(const Json& document, const char* key, std::string_view origin, Each each) {
    const Json& list = ReadList(document, key, origin);
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string where = fmt::format("{0}: {1}[{2}]", origin, key, i);
        const Json& entry = list[i];
        // Without this test, an entry such as 5 would be reported as missing "name", because find
        // on a value that is not an object finds nothing.
        if (!entry.is_object()) {
            throw std::runtime_error(fmt::format("{0}: must be an object", where));
        }
        each(entry, where);
    }
}

}  // namespace

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {}

std::shared_ptr<AudioMixer> AudioMixer::FromJson(std::string_view text, std::string name,
                                                 std::string_view origin) {
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::exception& error) {  // a number too large for any type is out_of_range
        throw std::runtime_error(fmt::format("{0}: not valid JSON ({1})", origin, error.what()));
    }
    // The same lookup rule applies to the whole document: without this test, [1, 2] would load as
    // a mixer with no groups.
    if (!document.is_object()) {
        throw std::runtime_error(fmt::format("{0}: a mixer must be a JSON object", origin));
    }
    // Filled in place while the entries are read; a throw further down discards it, so the caller
    // gets a complete mixer or none.
    auto mixer = std::make_shared<AudioMixer>(std::move(name));
    ForEachObject(document, "groups", origin, [&](const Json& entry, const std::string& where) {
        auto groupName = Read<std::string>(entry, "name", where);
        const std::string noParent;
        auto parentName = Read<std::string>(entry, "parent", where, &noParent);
        const float zeroDb = 0;
        auto volume = Read<float>(entry, "volume", where, &zeroDb);
        std::shared_ptr<AudioMixerGroup> parent;
        // An absent and an empty "parent" both make a top group. Only groups already added are
        // searched, so in the format example "Music" finds "Master", while a group naming itself
        // or a later one is refused. This also keeps the tree free of cycles.
        if (!parentName.empty()) {
            parent = FindGroup(mixer->groups_, parentName);
            if (!parent) {
                throw std::runtime_error(fmt::format(
                    "{0}: parent \"{1}\" is not a group listed before it", where, parentName));
            }
        }
        try {
            mixer->AddGroup(std::move(groupName), std::move(parent), volume);
        } catch (const std::invalid_argument& error) {
            // groupName may have been moved from by now, so the message is built from the entry's
            // place and the text of the caught exception.
            throw std::runtime_error(fmt::format("{0}: {1}", where, error.what()));
        }
    });
    ForEachObject(document, "parameters", origin, [&](const Json& entry, const std::string& where) {
        auto parameterName = Read<std::string>(entry, "name", where);
        auto groupName = Read<std::string>(entry, "group", where);
        // All groups are in place at this point, so a parameter may name any of them, whatever its
        // position in the list.
        auto group = FindGroup(mixer->groups_, groupName);
        if (!group) {
            throw std::runtime_error(fmt::format("{0}: no group \"{1}\"", where, groupName));
        }
        try {
            mixer->ExposeParameter(std::move(parameterName), std::move(group));
        } catch (const std::invalid_argument& error) {
            throw std::runtime_error(fmt::format("{0}: {1}", where, error.what()));
        }
    });
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(fmt::format("{0}: cannot open mixer file", path.string()));
    }
    std::stringstream text;
    // An empty file gives empty text here, which FromJson then refuses as invalid JSON.
    text << in.rdbuf();
    return FromJson(text.str(), path.stem().string(), path.string());
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name,
                                                      std::shared_ptr<AudioMixerGroup> parent,
                                                      float volumeDb) {
    if (name.empty()) {
        throw std::invalid_argument("a mixer group needs a name");
    }
    // Names are unique in the whole mixer, not just under one parent, because parents and
    // parameters refer to a group by its bare name. A second "Sfx" is refused even under another
    // parent. The test has to come before name is moved into the new group.
    if (FindGroup(groups_, name)) {
        throw std::invalid_argument(fmt::format("group \"{0}\" is already in the mixer", name));
    }
    auto group = std::make_shared<AudioMixerGroup>(std::move(name), std::move(parent), volumeDb);
    groups_.push_back(group);
    return group;
}

void AudioMixer::ExposeParameter(std::string name, std::shared_ptr<AudioMixerGroup> group) {
    if (!group) {
        throw std::invalid_argument("group");
    }
    if (parameters_.contains(name)) {
        throw std::invalid_argument(fmt::format("parameter \"{0}\" is already exposed", name));
    }
    // The parameter name must be new, but the group need not be: two parameters may expose one
    // group, and then both read and change the same volume.
    parameters_.emplace(std::move(name), std::move(group));
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(
    std::string_view subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> found;
    for (const auto& group : groups_) {
        // A plain substring test, not a match on whole segments: "Sfx" finds "Master/Sfx", but
        // "Mas" finds it as well. An empty subPath matches every group, and no match gives an
        // empty list rather than an error.
        if (group->path().find(subPath) != std::string::npos) {
            found.push_back(group);
        }
    }
    return found;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    // The map's std::less<> comparator lets find take the string_view directly, without building a
    // std::string for each call.
    auto found = parameters_.find(name);
    if (found == parameters_.end()) {
        return false;
    }
    // The value is passed on without a range check. The group is shared, so whoever holds it from
    // AddGroup or FindMatchingGroups sees the new volume too.
    found->second->volumeDb_set(value);
    return true;
}

// When there is no such parameter, value keeps what the caller put in it, so a default set
// beforehand survives.
bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    auto found = parameters_.find(name);
    if (found == parameters_.end()) {
        return false;
    }
    value = found->second->volumeDb();
    return true;
}

}  // namespace Engine
