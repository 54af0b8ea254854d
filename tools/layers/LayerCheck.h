// The include rules of the source tree, checked from the files themselves: which layer may
// include which (engine -> framework -> game, ui -> app, never back, and none the tests), where
// each backend library's headers may appear, which widely included headers must reach no
// parser, and no include cycle between folders. `check_layers ROOT` runs every check and
// prints what fails. Start with `ReadTree(root)`, then `Check(tree)`.
//
//   const Layers::Tree tree = Layers::ReadTree("/src/ringfall");
//   for (const Layers::Finding& f : Layers::Check(tree)) std::cout << f.text() << '\n';
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Layers {

/// One `#include` line of a source file.
struct Include {
    int line = 0;
    std::string target;  ///< as written, without quotes or angle brackets
    bool system = false; ///< `<...>`
};

/// Every .h and .cpp file below the layer folders, by path from the root ("game/details/Ball.h").
struct Tree {
    std::map<std::string, std::vector<Include>> files;
};

/// One broken rule, where it is and why the rule exists.
struct Finding {
    std::string file;
    int line = 0;
    std::string message;
    std::string text() const;
};

/// The folders whose files are checked; tests, tools, samples and benchmarks may include anything.
extern const std::vector<std::string> kLayerFolders;

/// Reads the include lines of every source file below the layer folders of `root`.
/// std::invalid_argument naming the folder when `root` has none of them.
Tree ReadTree(const std::filesystem::path& root);

/// An include against the direction of the layers.
std::vector<Finding> CheckDirections(const Tree& tree);
/// A library header outside the folder that wraps the library.
std::vector<Finding> CheckLibraries(const Tree& tree);
/// A parser reached, through any chain of includes, from a header most of the tree includes.
std::vector<Finding> CheckParsers(const Tree& tree);
/// Folders that include each other, directly or around a loop (an interface folder and its own
/// `details/` implementation are one folder here).
std::vector<Finding> CheckFolderCycles(const Tree& tree);
/// All of the above.
std::vector<Finding> Check(const Tree& tree);

}  // namespace Layers
