/*
 * Draws the race track and plays one stage of it: avatars jump to the next stone, the losers drop
 * off, and the result goes to the manager. Show copies the manager's race and places the avatars
 * for the current stage; PlayForwardAnimation or PlayFailAnimation then runs SkipToGrid, whose
 * sequence ends in FinishStage. The animations work on the page's own copy of the race, and only a
 * win writes its opponents back. Slot 0 is the player, and slots 1 to 19 match the opponents of
 * the same index.
 */
#include "game/events/venomrace/VenomRacePage.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/i18n/Localization.h"
#include "engine/render/Screen.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/data/PlayerDataHub.h"
#include "game/events/venomrace/VenomRaceManager.h"
#include "game/events/venomrace/VenomRacePanel.h"
#include "game/framework/LogTools.h"
#include "game/framework/ui/modules/UIEventListener.h"

namespace game {

namespace {

constexpr float kJumpTime = 0.5f;
constexpr float kStep = 0.01f;  // between two avatars' jumps
constexpr float kFallDistance = -200.0f;

std::string StageText(int32_t stage) { return engine::Format("{0}/7", stage); }
std::string PlayersText(int32_t players) { return engine::Format("{0}/100", players); }

// Scatter comes from the cosmetic stream, apart from the race's own stream, so animations do not
// shift the draws of a race.
engine::RandomStream& Cosmetic() { return engine::Random::Stream(engine::RandomStreams::Cosmetic); }

}  // namespace

// Tells how many avatars stand on the track, the player included; at the last stage the finishers
// stand there one for one. A stage outside 0 to 7 shows none.
int32_t VenomRacePage::GetShownAvatarCount(int32_t stage, int32_t finishers) {
    static constexpr int32_t kShown[] = {20, 17, 14, 12, 10, 9, 6};
    if (stage >= 0 && stage < 7) return kShown[stage];
    if (stage == 7) return finishers;
    return 0;
}

std::optional<std::pair<int32_t, std::string>> VenomRacePage::StoneBreakFor(int32_t stage) {
    // The stone left behind breaks; stone 0 is the start and never breaks.
    if (stage < 2 || stage > PlayerVenomRaceData::kStages) return std::nullopt;
    // At stage 3 this is stone 2, and its break animation is named by the same number.
    const int32_t stone = stage - 1;
    return std::make_pair(stone, engine::ToText(stone));
}

// Screens of 9:16 or wider keep scale 1. A narrower one is enlarged by the ratio it falls short:
// 1080 by 2400 is 0.45, giving 0.5625 / 0.45 = 1.25. A screen without size also gives 1, which
// avoids a division by zero.
float VenomRacePage::BackgroundScale(int width, int height) {
    if (width <= 0 || height <= 0) return 1.0f;
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    return ratio < 0.5625f ? 0.5625f / ratio : 1.0f;
}

void VenomRacePage::BindFields(modules::UIBinder& b) {
    ItemBase::BindFields(b);
    UI_BIND(b, Text_Level);
    UI_BIND(b, Text_Players);
    UI_BIND(b, Img_BoxBg);
    UI_BIND(b, Img_Fail);
    UI_BIND(b, Btn_Tips);
}

void VenomRacePage::CollectTrack() {
    if (m_collected) return;
    m_collected = true;
    auto child = [this](const char* path) -> engine::Transform* { return transform()->Find(path); };
    if (engine::Transform* t = child("Anim_Bg")) Anim_Bg = t->gameObject();
    if (engine::Transform* t = child("CountDown")) countDown = t->gameObject()->GetComponent<modules::CountDown>();
    if (engine::Transform* stones = child("Track/Stones"))
        for (engine::Transform* s : stones->children()) {
            Stones.emplace_back(s->gameObject());
            engine::Transform* anim = s->Find("Anim");
            // A stone without an animation still adds a null entry, so AnimStones keeps the same
            // indices as Stones.
            AnimStones.emplace_back(anim ? anim->gameObject()->GetComponent<engine::SkeletonGraphic>() : nullptr);
        }
    if (engine::Transform* points = child("Track/DiePoints"))
        for (engine::Transform* p : points->children()) DiePoints.emplace_back(p->gameObject());
    if (engine::Transform* heads = child("Track/Heads"))
        for (engine::Transform* h : heads->children()) headFrames.emplace_back(h->gameObject());
    if (Stones.size() != 8 || DiePoints.size() != 8 || headFrames.size() != kSlots)
        engine::Log::Error(
            engine::Format("VenomRacePage: the track has {0} stones, {1} die points and {2} slots "
                           "(8, 8 and 20 expected); the missing ones are skipped",
                           static_cast<int64_t>(Stones.size()), static_cast<int64_t>(DiePoints.size()),
                           static_cast<int64_t>(headFrames.size())));
}

// The order counts: the track must be collected and the race copied before the avatars are set up,
// and SetInitPosition needs the avatar count that SetUpAvatars works out. The show callback runs
// after all are placed, so an animation started from it begins from the right layout.
void VenomRacePage::Show(VenomRacePanel* panel, Action onShow, Action onEnd) {
    LogTools::Log("界面打开");
    venomRacePanel = panel;
    venomRacePageShowCallBack = std::move(onShow);
    venomRacePageDestroyCallBack = std::move(onEnd);
    if (panel) panel->ShowCloseButton();
    AutoBindingUI();
    CollectTrack();
    AdaptiveResolution();

    VenomRaceManager& mgr = VenomRaceManager::Instance();
    playerVenomRaceData = mgr.State();
    if (countDown) countDown->UpdateSecond(playerVenomRaceData.endTime);
    if (Img_BoxBg) Img_BoxBg->gameObject()->SetActive(true);
    gameObject()->SetActive(true);

    currentLevel = playerVenomRaceData.currentLevel;
    // The stage may still be parked for a level, so the parked value is shown, or 0 when none is
    // parked.
    if (currentLevel == -1) currentLevel = std::max(mgr._venomRaceReduceLevel, 0);
    if (Text_Level) Text_Level->SetText(StageText(currentLevel));
    if (Text_Players) Text_Players->SetText(PlayersText(playerVenomRaceData.PersonCountAt(currentLevel)));

    SetUpAvatars();
    SetInitPosition();

    if (playerVenomRaceData.IsRaceTimeUp()) {
        // The stored race is ended and replaced by a new unjoined one, while the page keeps its
        // copy and goes on showing the race that ran out.
        mgr.State().isEnd = true;
        mgr.SaveRaceData();
        mgr.ResetRaceState();
        SetVenomFail();
    }
    if (venomRacePageShowCallBack) venomRacePageShowCallBack();
    if (Btn_Tips) {
        engine::Ref<VenomRacePage> self(this);
        Btn_Tips->onClick().AddListener([self] {
            if (VenomRacePage* p = self.get())
                if (VenomRacePanel* owner = p->venomRacePanel.get()) owner->SetTipActive(true);
        });
    }
    if (playerVenomRaceData.currentLevel == PlayerVenomRaceData::kStages && !venomRacePageDestroyCallBack && panel)
        panel->ShowWin(playerVenomRaceData.lastWinPersonCount, panel);
    Delay(
        [this] {
            VenomRacePanel* owner = venomRacePanel.get();
            engine::Transform* mask = owner ? owner->transform()->Find("Mask") : nullptr;
            if (auto* image = mask ? mask->gameObject()->GetComponent<engine::Image>() : nullptr)
                image->SetColor(kMaskColor);
        },
        0.5f);
    CreateStoneButtons();
}

// Gives each slot its face, then shows as many slots as the stage has avatars: at stage 2, slots 0
// to 13.
void VenomRacePage::SetUpAvatars() {
    std::reverse(headFrames.begin(), headFrames.end());
    for (int i = 0; i < static_cast<int>(headFrames.size()); ++i) {
        engine::GameObject* widget = AvatarWidget(i);
        auto* frame = widget ? widget->GetComponent<HeadFrame>() : nullptr;
        if (frame) {
            if (i == 0) frame->SetHeadFrame(engine::ToText(PlayerDataHub::GetHeadId()), "1");
            else if (VenomRaceRobotData* robot = Robot(i))
                frame->SetHeadFrame(engine::ToText(robot->headId), engine::ToText(robot->frameId));
        }
        if (widget) widget->SetName(engine::ToText(i));
    }
    startPersonCount = GetShownAvatarCount(currentLevel, playerVenomRaceData.lastWinPersonCount);
    for (int i = 0; i < static_cast<int>(headFrames.size()); ++i)
        if (engine::GameObject* slot = Slot(i)) slot->SetActive(i < startPersonCount);
}

void VenomRacePage::SetInitPosition() {
    if (currentLevel == 0) return;  // the asset's start layout stands
    for (int i = 0; i < startPersonCount && i < static_cast<int>(headFrames.size()); ++i) {
        engine::GameObject* slot = Slot(i);
        if (!slot) continue;
        // The player stands exactly on the stone, in world space; opponents return to the local
        // places JumpRobot saved for them.
        if (i == 0) {
            slot->transform()->SetPosition(StoneWorld(currentLevel));
        } else if (VenomRaceRobotData* robot = Robot(i)) {
            slot->transform()->SetLocalPosition({static_cast<float>(robot->posX), static_cast<float>(robot->posY), 0});
        }
    }
    // Stones already passed are hidden: at stage 3 those numbered 0, 1 and 2.
    for (int k = 0; k < static_cast<int>(AnimStones.size()); ++k)
        if (engine::SkeletonGraphic* anim = AnimStones[static_cast<size_t>(k)].get())
            anim->gameObject()->SetActive(k >= currentLevel);
}

void VenomRacePage::AdaptiveResolution() {
    engine::GameObject* bg = Anim_Bg.get();
    if (!bg) return;
    const float s = BackgroundScale(engine::Screen::width(), engine::Screen::height());
    bg->transform()->SetLocalScale({s, s, 1});
}

// Advances only the page's own stage; the stored one follows in FinishStage through OnStageWon.
// From stage 2 the jump goes to stone 3 and leaves 12 avatars.
void VenomRacePage::PlayForwardAnimation() {
    currentLevel = std::min(currentLevel + 1, PlayerVenomRaceData::kStages);
    LogTools::Log("当前位置" + engine::ToText(currentLevel));
    Delay(
        [this] {
            SkipToGrid(currentLevel, GetShownAvatarCount(currentLevel, playerVenomRaceData.lastWinPersonCount), true,
                       nullptr);
        },
        0.5f);
}

// Plays the next stage without the player: the surviving opponents move on to its stone, while
// slot 0 falls at its die point. The stored stage is not raised, and OnEliminated ends the race
// once the sequence is over.
void VenomRacePage::PlayFailAnimation() {
    currentLevel = std::min(currentLevel + 1, PlayerVenomRaceData::kStages);
    LogTools::Log("当前位置" + engine::ToText(currentLevel));
    Delay(
        [this] {
            SkipToGrid(currentLevel, GetShownAvatarCount(currentLevel, playerVenomRaceData.lastWinPersonCount), false,
                       [this] { OnEliminated(); });
        },
        0.5f);
}

// Gives the world length of one track unit, so jump heights and scatter follow the page's scale.
// The floor keeps a page scaled to zero from giving a zero unit.
float VenomRacePage::Unit() const { return kTrackUnit * std::max(transform()->lossyScale().x, 0.0001f); }

engine::GameObject* VenomRacePage::Slot(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(headFrames.size())) return nullptr;
    return headFrames[static_cast<size_t>(slot)].get();
}

