#pragma once
// The package tool's commands, apart from main so that tests can run them.

#include <ostream>
#include <string>
#include <vector>

namespace tools {

// Exit code: 0 done, 1 failed, 2 bad usage.
int RunPackageTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools
