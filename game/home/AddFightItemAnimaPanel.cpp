/*
 * Plays the pass experience animation, credits the experience and hands over to the next popup.
 * OnPanelStart either finishes at once or starts PlayPassExpKeys, which puts a timed sequence of
 * SpawnPassKey calls in motion. Each key reports to OnPassKeyArrived when its animation ends, and
 * the last one credits the experience and, after a pause, runs m_done, which leads to
 * OnAnimationDone. m_spawned, m_toSpawn and m_keys together tell which key is last, and m_credited
 * keeps the credit to a single time.
 */
#include "game/home/AddFightItemAnimaPanel.h"

#include <any>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/balls/effects/texts/TxtFlyAnima.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/CryptoRandom.h"
#include "game/framework/ui/audio/AudioMgr.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/home/MainHomeUIPanel.h"
#include "game/ui/effects/UIEffectSpawner.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

const Vector3 kOffset1{-140, 40, 0};

AddFightItemAnimaPanel::Services Defaults() {
    AddFightItemAnimaPanel::Services s;
    s.canGainPassExp = [] { return PlayerDataHub::CanGainPassExp(); };
    // Without pass data this gives 0, which OnPanelStart treats as nothing to play.
    s.fightAddExp = [] { return PlayerDataHub::m_PassCheckData ? PlayerDataHub::m_PassCheckData->m_nFightAddExp : 0; };
    s.fightAddExpFactor = [] {
        return PlayerDataHub::m_PassCheckData ? PlayerDataHub::m_PassCheckData->m_nFightAddExpFactor : 0;
    };
    s.applyFightPassExp = [] { PlayerDataHub::ApplyFightPassExp(); };
    // Looked up on each call, so a home page opened after the services were built is still found.
    s.passButton = []() -> Transform* {
        MainHomeUIPanel* home = MainHomeUIPanel::Instance();
        return home && home->ExBtn_PassCheck ? home->ExBtn_PassCheck->transform() : nullptr;
    };
    return s;
}

}  // namespace

AddFightItemAnimaPanel::Services& AddFightItemAnimaPanel::services() {
    static Services s = Defaults();
    return s;
}

void AddFightItemAnimaPanel::ResetForTests() { services() = Defaults(); }

void AddFightItemAnimaPanel::Awake() {
    InitUIComponents();
    BasePanel::Awake();
}

void AddFightItemAnimaPanel::InitUIComponents() {
    m_Frame = transform()->Find("Frame");
    if (m_Frame) m_ChildItem = m_Frame->Find("ChildItem");
}

void AddFightItemAnimaPanel::OnPanelStart(Transform*) {
    m_nTotalCount = 0;
    const Args& a = args();
    if (!a.empty())
        if (const auto* cb = std::any_cast<std::function<void()>>(&a[0])) m_onCallBack = *cb;
    // The templates' parent stays hidden; Copy puts its clones under m_Frame instead, where they
    // can show.
    if (m_ChildItem) m_ChildItem->gameObject()->SetActive(false);
    Services& s = services();
    if (s.canGainPassExp && s.canGainPassExp() && s.fightAddExp && s.fightAddExp() > 0) {
        ++m_nTotalCount;
        engine::Ref<AddFightItemAnimaPanel> self(this);
        PlayPassExpKeys([self] {
            if (self) self->OnAnimationDone();
        });
    } else {
        OnAnimationDone();
    }
}

void AddFightItemAnimaPanel::OnAnimationDone() {
    // The count is 1 after an animation and 0 when nothing played, so the decrement gives 0 or -1
    // and both go on to close.
    if (--m_nTotalCount > 0) return;
    // The callback is moved to a local because closing may destroy the panel. It runs after
    // ClosePanel, so the next popup starts with this one already closed.
    auto next = std::move(m_onCallBack);
    m_onCallBack = nullptr;
    if (!gameObject()->IsDestroying()) ClosePanel();
    if (next) next();
}