engine::GameObject* VenomRacePage::AvatarWidget(int slot) const {
    // Found by its component: the set-up renames the widget to its slot number.
    engine::GameObject* s = Slot(slot);
    HeadFrame* frame = s ? s->GetComponentInChildren<HeadFrame>(true) : nullptr;
    return frame ? frame->gameObject() : nullptr;
}

// Points into the page's copy, so a change made through it reaches the record only when
// FinishStage handles a win.
VenomRaceRobotData* VenomRacePage::Robot(int slot) {
    std::vector<VenomRaceRobotData>& robots = playerVenomRaceData.venomRaceRobotDatas;
    if (slot < 0 || slot >= static_cast<int>(robots.size())) return nullptr;
    return &robots[static_cast<size_t>(slot)];
}

// Falls back to the page's own position when the stone is missing, so a jump still has a target. A
// stone's z is replaced by 0.
engine::Vector3 VenomRacePage::StoneWorld(int32_t stage) const {
    if (stage < 0 || stage >= static_cast<int32_t>(Stones.size()) || !Stones[static_cast<size_t>(stage)])
        return transform()->position();
    engine::Vector3 p = Stones[static_cast<size_t>(stage)]->transform()->position();
    return {p.x, p.y, 0};
}

engine::Vector3 VenomRacePage::DieWorld(int32_t stage) const {
    if (stage < 0 || stage >= static_cast<int32_t>(DiePoints.size()) || !DiePoints[static_cast<size_t>(stage)])
        return StoneWorld(stage);
    return DiePoints[static_cast<size_t>(stage)]->transform()->position();
}

