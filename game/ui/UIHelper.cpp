/*
 * Gives screens a set of helpers for time texts, small tweens, reward previews, test buttons and
 * work on child objects. The methods keep no state of their own between calls; what lives on is
 * the tweens, objects and components they create. Both reward previews open through OpenPreview,
 * which builds the mask and the tip, and then fill the tip in their own way. The column of test
 * buttons is made from single buttons in the same manner.
 */
#include "game/ui/UIHelper.h"

#include <map>

#include "engine/assets/Resources.h"
#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/TipParts.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/framework/ui/UIMaterialHelper.h"
#include "game/framework/ui/adapters/ScreenAdapters.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/ui/effects/UIEffectSpawner.h"
#include "game/ui/rewards/PreviewReward.h"

namespace game {

namespace {
// Pads to two digits and never cuts: 7 gives "07" and 123 stays "123". Values must not be
// negative, which FormatRemainTime ensures by returning early.
std::string TwoDigits(int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }
}  // namespace

int64_t UIHelper::GetUtcNowSeconds() { return TimeFormatUtil::GetUtcSecondsSinceEpoch(); }

// Picks the form by the time left. From a day up it shows days and hours without minutes, so 90000
// s gives "1d1h" and 86400 s gives "1d". Below that, 3600 s gives "01:00:00" and 3599 s gives
// "59:59". Zero or less gives "End".
std::string UIHelper::FormatRemainTime(int64_t now, int64_t end) {
    const int64_t r = TimeFormatUtil::SubtractSeconds(end, now);
    if (r <= 0) return "End";
    if (r >= 86400) {
        const int64_t d = r / 86400, h = (r / 3600) % 24;
        return std::to_string(d) + "d" + (h != 0 ? std::to_string(h) + "h" : "");
    }
    if (r <= 3599) return TwoDigits(r / 60) + ":" + TwoDigits(r % 60);
    return TwoDigits(r / 3600) + ":" + TwoDigits((r % 3600) / 60) + ":" + TwoDigits(r % 60);
}

// Moves out by the offset and back in half the time, so 0.2 s out makes 0.3 s in all. The place
// read at the call is where it ends, so call it while the object is at rest.
void UIHelper::Shake(engine::Transform* t, engine::Vector3 offset, float duration) {
    if (!t) return;
    const engine::Vector3 p = t->localPosition();
    engine::Tweens::NewSequence()
        .SetLink(t)
        .Append(engine::DOLocalMove(t, p + offset, duration))
        .Append(engine::DOLocalMove(t, p, duration * 0.5f));
}

void UIHelper::PunchWithEffect(engine::Transform* target, const std::string& effectPath,
                               engine::Transform* effectParent, engine::Vector3 effectPosition) {
    if (!target || !target->gameObject()->activeSelf()) return;
    // A repeated call can come in the middle of a punch. Resetting the scale and killing the old
    // tween make the new punch start from 1. Kill is given the target as a whole, so other tweens
    // on it stop too.
    TransformUIHelper::SetUniformScale(target, 1);
    engine::Tweens::Kill(target);
    engine::DOPunchScale(target, {0.1f, 0.1f, 0.1f}, 0.3f, 1, 1);
    if (engine::Transform* fx = UIEffectSpawner::Spawn(effectPath, effectParent, effectPosition, 1.4f))
        fx->SetAsFirstSibling();
}

// Goes up, home, down and home again at even speed in 5 s, and repeats without end. The height is
// 20 in local units or 0.2 in world units. There is no null check, so t must be valid.
void UIHelper::PlayBobLoop(engine::Transform* t, bool local) {
    const float d = local ? 20.0f : 0.2f;
    const engine::Vector3 p = local ? t->localPosition() : t->position();
    std::vector<engine::Vector3> path{p, p + engine::Vector3{0, d, 0}, p, p - engine::Vector3{0, d, 0}, p};
    engine::Tween tween = local ? engine::DOLocalPath(t, std::move(path), 5, engine::PathType::Linear, 10)
                                : engine::DOPath(t, std::move(path), 5, engine::PathType::Linear, 10);
    tween.SetPathClosed(true).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart);
}

