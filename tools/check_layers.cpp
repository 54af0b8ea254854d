// check_layers ROOT: checks the include rules of the source tree below ROOT
// (tools/layers/LayerCheck.h) and prints each broken one as FILE:LINE: why. Exit code 0 when
// every rule holds, 1 when one does not, 2 when ROOT cannot be read.
#include <cstdio>
#include <exception>

#include "tools/layers/LayerCheck.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: check_layers SOURCE_ROOT\n");
        return 2;
    }
    try {
        const std::vector<Layers::Finding> findings = Layers::Check(Layers::ReadTree(argv[1]));
        for (const Layers::Finding& finding : findings) std::printf("%s\n", finding.text().c_str());
        if (!findings.empty()) {
            std::printf("check_layers: %zu include rules broken\n", findings.size());
            return 1;
        }
        std::printf("check_layers: the layers hold\n");
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "check_layers: %s\n", error.what());
        return 2;
    }
}
