/*
 * Moves record text between the serializer's templates and the local save store, and handles
 * records that fail to read or write.
 */
#include "game/data/SaveDataSerializer.h"

#include "engine/core/Log.h"
#include "game/framework/LocalSaveStore.h"

namespace game {

std::string SaveDataSerializer::LoadText(const std::string& key) {
    // A missing key gives empty text, which Load turns into a fresh record without logging an
    // error.
    return LocalSaveStore::Instance().Get(key, std::string());
}

void SaveDataSerializer::StoreText(const std::string& key, const std::string& text) {
    LocalSaveStore::Instance().Set(key, text);
}

void SaveDataSerializer::OnUnreadable(const std::string& key, const std::string& text, const std::string& message) {
    engine::Log::Error("反序列化错误: " + message);
    // The fresh record will overwrite the text at the next save; keep a copy to recover from.
    const std::string backup = key + CORRUPT_SUFFIX;
    LocalSaveStore::Instance().Set(backup, text);
    engine::Log::Warning("SaveDataSerializer: unreadable record " + key + " kept as " + backup +
                         "; starting from a fresh record");
}

// Save calls this before StoreText, so the text stored earlier under the key stays as it was.
void SaveDataSerializer::OnUnwritable(const std::string& key, const std::string& message) {
    engine::Log::Error("SaveDataSerializer: record " + key + " not saved: " + message);
}

}  // namespace game
