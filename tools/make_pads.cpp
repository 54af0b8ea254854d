// Writes the game's pad templates and pad fragment templates as JSON:
//   make_pads assets
// gives assets/Prefabs/Game/helixpads/<pad>.json and assets/Prefabs/HelixPieces/<piece>[_crash].json.
// A pad is written as a list of arcs from 0 degrees round the ring: safe ("S30"), deadly
// ("D30") and the gap ("G60"), each a piece with its mesh and collider hull; deadly pieces
// stand proud, dark, with light studs on top, so they read as deadly without their colour.
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>
#include <string>
#include <vector>

#include "engine/physics/RingSegmentHull.h"

namespace {

using Json = nlohmann::ordered_json;

// [SECTION] Geometry, world units and degrees
constexpr float kInner = 1.2f;
constexpr float kOuter = 4.0f;
constexpr float kSafeThickness = 0.5f;
constexpr float kDeadlyThickness = 0.62f;
constexpr float kGapThickness = 0.7f;  // the pass volume is a little taller than the pieces
constexpr int kPadLayer = 8;
// A pad's mesh is cut into 10-degree facets, the steps of its collider hulls, so the ball lands
// on the faces it sees; a fragment is one facet: too small and quick for a finer curve to show.
constexpr float kPadFacet = 10.0f;

Json Vec(float x, float y, float z) { return Json::array({x, y, z}); }

Json Points(float thickness, float span) {
    const int steps = std::max(2, static_cast<int>(std::ceil(span / kPadFacet)));
    Json points = Json::array();
    for (const auto& p : Engine::RingSegmentHull(kInner, kOuter, thickness, 0.0f, span, steps)) {
        points.push_back(Vec(std::round(p.x * 1e4f) / 1e4f, std::round(p.y * 1e4f) / 1e4f, std::round(p.z * 1e4f) / 1e4f));
    }
    return points;
}

Json Ring(float inner, float outer, float start, float span, float thickness, float facet = kPadFacet) {
    return {{"shape", "RingSegment"}, {"innerRadius", inner}, {"outerRadius", outer}, {"startAngle", start},
            {"spanAngle", span},      {"thickness", thickness}, {"facetAngle", facet}};
}

Json Renderer(Json mesh, Json material) {
    return {{"type", "MeshRenderer"}, {"fields", {{"mesh", std::move(mesh)}, {"material", std::move(material)}}}};
}

const Json kPlaceholder = {{"color", {0.8, 0.8, 0.8, 1}}};  // replaced by the level's theme
const Json kDeadly = {{"name", "deadly"}, {"color", {0.11, 0.1, 0.13, 1}}};
const Json kStud = {{"name", "stud"}, {"color", {0.96, 0.93, 0.86, 1}}, {"shading", "Unlit"}};

struct Arc {
    char kind;  // 'S' safe, 'D' deadly, 'G' gap
    float span;
};

std::vector<Arc> ParseArcs(const std::string& text) {
    std::vector<Arc> arcs;
    std::size_t at = 0;
    float total = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        std::size_t end = text.find(' ', at);
        const std::string word = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        arcs.push_back({word[0], std::stof(word.substr(1))});
        total += arcs.back().span;
        at = end == std::string::npos ? text.size() : end;
    }
    if (std::abs(total - 360.0f) > 0.01f) {
        throw std::invalid_argument(fmt::format("arcs '{0}' make {1} degrees, not 360", text, total));
    }
    return arcs;
}

std::string PieceName(const Arc& arc) {
    const char* kind = arc.kind == 'S' ? "Safe" : arc.kind == 'D' ? "Deadly" : "Gap";
    return fmt::format("{0}{1}", kind, static_cast<int>(arc.span));
}

