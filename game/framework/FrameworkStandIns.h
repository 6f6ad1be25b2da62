#pragma once
// Stand-ins of the framework's own services that are not built yet (the
// game's audio manager), and the once-only log line every stand-in writes so
// that the start order stays visible. The issue that builds a service replaces
// its calls and deletes the stand-in here.

#include <string>
#include <vector>

namespace game::standin {

// Logs "[stand-in] " + what, the first time only.
void NoteOnce(const std::string& what);

// --- audio ---------------------------------------------------------------------
void AudioServiceOnInit();
// Straight through the engine's audio until the game's audio manager exists:
// sounds as one-shots, music on one surviving source.
void AudioMgrPlaySound(const std::string& path);
void AudioMgrPlayMusic(const std::string& path, bool loop);
// Every sound and music path asked for, oldest first (tests).
const std::vector<std::string>& PlayedAudio();

// Tests only: forgets the notes written and the audio played.
void ResetFrameworkStandInsForTests();

}  // namespace game::standin