float UIHelper::RemapProgress(float a, float b, float t) {
    if (t > 0 && t < 1) return a + (1 - a - b) * t;
    return t;
}

// Lets the tip's children pop up in turn and keeps its button disabled meanwhile. Starts are 0.3 s
// apart and each growth takes 0.5 s, so neighbours overlap. With three parts the button works from
// 0.9 s, while the last part grows until 1.1 s.
void UIHelper::ShowTipSequence(engine::Transform* tip) {
    if (!tip) return;
    engine::GameObject* go = tip->gameObject();
    go->SetActive(true);
    go->GetOrAddComponent<engine::Image>()->SetColor(engine::Color(0, 0, 0, 0.8f));
    engine::Ref<ButtonEx> tipClose(go->GetOrAddComponent<ButtonEx>());
    tipClose->SetEnabled(false);
    std::vector<engine::GameObject*> parts = UIMaterialHelper::GetChildObjects(tip);
    // The scales must be recorded before the next line sets them to 0, or there would be no size
    // to grow back to.
    std::vector<engine::Vector3> scales = RecordPartScales(parts, "ShowTipSequence");
    for (engine::GameObject* part : parts) engine::DOScale(part->transform(), 0.0f, 0);
    engine::Sequence seq = engine::Tweens::NewSequence().SetLink(tip);
    for (size_t i = 0; i < parts.size(); ++i) {
        engine::Ref<engine::Transform> part(parts[i]->transform());
        const engine::Vector3 scale = scales[i];
        // The callback runs later, so it holds a ref and checks it in case the part is gone by
        // then.
        seq.AppendCallback([part, scale] {
            if (part) engine::DOScale(part.get(), scale, 0.5f).SetEase(engine::Ease::OutBack);
        });
        seq.AppendInterval(0.3f);
    }
    seq.AppendCallback([tipClose] {
        if (tipClose) tipClose->SetEnabled(true);
    });
}

std::shared_ptr<engine::Prefab> UIHelper::LoadLucencyMask() {
    return engine::Resources::Load<engine::Prefab>(szLucencyMaskPath);
}

// Returns null and leaves screenPoint untouched when an asset is missing. If both are missing, the
// log names the mask. The anchor must not be null.
PreviewReward* UIHelper::OpenPreview(engine::Transform* parent, engine::GameObject* anchor,
                                     engine::Vector2& screenPoint) {
    auto maskAsset = LoadLucencyMask();
    auto tipAsset = engine::Resources::Load<engine::Prefab>(szPreviewRewardPath);
    if (!maskAsset || !tipAsset) {
        engine::Log::Error(std::string("Reward preview: missing ") +
                           (maskAsset ? szPreviewRewardPath : szLucencyMaskPath));
        return nullptr;
    }
    engine::GameObject* mask = maskAsset->Instantiate(parent);
    // The tip is placed under the mask, so removing the mask takes the tip with it.
    engine::GameObject* tip = tipAsset->Instantiate(mask->transform());
    screenPoint = CameraUtils::WorldToScreenPointUI(engine::Camera::main(), anchor->transform()->position());
    auto* preview = tip->GetComponent<PreviewReward>();
    if (!preview) engine::Log::Error(std::string(szPreviewRewardPath) + " has no PreviewReward");
    return preview;
}

// The data component sits on the anchor and is reused by later calls. It is returned even when the
// preview could not be opened.
RewardPreviewData* UIHelper::ShowRewardPreview(engine::Transform* parent, engine::GameObject* anchor,
                                               const std::string& rewardText, int bannerFlag) {
    auto* data = anchor->GetOrAddComponent<RewardPreviewData>();
    engine::Vector2 point;
    if (PreviewReward* preview = OpenPreview(parent, anchor, point))
        preview->AddProps(rewardText, point, data, bannerFlag != 0);
    return data;
}

