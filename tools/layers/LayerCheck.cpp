#include "tools/layers/LayerCheck.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <stdexcept>
#include <string_view>

namespace Layers {

namespace fs = std::filesystem;

const std::vector<std::string> kLayerFolders{"engine", "framework", "game", "ui", "app"};

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// A quoted include names a file from the root; the layers are its first folders.
struct DirectionRule {
    std::string_view from;
    std::string_view to;
    std::string_view why;
};

const DirectionRule kDirections[] = {
    {"engine/", "framework/", "the engine knows nothing of the framework"},
    {"engine/", "game/", "the engine knows nothing of the game"},
    {"engine/", "ui/", "the engine knows nothing of the game's screens"},
    {"engine/", "app/", "the engine knows nothing of the application"},
    {"framework/", "game/", "the framework knows nothing of the game"},
    {"framework/", "ui/", "the framework knows nothing of the game's screens"},
    {"framework/", "app/", "the framework knows nothing of the application"},
    {"game/", "app/details/", "gameplay sees the application only through app/'s interfaces"},
    {"game/", "ui/details/", "gameplay sees the screens only through ui/'s interfaces"},
    {"ui/", "game/details/", "the screens see gameplay only through game/'s interfaces"},
    {"ui/", "app/details/", "the screens see the application only through app/'s interfaces"},
    // Test seams (tests/support/game/PlayDataSeam.h) reach past the rules; the game never may.
    {"", "tests/", "the shipped code includes nothing of the tests"},
};

// A library's headers belong to the engine folder that wraps it, and nothing above the engine
// reaches them, not even through an engine header.
struct LibraryRule {
    std::vector<std::string_view> headers;  // prefixes of the names between angle brackets
    std::string_view library;
    std::vector<std::string_view> allowedIn;
};

const LibraryRule kLibraries[] = {
    {{"SDL.h", "SDL_", "SDL2/"}, "SDL", {"engine/backends/"}},
    {{"sndfile"}, "libsndfile", {"engine/backends/"}},
    {{"btBullet", "Bullet", "LinearMath/", "bullet/"}, "Bullet", {"engine/"}},
    {{"box2d/"}, "Box2D", {"engine/"}},
    {{"epoxy/", "GL/", "EGL/"}, "OpenGL", {"engine/"}},
    {{"AL/"}, "OpenAL", {"engine/"}},
    {{"imgui"}, "ImGui", {"engine/debuggui/", "engine/backends/"}},
};

// Headers nearly every source file includes: a parser behind one of them is parsed everywhere.
const std::string_view kWidelyIncluded[] = {
    "engine/core/GameObject.h",    "engine/core/Scene.h",   "engine/core/Component.h",
    "engine/core/Template.h",      "engine/di/Container.h", "engine/ui/ScreenBuilder.h",
    "framework/info/IInfoService.h", "framework/resource/IResourceService.h",
};
// The forward declarations (<nlohmann/json_fwd.hpp>) cost nothing and may stay.
const std::string_view kParsers[] = {"nlohmann/json.hpp", "pugixml.hpp"};

const LibraryRule* LibraryOf(const std::string& header) {
    for (const LibraryRule& rule : kLibraries) {
        for (std::string_view prefix : rule.headers) {
            if (StartsWith(header, prefix)) return &rule;
        }
    }
    return nullptr;
}

bool AboveTheEngine(const std::string& file) { return !StartsWith(file, "engine/"); }

// The shortest chain of quoted includes from `start` to a system header `wanted` accepts:
// "a.h -> b.h:12 (<x.h>)", or "" when none is reached.
std::string Reach(const Tree& tree, const std::string& start, const std::function<bool(const std::string&)>& wanted) {
    std::map<std::string, std::string> cameFrom{{start, ""}};
    std::vector<std::string> queue{start};
    for (std::size_t at = 0; at < queue.size(); ++at) {
        const std::string file = queue[at];
        for (const Include& include : tree.files.at(file)) {
            if (include.system) {
                if (!wanted(include.target)) continue;
                std::string chain = file + ":" + std::to_string(include.line);
                for (std::string step = cameFrom[file]; !step.empty(); step = cameFrom[step]) chain = step + " -> " + chain;
                return "<" + include.target + "> (" + chain + ")";
            }
            if (tree.files.contains(include.target) && !cameFrom.contains(include.target)) {
                cameFrom[include.target] = file;
                queue.push_back(include.target);
            }
        }
    }
    return "";
}

// The folder a file counts in for cycles: the engine is one folder (its parts see each other),
// and everything below a details/ folder counts in that details/ folder.
std::string FolderOf(const std::string& path) {
    if (StartsWith(path, "engine/")) return "engine";
    const std::size_t details = path.find("/details/");
    if (details != std::string::npos) return path.substr(0, details + 8);
    return fs::path(path).parent_path().string();
}

// An interface folder and its own implementation include each other by design.
bool OwnImplementation(const std::string& a, const std::string& b) {
    return a + "/details" == b || b + "/details" == a;
}

std::vector<Include> ReadIncludes(const fs::path& file) {
    static const std::regex kLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::ifstream in(file);
    std::vector<Include> found;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::smatch match;
        if (std::regex_search(text, match, kLine)) {
            found.push_back({line, match[2].str(), match[1].str() == "<"});
        }
    }
    return found;
}

}  // namespace

std::string Finding::text() const { return file + ":" + std::to_string(line) + ": " + message; }

Tree ReadTree(const fs::path& root) {
    Tree tree;
    bool any = false;
    for (const std::string& folder : kLayerFolders) {
        if (!fs::is_directory(root / folder)) continue;
        any = true;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            tree.files[fs::relative(entry.path(), root).generic_string()] = ReadIncludes(entry.path());
        }
    }
    if (!any) {
        throw std::invalid_argument(root.string() + ": no engine/, framework/, game/, ui/ or app/ folder to check");
    }
    return tree;
}

std::vector<Finding> CheckDirections(const Tree& tree) {
    std::vector<Finding> findings;
    for (const auto& [file, includes] : tree.files) {
        for (const Include& include : includes) {
            if (include.system) continue;
            for (const DirectionRule& rule : kDirections) {
                if (StartsWith(file, rule.from) && StartsWith(include.target, rule.to)) {
                    findings.push_back({file, include.line, "includes " + include.target + ": " + std::string(rule.why)});
                }
            }
        }
    }
    return findings;
}

std::vector<Finding> CheckLibraries(const Tree& tree) {
    std::vector<Finding> findings;
    std::map<std::string, std::string> engineHeadersUsedAbove;  // header -> one file including it
    for (const auto& [file, includes] : tree.files) {
        for (const Include& include : includes) {
            if (!include.system) {
                if (AboveTheEngine(file) && !AboveTheEngine(include.target) && tree.files.contains(include.target)) {
                    engineHeadersUsedAbove.try_emplace(include.target, file + ":" + std::to_string(include.line));
                }
                continue;
            }
            const LibraryRule* rule = LibraryOf(include.target);
            if (rule == nullptr) continue;
            const bool allowed = std::any_of(rule->allowedIn.begin(), rule->allowedIn.end(),
                                             [&](std::string_view place) { return StartsWith(file, place); });
            if (!allowed) {
                std::string places;
                for (std::string_view place : rule->allowedIn) places += (places.empty() ? "" : " or ") + std::string(place);
                findings.push_back({file, include.line,
                                    "includes <" + include.target + ">: " + std::string(rule->library) + " belongs in " + places});
            }
        }
    }
    for (const auto& [header, includer] : engineHeadersUsedAbove) {
        const std::string chain = Reach(tree, header, [](const std::string& target) { return LibraryOf(target) != nullptr; });
        if (!chain.empty()) {
            findings.push_back({header, 0, "reaches " + chain + " and is included above the engine (" + includer +
                                               "); keep the library behind the engine's own types"});
        }
    }
    return findings;
}

std::vector<Finding> CheckParsers(const Tree& tree) {
    std::vector<Finding> findings;
    for (std::string_view start : kWidelyIncluded) {
        if (!tree.files.contains(std::string(start))) continue;
        const std::string chain = Reach(tree, std::string(start), [](const std::string& target) {
            return std::any_of(std::begin(kParsers), std::end(kParsers), [&](std::string_view p) { return StartsWith(target, p); });
        });
        if (!chain.empty()) {
            findings.push_back({std::string(start), 0, "reaches the parser " + chain + "; keep it in .cpp files"});
        }
    }
    return findings;
}

std::vector<Finding> CheckFolderCycles(const Tree& tree) {
    // folder -> folder it includes -> the first include line that makes the edge
    std::map<std::string, std::map<std::string, std::string>> edges;
    for (const auto& [file, includes] : tree.files) {
        const std::string from = FolderOf(file);
        for (const Include& include : includes) {
            if (include.system || !tree.files.contains(include.target)) continue;
            const std::string to = FolderOf(include.target);
            if (to == from || OwnImplementation(from, to)) continue;
            edges[from].try_emplace(to, file + ":" + std::to_string(include.line) + " includes " + include.target);
        }
    }
    // Strongly connected components (Tarjan); each with more than one folder is a cycle.
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> cycles;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        index[folder] = low[folder] = next++;
        stack.push_back(folder);
        onStack.insert(folder);
        for (const auto& [to, why] : edges[folder]) {
            if (!index.contains(to)) {
                visit(to);
                low[folder] = std::min(low[folder], low[to]);
            } else if (onStack.contains(to)) {
                low[folder] = std::min(low[folder], index[to]);
            }
        }
        if (low[folder] != index[folder]) return;
        std::vector<std::string> component;
        std::string member;
        do {
            member = stack.back();
            stack.pop_back();
            onStack.erase(member);
            component.push_back(member);
        } while (member != folder);
        if (component.size() > 1) cycles.push_back(component);
    };
    std::vector<std::string> folders;
    for (const auto& [folder, targets] : edges) folders.push_back(folder);
    for (const std::string& folder : folders) {
        if (!index.contains(folder)) visit(folder);
    }

    std::vector<Finding> findings;
    for (std::vector<std::string>& cycle : cycles) {
        std::sort(cycle.begin(), cycle.end());
        const std::set<std::string> members(cycle.begin(), cycle.end());
        std::string message = "folders include each other:";
        for (const std::string& folder : cycle) {
            for (const auto& [to, why] : edges[folder]) {
                if (members.contains(to)) message += "\n    " + folder + " -> " + to + " (" + why + ")";
            }
        }
        findings.push_back({cycle.front(), 0, message});
    }
    return findings;
}

std::vector<Finding> Check(const Tree& tree) {
    std::vector<Finding> all;
    for (auto check : {&CheckDirections, &CheckLibraries, &CheckParsers, &CheckFolderCycles}) {
        std::vector<Finding> found = check(tree);
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

}  // namespace Layers