void VenomRacePage::JumpRobot(int slot, engine::Vector3 to) {
    engine::GameObject* go = Slot(slot);
    if (!go) return;
    engine::Ref<VenomRacePage> self(this);
    engine::Ref<engine::GameObject> target(go);
    engine::DOJump(go->transform(), to, Unit(), 1, kJumpTime)
        .SetEase(engine::Ease::OutQuad)
        .SetLink(this)
        .OnComplete([self, target, slot] {
            VenomRacePage* p = self.get();
            engine::GameObject* g = target.get();
            if (!p || !g) return;
            if (VenomRaceRobotData* robot = p->Robot(slot)) {
                const engine::Vector3 local = g->transform()->localPosition();
                robot->posX = static_cast<int32_t>(local.x);
                robot->posY = static_cast<int32_t>(local.y);
            }
        });
}

// Runs in three steps: the whole slot jumps to the die point, the effect appears on landing, and
// 0.2 s later the avatar widget sinks for a second, after which the effect is hidden. No position
// is stored, as a fallen opponent keeps no place.
void VenomRacePage::Fall(int slot, engine::Vector3 to) {
    engine::GameObject* go = Slot(slot);
    if (!go) return;
    engine::Ref<VenomRacePage> self(this);
    engine::Ref<engine::GameObject> target(go);
    engine::DOJump(go->transform(), to, Unit(), 1, kJumpTime)
        .SetEase(engine::Ease::OutQuad)
        .SetLink(this)
        .OnComplete([self, target, slot] {
            VenomRacePage* p = self.get();
            engine::GameObject* g = target.get();
            if (!p || !g) return;
            engine::GameObject* widget = p->AvatarWidget(slot);
            if (!widget || !widget->activeSelf()) return;
            engine::Transform* effect = g->transform()->Find("DieEffect");
            if (effect) effect->gameObject()->SetActive(true);
            engine::Ref<engine::GameObject> avatar(widget);
            engine::Ref<engine::GameObject> fx(effect ? effect->gameObject() : nullptr);
            p->Delay(
                [avatar, fx] {
                    engine::GameObject* a = avatar.get();
                    if (!a) return;
                    engine::DOLocalMoveY(a->transform(), kFallDistance, 1.0f).SetLink(a).OnComplete([fx] {
                        if (engine::GameObject* f = fx.get()) f->SetActive(false);
                    });
                },
                0.2f);
        });
}

