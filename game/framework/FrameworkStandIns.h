#pragma once
// The once-only log line every stand-in writes, so that the start order stays
// visible. Stand-ins of framework services not built yet go here; the issue
// that builds a service replaces its calls and deletes the stand-in.

#include <string>

namespace game::standin {

// Logs "[stand-in] " + what, the first time only.
void NoteOnce(const std::string& what);

// Tests only: forgets the notes written.
void ResetFrameworkStandInsForTests();

}  // namespace game::standin
