// ringfall: the game's entry point. Parses the command line and starts the game.
#include <CLI/CLI.hpp>

#include <iostream>

#include "app/Version.h"

int main(int argc, char** argv) {
    CLI::App cli{"Ringfall: turn the tower, drop the ball through the gaps."};
    cli.set_version_flag("--version", std::string("ringfall ") + Main::App::kVersion);
    CLI11_PARSE(cli, argc, argv);
    std::cout << "ringfall " << Main::App::kVersion << ": the game is not playable yet.\n";
    return 0;
}
