#pragma once
// The engine's stored settings: typed key-value pairs kept in SQLite in the
// player's data folder. Values are held in memory; Save writes what changed
// in one transaction. A corrupt store file is set aside and a fresh one starts.

#include <string>
#include <vector>

namespace engine {

class Settings {
public:
    // Opens (or creates) the store file. Without a call, the first use opens
    // Application::persistentDataPath() + "/settings.sqlite".
    static bool Open(const std::string& file);
    static void Close();  // saves first
    static std::string FilePath();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, std::string value);
    static bool HasKey(const std::string& key);
    // Every stored key that starts with the prefix, in no particular order.
    static std::vector<std::string> KeysWithPrefix(const std::string& prefix);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Deletes every key and writes that at once; after it nothing is stored or
    // written until the store is opened again (a wipe right before quitting).
    static void DeleteAllAndSeal();
    static bool IsSealed();
    // Writes every change since the last save in one transaction. False on a write failure (logged).
    static bool Save();
    static bool HasUnsavedChanges();

    // Test support.
    // Drops the store and every unsaved change without writing, as a process death would.
    static void DiscardForTests();
    // Statements the last Save ran against the file: one per written or deleted key,
    // one for a delete-all. Zero when there was nothing to write.
    static int LastSaveWriteCount();
    // Checkpoints of the write-ahead log finished by the store's own thread since it
    // was opened, once it has none due or under way.
    static int CheckpointsForTests();
};

}  // namespace engine
