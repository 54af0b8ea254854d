// Writes the soft particle dot to a PNG: `soft_dot assets/Textures/SoftDot.png`.
#include <cstdio>
#include <exception>

#include "engine/render/SoftDot.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soft_dot OUT.png\n");
        return 2;
    }
    try {
        Engine::SoftDotImage(64).SavePng(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "soft_dot: %s\n", error.what());
        return 1;
    }
    return 0;
}
