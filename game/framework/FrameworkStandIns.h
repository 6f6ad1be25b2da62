#pragma once
// The once-only log line every stand-in writes so that the start order stays
// visible. The issue that builds a service replaces its stand-in's calls.

#include <string>

namespace game::standin {

// Logs "[stand-in] " + what, the first time only.
void NoteOnce(const std::string& what);

// Tests only: forgets the notes written.
void ResetFrameworkStandInsForTests();

}  // namespace game::standin