Json Piece(const Arc& arc, float start) {
    Json piece = {{"name", PieceName(arc)}, {"layer", kPadLayer}, {"rotation", Vec(0, start, 0)}};
    Json components = Json::array();
    Json children = Json::array();
    if (arc.kind == 'G') {
        piece["tag"] = "PassZone";
        components.push_back({{"type", "ConvexCollider"},
                              {"fields", {{"isTrigger", true}, {"points", Points(kGapThickness, arc.span)}}}});
        // A faint floor shows where the gap is; the theme's pass material colours it.
        children.push_back({{"name", "Marker"},
                            {"position", Vec(0, -0.22f, 0)},
                            {"components", {Renderer(Ring(kInner + 0.1f, kOuter - 0.1f, 0, arc.span, 0.04f), kPlaceholder)}}});
    } else if (arc.kind == 'S') {
        piece["tag"] = "SafePiece";
        components.push_back(Renderer(Ring(kInner, kOuter, 0, arc.span, kSafeThickness), kPlaceholder));
        components.push_back({{"type", "ConvexCollider"}, {"fields", {{"points", Points(kSafeThickness, arc.span)}}}});
    } else {
        piece["tag"] = "DeathPiece";
        components.push_back(Renderer(Ring(kInner - 0.05f, kOuter + 0.12f, 0, arc.span, kDeadlyThickness), kDeadly));
        components.push_back({{"type", "ConvexCollider"}, {"fields", {{"points", Points(kDeadlyThickness, arc.span)}}}});
        // Light studs along the middle of the arc, one per 15 degrees.
        const int studs = std::max(1, static_cast<int>(arc.span / 15.0f));
        for (int i = 0; i < studs; ++i) {
            const float angle = arc.span * (static_cast<float>(i) + 0.5f) / static_cast<float>(studs);
            const float radians = angle * 3.14159265f / 180.0f;
            for (const float radius : {2.0f, 3.2f}) {
                children.push_back({{"name", "Stud"},
                                    {"tag", "DeathPiece"},
                                    {"position", Vec(std::cos(radians) * radius, kDeadlyThickness / 2, -std::sin(radians) * radius)},
                                    {"rotation", Vec(0, angle + 45.0f, 0)},
                                    {"components", {Renderer({{"shape", "Box"}, {"size", {0.3, 0.16, 0.3}}}, kStud)}}});
            }
        }
    }
    piece["components"] = components;
    if (!children.empty()) piece["children"] = children;
    return piece;
}

struct PadSpec {
    const char* name;
    const char* arcs;
    // A PadRotator: 0 for none; pingpong swings by `degree` every `seconds`, a spin turns
    // `degree` per second.
    float degree = 0;
    bool pingpong = true;
    float seconds = 1;
};

Json Pad(const PadSpec& spec) {
    Json components = Json::array({{{"type", "RigidBody"}, {"fields", {{"isKinematic", true}, {"useGravity", false}}}},
                                   {{"type", "HelixPad"}}});
    if (spec.degree != 0) {
        components.push_back(
            {{"type", "PadRotator"},
             {"fields", {{"pingpong", spec.pingpong}, {"degree", spec.degree}, {"time", spec.seconds}}}});
    }
    Json children = Json::array();
    float start = 0;
    for (const Arc& arc : ParseArcs(spec.arcs)) {
        children.push_back(Piece(arc, start));
        start += arc.span;
    }
    return {{"name", spec.name}, {"layer", kPadLayer}, {"components", components}, {"children", children}};
}

// [SECTION] Fragments: each piece breaks into slices that fly outward (their backward axis
// points away from the tower) and fall. They touch nothing, so they fly as Ballistic bodies,
// outside the physics world.
Json Fragments(const std::string& name, float span, float thickness, int slices, const Json& material) {
    Json children = Json::array();
    const float slice = span / static_cast<float>(slices);
    const float middleRadius = (kInner + kOuter) / 2.0f;
    for (int i = 0; i < slices; ++i) {
        const float middle = slice * (static_cast<float>(i) + 0.5f);
        // Turned so that -z points out along `middle`; the mesh is laid in that turned frame.
        const float turn = middle - 90.0f;
        for (const auto& [inner, outer] : {std::pair{kInner, middleRadius}, std::pair{middleRadius, kOuter}}) {
            children.push_back(
                {{"name", fmt::format("Shard{0}", children.size())},
                 {"rotation", Vec(0, turn, 0)},
                 {"components",
                  {{{"type", "Ballistic"}, {"fields", {{"mass", 1.0}}}},
                   Renderer(Ring(inner + 0.05f, outer - 0.05f, middle - slice / 2 - turn, slice * 0.9f, thickness, slice * 0.9f),
                            material)}}});
        }
    }
    return {{"name", name}, {"children", children}};
}

