/*
 * Keeps one installed host pointer, answers with a built-in default object while none is set, and
 * remembers each guide's grant as a boolean in the local save store, under a key built from the
 * guide id.
 */
#include "game/board/GameLayerHost.h"

#include "game/board/GameUIPanelLink.h"
#include "game/framework/LocalSaveStore.h"

namespace game {

namespace {

GameLayerHost*& Installed() {
    static GameLayerHost* host = nullptr;
    return host;
}

std::string GuideGrantKey(int32_t guideId) { return "GuidanceItemGiven_" + std::to_string(guideId); }

}  // namespace

GameLayerHost& GameLayerHost::Get() {
    static GameLayerHost defaults;
    // Read afresh on each call, so Install takes effect at once. The host is not owned here and
    // must stay alive while installed.
    GameLayerHost* host = Installed();
    return host ? *host : defaults;
}

void GameLayerHost::Install(GameLayerHost* host) { Installed() = host; }

bool GameLayerHost::IsGuideItemGranted(int32_t guideId) {
    return LocalSaveStore::Instance().Get<bool>(GuideGrantKey(guideId), false);
}

void GameLayerHost::MarkGuideItemGranted(int32_t guideId) {
    LocalSaveStore::Instance().Set<bool>(GuideGrantKey(guideId), true);
}

void GameLayerHost::UsedSkill(SkillType skill) {
    if (GameUIPanelLink* ui = GameUIPanelLink::Find()) ui->UsedSkill(skill);
}

}  // namespace game