// Plays one stage as a sequence: the player's jump on a win, the new texts, the surviving
// opponents' jumps, the falls, then FinishStage. On a win at stage 3, 12 avatars are shown, so
// opponents 1 to 11 jump and 12 to 19 fall. On a loss the same opponents jump and fall, and slot 0
// falls with them.
void VenomRacePage::SkipToGrid(int32_t stage, int32_t shownCount, bool isWin, Action onDone) {
    // The close button stays off until FinishStage turns it on again, so the button cannot cut the
    // stage off before its result is saved.
    if (VenomRacePanel* panel = venomRacePanel.get()) panel->CloseButtonEnable(false);
    m_animating = true;
    const int32_t survivors = shownCount - 1;
    const engine::Vector3 target = StoneWorld(stage);
    // Shared because the callbacks that fill and read the list run after this method has returned.
    auto fallen = std::make_shared<std::vector<int>>();
    engine::Sequence seq = engine::Tweens::NewSequence().SetTarget(this).SetLink(this);
    if (isWin) {
        if (engine::GameObject* player = Slot(0))
            seq.Append(
                engine::DOJump(player->transform(), target, Unit(), 1, kJumpTime).SetEase(engine::Ease::OutQuad));
    } else {
        fallen->push_back(0);
    }
    seq.AppendCallback([this, stage] {
        if (Text_Level) Text_Level->SetText(StageText(currentLevel));
        if (Text_Players) Text_Players->SetText(PlayersText(playerVenomRaceData.PersonCountAt(stage)));
    });
    seq.AppendInterval(0.2f);
    seq.AppendCallback([this, survivors, target, fallen] {
        const float unit = Unit();
        for (int i = 1; i < static_cast<int>(headFrames.size()); ++i) {
            if (i > survivors) {
                // Clears the place of an opponent who is out, so a win saves it as not placed.
                if (VenomRaceRobotData* robot = Robot(i)) robot->posX = robot->posY = 0;
                fallen->push_back(i);
                continue;
            }
            const engine::Vector3 to{target.x + Cosmetic().Range(-0.3f, 0.5f) * unit,
                                     target.y + Cosmetic().Range(-0.1f, 0.3f) * unit, 0};
            Delay([this, i, to] { JumpRobot(i, to); }, static_cast<float>(i) * kStep);
        }
    });
    seq.AppendInterval(0.5f);
    seq.AppendCallback([this, stage, fallen] {
        const float unit = Unit();
        const engine::Vector3 die = DieWorld(stage);
        for (int j : *fallen) {
            const engine::Vector3 to{die.x + Cosmetic().Range(-0.5f, 0.5f) * unit,
                                     die.y + Cosmetic().Range(-0.5f, 0.5f) * unit, 0};
            Delay([this, j, to] { Fall(j, to); }, static_cast<float>(j) * kStep);
        }
    });
    // FinishStage comes 1 s after the opponents' jumps were set off. At most 16 jump, so the last
    // starts at 0.16 s and lands at 0.66 s; its place is thus stored before FinishStage saves.
    // Longer jumps or steps need longer intervals.
    seq.AppendInterval(0.5f);
    seq.AppendCallback([this, stage, isWin, onDone] { FinishStage(stage, isWin, onDone); });
}