Transform* AddFightItemAnimaPanel::Copy(const char* child) {
    Transform* tpl = m_ChildItem ? m_ChildItem->Find(child) : nullptr;
    if (!tpl || !m_Frame) return nullptr;
    GameObject* go = engine::Instantiate(tpl->gameObject(), m_Frame.get());
    if (!go) return nullptr;
    go->SetActive(true);
    go->transform()->SetLocalScale({1, 1, 1});
    return go->transform();
}

// Without a playable animation, done runs before this method returns, so callers must finish their
// own bookkeeping before calling it.
void AddFightItemAnimaPanel::PlayOnce(engine::SkeletonGraphic* skel, const char* what, std::function<void()> done) {
    if (!skel || !skel->valid() || !skel->skeletonInstance().HasAnimation("animation")) {
        engine::Log::Warning(std::string("AddFightItemAnimaPanel: the ") + what +
                             " has no \"animation\"; it ends at once");
        if (done) done();
        return;
    }
    auto entry = skel->state().SetAnimation(0, "animation", false);
    entry->Complete = [done](engine::TrackEntry*) {
        if (done) done();
    };
}

void AddFightItemAnimaPanel::PlayPassExpKeys(std::function<void()> done) {
    Services& s = services();
    const int e = s.fightAddExp ? s.fightAddExp() : 0;
    const int f = s.fightAddExpFactor ? s.fightAddExpFactor() : 0;
    Transform* target = s.passButton ? s.passButton() : nullptr;
    if (!target || !target->gameObject()->activeInHierarchy()) {
        // No pass button to fly to: the experience is still credited.
        if (s.applyFightPassExp) s.applyFightPassExp();
        // Marks the credit as made, as the last key would have done on the normal path.
        m_credited = true;
        if (done) done();
        return;
    }
    m_target = target;
    m_done = std::move(done);
    const Vector3 at = target->position();
    if (Transform* text = Copy("TxtNum")) {
        // The text starts at (-140 - 72, 40 + 13) = (-212, 53) interface units from the button,
        // about (-1.66, 0.41) in world units.
        text->SetPosition(at + (kOffset1 + Vector3{-72, 13, 0}) * fPosFactor);
        m_text = text->gameObject()->GetComponent<TxtFlyAnima>();
        if (m_text) m_text->ShowUpAnimation(e);
    }
    // A factor of 0 or 1 leaves e unchanged. With e = 3 and f = 2 there are 6 keys, spawned from 0
    // to 0.5 s.
    m_toSpawn = f > 1 ? e * f : e;
    engine::Ref<AddFightItemAnimaPanel> self(this);
    engine::Ref<Transform> targetRef(target);
    engine::Sequence seq = engine::Tweens::NewSequence().SetLink(this);
    for (int k = 1; k <= m_toSpawn; ++k)
        seq.InsertCallback(static_cast<float>(k - 1) * 0.1f, [self, targetRef] {
            if (self && targetRef) self->SpawnPassKey(targetRef.get());
        });
    // Without a doubling there is no tag to wait for, so the text gets its final number at once.
    if (f < 2) {
        if (m_text) m_text->DoubleTxt(e, false);
        return;
    }
    Transform* tag = Copy("DoubleTag");
    if (!tag) {
        if (m_text) m_text->DoubleTxt(e * f, true);
        return;
    }
    tag->SetLocalPosition({0, 450, 0});
    tag->SetAsFirstSibling();
    auto* skel =
        tag->Find("SpineAni") ? tag->Find("SpineAni")->gameObject()->GetComponent<engine::SkeletonGraphic>() : nullptr;
    // Shifts the tag's "temp" bone by the offset from the tag to the text, scaled by 0.01, so both
    // must already have their positions here.
    if (skel && m_text)
        if (engine::Bone* bone = skel->skeleton().FindBone("temp")) {
            const Vector3 d = (m_text->transform()->localPosition() - tag->localPosition()) * 0.01f;
            bone->x = d.x;
            bone->y = d.y;
        }
    engine::Ref<GameObject> tagRef(tag->gameObject());
    const int total = e * f;
    // The doubled total reaches the text when the tag's animation ends. The refs guard against the
    // panel or the tag being destroyed in the meantime.
    PlayOnce(skel, "double tag", [self, tagRef, total] {
        AudioMgr::Instance().PlaySound(kKeySound);
        if (tagRef) engine::Destroy(tagRef.get());
        if (self && self->m_text) self->m_text->DoubleTxt(total, true);
    });
}

