/*
 * Switches the level in play through the hooks in `services`, then answers star and progress
 * questions from whatever level is held; with none held the answers are 0 and false.
 */
#include "game/board/LevelManager.h"

#include "engine/core/Log.h"

namespace game {

bool LevelManager::SetLevel(int32_t number) {
    currentLevel = number;
    const bool mainLine = services.gameMode && services.gameMode() == GameMode::MainLine;
    const int32_t maxLevel = services.maxLevel ? services.maxLevel() : 0;
    // With maxLevel 100, main-line level 130 plays the file currentUseLevel, while level 100, or
    // 130 in another mode, uses its own number.
    const int32_t fileNumber = (number > maxLevel && mainLine) ? currentUseLevel : number;

    std::shared_ptr<LevelDataPair> loaded = services.loadLevel ? services.loadLevel(fileNumber) : nullptr;
    if (!loaded || !loaded->levelInfo) {
        engine::Log::Errorf("Level {0} (file {1}) could not be loaded", number, fileNumber);
        level.reset();
        return false;
    }
    level = std::move(loaded);
    // The file may carry another number, so the played one replaces it before startBoard runs;
    // IsCurrentLevel compares this field.
    level->levelInfo->LevelNumber = currentLevel;
    if (level->levelData && services.startBoard) services.startBoard(*level);
    return true;
}

int LevelManager::StarsForScore(const LevelInfo& info, int64_t score) {
    // Highest threshold first: with 100, 200 and 300, a score of 250 fails this test and gives 2.
    if (score >= info.Star3Score) return 3;
    if (score >= info.Star2Score) return 2;
    if (score >= info.Star1Score) return 1;
    return 0;
}

int LevelManager::GetStars() const {
    if (!level || !level->levelInfo) return 0;
    int32_t score = (level->levelData && services.boardScore) ? services.boardScore(*level->levelData) : 0;
    return StarsForScore(*level->levelInfo, score);
}

bool LevelManager::IsCurrentLevel() const {
    if (!level || !level->levelInfo) return false;
    return services.nextLevelToPlay && level->levelInfo->LevelNumber == services.nextLevelToPlay();
}

}  // namespace game