void VenomRacePage::FinishStage(int32_t stage, bool isWin, const Action& onDone) {
    if (auto broken = StoneBreakFor(stage)) {
        const size_t k = static_cast<size_t>(broken->first);
        if (k < AnimStones.size())
            if (engine::SkeletonGraphic* anim = AnimStones[k].get()) {
                anim->state().SetAnimation(0, broken->second, false);
                engine::Ref<engine::SkeletonGraphic> ref(anim);
                Delay(
                    [ref] {
                        if (engine::SkeletonGraphic* a = ref.get()) a->gameObject()->SetActive(false);
                    },
                    2.4f);
            }
    }
    VenomRaceManager& mgr = VenomRaceManager::Instance();
    if (isWin) {
        // The opponents' new places are saved with the stage for the next opening.
        mgr.State().venomRaceRobotDatas = playerVenomRaceData.venomRaceRobotDatas;
        // OnStageWon saves, so the places have to be in the record before it; the copy is then
        // taken again for the new stage.
        mgr.OnStageWon();
        playerVenomRaceData = mgr.State();
    }
    // On a loss onDone has the manager replace the race, while the page's copy is left as it was,
    // so the stage checked below is the one before the loss.
    if (onDone) onDone();
    mgr.SaveRaceData();

    m_animating = false;
    VenomRacePanel* panel = venomRacePanel.get();
    if (panel) panel->CloseButtonEnable(true);
    if (playerVenomRaceData.currentLevel != PlayerVenomRaceData::kStages) {
        if (panel && panel->Go_ClickClose) panel->Go_ClickClose->SetActive(true);
    } else {
        LogTools::Log(engine::Format("到达终点 一共有 :{0} 人 ", playerVenomRaceData.lastWinPersonCount));
        if (panel) panel->ShowWin(playerVenomRaceData.lastWinPersonCount, panel);
    }
}