void AddFightItemAnimaPanel::SpawnPassKey(Transform* target) {
    Transform* key = Copy("PassCheckItem");
    // Counted before the copy is checked, so a key that could not be made still brings m_spawned
    // up to m_toSpawn.
    ++m_spawned;
    if (!key) {
        engine::Log::Warning("AddFightItemAnimaPanel: no key template; the key counts as arrived");
        OnPassKeyArrived(nullptr);
        return;
    }
    key->SetAsFirstSibling();
    // The first key fixes the base point. Later ones are scattered around it, 25 to 50 units to
    // the right and up to 25 up or down, so they don't overlap exactly.
    if (!m_firstSet) {
        m_vecFirst = target->position() + kOffset1 * fPosFactor;
        m_firstSet = true;
        key->SetPosition(m_vecFirst);
    } else {
        const float r1 = static_cast<float>(CryptoRandom::RandomInRange(25, 50));
        const float r2 = static_cast<float>(CryptoRandom::RandomInRange(-25, 25));
        key->SetPosition(m_vecFirst + Vector3{r1, r2, 0} * fPosFactor);
    }
    Transform* spine = key->Find("SpineAni");
    auto* skel = spine ? spine->gameObject()->GetComponent<engine::SkeletonGraphic>() : nullptr;
    if (skel)
        if (engine::Bone* bone = skel->skeleton().FindBone("temp")) {
            // Gives (-113, -4) * -0.01 = (1.13, 0.04): the sign is reversed because the key sits
            // to the left of the button and the bone must point back to it.
            const Vector3 d = (kOffset1 + Vector3{27, -44, 0}) * -0.01f;
            bone->x = d.x;
            bone->y = d.y;
        }
    // Must come before PlayOnce, which may report the arrival immediately; the key would otherwise
    // be added after its removal and stay in flight forever.
    m_keys.emplace_back(key->gameObject());
    engine::Ref<AddFightItemAnimaPanel> self(this);
    engine::Ref<GameObject> keyRef(key->gameObject());
    PlayOnce(skel, "key", [self, keyRef] {
        AudioMgr::Instance().PlaySound(kKeySound);
        if (self) self->OnPassKeyArrived(keyRef.get());
    });
}

// Takes null for a key that had no copy. An empty m_keys alone does not mean the end, since an
// early key can land before the next one is spawned; the spawn count has to be reached too.
void AddFightItemAnimaPanel::OnPassKeyArrived(GameObject* key) {
    if (key) {
        m_keys.erase(std::remove(m_keys.begin(), m_keys.end(), engine::Ref<GameObject>(key)), m_keys.end());
        engine::Destroy(key);
    }
    // The last key: every key spawned and none left in flight.
    if (!m_keys.empty() || m_spawned < m_toSpawn || m_credited) return;
    // Set before the credit is applied, so a further arrival returns early instead of crediting
    // again.
    m_credited = true;
    Services& s = services();
    if (s.applyFightPassExp) s.applyFightPassExp();
    if (Transform* target = m_target.get()) UIEffectSpawner::Spawn(kArriveEffect, target, target->position(), 1.4f);
    engine::Ref<AddFightItemAnimaPanel> self(this);
    // Leaves the arrival effect 1.2 s before the panel closes. The sequence is linked to the
    // panel, and the callback checks the ref as well.
    engine::Tweens::NewSequence()
        .AppendInterval(1.2f)
        .AppendCallback([self] {
            if (!self) return;
            // Moved out first, because running it closes the panel that owns m_done.
            auto done = std::move(self->m_done);
            self->m_done = nullptr;
            if (done) done();
        })
        .SetLink(this);
}

}  // namespace game
