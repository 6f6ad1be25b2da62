// packagetool: packs a folder of assets into a signed package version, makes key pairs, checks packages.
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tools/packagetool/PackageTool.h"

int main(int argc, char** argv) {
    engine::Log::SetConsole(false);
    return tools::RunPackageTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