// The first of the pair is set even on failure; the second is null if no preview opened, so
// callers must test it.
std::pair<RewardPreviewData*, PreviewReward*> UIHelper::ShowTaskRewardPreview(engine::Transform* parent,
                                                                              engine::GameObject* anchor) {
    auto* data = anchor->GetOrAddComponent<RewardPreviewData>();
    engine::Vector2 point;
    PreviewReward* preview = OpenPreview(parent, anchor, point);
    if (preview) preview->UpdatePreviewRewardType(PreviewRewardType::TaskDescribe, point, data);
    return {data, preview};
}

engine::GameObject* UIHelper::CreateTestButtons(engine::Transform* parent, engine::Vector3 position,
                                                const std::vector<TestEntry>& entries) {
    engine::GameObject* column = engine::GameObject::CreateUI("TestButtons");
    column->transform()->SetParent(parent, true);
    column->transform()->SetPosition(position);
    // Set after the parent, because keeping the world pose while changing parents can alter the
    // local scale.
    column->transform()->SetLocalScale({1, 1, 1});
    for (size_t i = 0; i < entries.size(); ++i) {
        // Copied, because the listener lives longer than this call and must not refer to the
        // caller's list.
        auto action = entries[i].second;
        engine::GameObject* button = CreateTestButton(entries[i].first, [action] {
            if (action) action();
        });
        button->transform()->SetParent(column->transform(), false);
        button->transform()->SetLocalScale({1, 1, 1});
        // Buttons stack downward in steps of 65, so the third one sits at -130.
        button->transform()->SetLocalPosition({0, -65.0f * static_cast<float>(i), 0});
    }
    return column;
}

// The button comes back without a parent, so the caller has to place it. An empty action makes a
// button that does nothing.
engine::GameObject* UIHelper::CreateTestButton(const std::string& label, std::function<void()> action) {
    engine::GameObject* go = engine::GameObject::CreateUI("Button");
    go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<engine::Button>();
    // The label on a child of its own: one graphic per object, so the image does not hide it.
    engine::GameObject* labelObject = engine::GameObject::CreateUI("Text");
    labelObject->transform()->SetParent(go->transform(), false);
    labelObject->rectTransform()->StretchToParent();
    auto* text = labelObject->AddComponent<engine::Text>();
    // The label covers the whole button, so it must not catch the clicks meant for the button
    // beneath.
    text->SetRaycastTarget(false);
    text->SetText(label);
    text->SetFontSize(28);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetResizeTextForBestFit(true);
    text->SetColor(engine::Color::black());
    go->transform()->AsRect()->SetSizeDelta({135, 40});
    button->onClick().AddListener([action] {
        if (action) action();
    });
    return go;
}

// Switches direct children only. Deeper objects keep their own active flags and show again as
// before once their parent is turned back on.
void UIHelper::HideAllChildren(engine::Transform* t) {
    if (!t) return;
    for (engine::Transform* child : t->children()) child->gameObject()->SetActive(false);
}

void UIHelper::DestroyAllChildren(engine::Transform* t) {
    if (!t) return;
    for (engine::Transform* child : t->children()) engine::Destroy(child->gameObject());
}

std::vector<engine::GameObject*> UIHelper::GetChildObjects(engine::Transform* t) {
    if (!t) return {};
    return UIMaterialHelper::GetChildObjects(t);
}

// Searches depth first and adds to the list without clearing it. An inactive object is skipped
// with everything below it. The root's own name is not compared, so the root is not added.
void UIHelper::FindActiveDescendantsByName(engine::Transform* root, std::vector<engine::GameObject*>& list,
                                           const std::string& name) {
    if (!root || !root->gameObject()->activeSelf()) return;
    for (engine::Transform* child : root->children()) {
        engine::GameObject* go = child->gameObject();
        if (go->name() == name && go->activeSelf()) list.push_back(go);
        FindActiveDescendantsByName(child, list, name);
    }
}

}  // namespace game