// Reached from Show when time is up and from OnEliminated; the tap handler is bound once for both.
// From then on a tap on the page closes the panel.
void VenomRacePage::SetVenomFail() {
    if (Img_Fail) Img_Fail->gameObject()->SetActive(true);
    if (Img_BoxBg) Img_BoxBg->gameObject()->SetActive(false);
    if (m_failTapBound) return;
    m_failTapBound = true;
    engine::Ref<VenomRacePage> self(this);
    modules::UIEventListener::Get(gameObject())->onClick = [self](engine::GameObject*) {
        if (VenomRacePage* p = self.get())
            if (VenomRacePanel* panel = p->venomRacePanel.get()) panel->closeBtnClick();
    };
}

void VenomRacePage::OnEliminated() {
    LogTools::Log("失败回调");
    VenomRaceManager::Instance().OnStageLost();
    SetVenomFail();
}

// ---- stone tips ----

void VenomRacePage::CreateStoneButtons() {
    // Lays an invisible tap area over the track with an equally invisible button at each stone.
    // The buttons are children of the area, and a tap on the area beside them hides the tip.
    engine::GameObject* catcher = engine::GameObject::CreateUI("StoneTipCatcher");
    catcher->transform()->SetParent(transform(), false);
    catcher->transform()->SetLocalPosition({0, -165, 0});
    catcher->transform()->SetLocalScale({1, 1, 1});
    if (auto* rt = dynamic_cast<engine::RectTransform*>(catcher->transform())) rt->SetSizeDelta({700, 900});
    catcher->AddComponent<engine::Image>()->SetColor(engine::Color::white().WithAlpha(0));
    engine::Ref<VenomRacePage> self(this);
    modules::UIEventListener::Get(catcher)->onClick = [self](engine::GameObject*) {
        if (VenomRacePage* p = self.get()) p->HideStoneTip();
    };
    for (size_t k = 0; k < Stones.size(); ++k) {
        engine::GameObject* stone = Stones[k].get();
        if (!stone) continue;
        engine::GameObject* button =
            engine::GameObject::CreateUI(engine::Format("StoneButton{0}", static_cast<int64_t>(k)));
        button->transform()->SetParent(catcher->transform(), false);
        button->transform()->SetPosition(stone->transform()->position());
        auto* from = dynamic_cast<engine::RectTransform*>(stone->transform());
        auto* to = dynamic_cast<engine::RectTransform*>(button->transform());
        if (from && to) to->SetSizeDelta(from->sizeDelta());
        button->AddComponent<engine::Image>()->SetColor(engine::Color::white().WithAlpha(0));
        engine::Ref<engine::GameObject> ref(button);
        modules::UIEventListener::Get(button)->onClick = [self, ref](engine::GameObject*) {
            if (VenomRacePage* p = self.get()) p->ShowStoneTip(ref.get());
        };
    }
}

// Keeps one tip for all stones: the first tap creates it, later taps show it again and move it
// under the tapped button. A prefab that cannot be loaded leaves nothing stored, so the next tap
// tries again.
void VenomRacePage::ShowStoneTip(engine::GameObject* stoneButton) {
    if (!stoneButton) return;
    engine::GameObject* tip = StoneTips.get();
    if (tip) {
        tip->SetActive(true);
    } else {
        auto prefab = engine::Resources::Load<engine::Prefab>(kTipsPrefab);
        if (!prefab || !prefab->templateRoot()) {
            LogTools::LogError("无法加载预制体");
            return;
        }
        tip = engine::Instantiate(prefab->templateRoot(), stoneButton->transform(), false);
        if (!tip) {
            LogTools::LogError("无法加载预制体");
            return;
        }
        StoneTips = tip;
    }
    if (engine::Transform* text = tip->transform()->Find("Text"))
        if (auto* label = text->gameObject()->GetComponent<engine::Text>())
            label->SetText(engine::Localization::GetTranslation(kTipsTerm));
    tip->transform()->SetParent(stoneButton->transform(), false);
    tip->transform()->SetLocalPosition({0, 0, 0});
}

void VenomRacePage::HideStoneTip() {
    if (engine::GameObject* tip = StoneTips.get()) tip->SetActive(false);
}

}  // namespace game