void Write(const std::filesystem::path& file, const Json& json) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file);
    out << json.dump(1) << "\n";
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pads ASSET_ROOT\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    // Ordered roughly from kind to cruel; the records decide where each appears. Safe arcs are
    // 45 degrees where they can be: fewer pieces make a pad quicker to build and to break.
    const std::vector<PadSpec> pads = {
        {"first", "S45 S45 S45 S45 S45 S45 G90"},
        {"open90", "G90 S45 S45 S45 S45 S45 S45"},
        {"open75", "G75 S30 S30 S45 S45 S45 S45 S45"},
        {"open60", "G60 S30 S45 S45 S45 S45 S45 S45"},
        {"lone90", "G90 S45 S45 D45 S45 S45 S45"},
        {"lone60", "G60 S30 S45 S45 D45 S45 S45 S45"},
        {"guard60", "G60 D30 S45 S45 S45 S45 S45 S45"},
        {"pair60", "G60 S30 S45 D45 S45 S45 D45 S45"},
        {"twin60", "G60 S45 S45 D30 G60 S45 S45 D30"},
        {"trio60", "G60 S30 D30 S45 S45 D30 S45 D30 S45"},
        {"wall60", "G60 S45 S45 D45 D45 S45 S30 S45"},
        {"narrow45", "G45 S45 S45 D45 S45 S45 D45 S45"},
        {"half60", "G60 D45 D45 S30 S45 S45 S45 S45"},
        {"gauntlet45", "G45 D30 S45 D30 S45 D30 S45 S45 D45"},
        {"spin60", "G60 S30 S45 S45 D45 S45 S45 S45", 25, false},
        {"swing90", "G90 S45 D45 S45 S45 S45 S45", 60, true, 1.5f},
        {"spin45", "G45 S45 S45 D45 S45 S45 D45 S45", -30, false},
        {"swing60", "G60 S30 D45 S45 S45 D45 S45 S45", -45, true, 1.2f},
        {"vortex45", "G45 D30 S45 D30 S45 S45 D30 S45 D45", 40, false},
    };
    for (const PadSpec& pad : pads) {
        Write(root / "Prefabs/Game/helixpads" / (std::string(pad.name) + ".json"), Pad(pad));
    }
    const std::filesystem::path pieces = root / "Prefabs/HelixPieces";
    for (const float span : {30.0f, 45.0f}) {
        const int whole = static_cast<int>(span);
        const int slices = whole / 15;
        Write(pieces / fmt::format("Safe{0}.json", whole), Fragments(fmt::format("Safe{0}", whole), span, kSafeThickness, slices, kPlaceholder));
        Write(pieces / fmt::format("Safe{0}_crash.json", whole),
              Fragments(fmt::format("Safe{0}_crash", whole), span, kSafeThickness * 0.6f, slices * 2, kPlaceholder));
        Write(pieces / fmt::format("Deadly{0}.json", whole),
              Fragments(fmt::format("Deadly{0}", whole), span, kDeadlyThickness, slices, kDeadly));
        Write(pieces / fmt::format("Deadly{0}_crash.json", whole),
              Fragments(fmt::format("Deadly{0}_crash", whole), span, kDeadlyThickness * 0.6f, slices * 2, kDeadly));
    }
    std::printf("wrote %zu pad templates and 8 fragment templates under %s\n", pads.size(), root.string().c_str());
    return 0;
}
