/*
 * Shows one level of the decline event as a plain step or as a step with a reward box. SetData
 * picks the look by comparing the level with the player's current one and stores it in mLv, which
 * the avatar position and the reward preview read later, so it has to run before them.
 */
#include "game/events/decline/DeclineItem.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/ConfigValueParser.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/UILayers.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/ui/UIHelper.h"

namespace game {

namespace {

constexpr const char* kName = "DeclineItem";

// A missing child or component is logged and gives an empty ref, which is why the users of these
// parts test them first.
template <class T> engine::Ref<T> Part(engine::Transform* root, const char* path) {
    engine::Transform* t = root->Find(path);
    T* c = t ? t->gameObject()->GetComponent<T>() : nullptr;
    if (!c) engine::Log::Warning(engine::Format("{0}: no part \"{1}\"", kName, path));
    return engine::Ref<T>(c);
}

}  // namespace

// Box level 1 gives the skin "bx21".
std::string DeclineItem::BoxSkin(int32_t boxLevel) { return engine::Format("bx{0}", boxLevel + 20); }

void DeclineItem::Awake() { Bind(); }

void DeclineItem::Bind() {
    // SetData also calls this, so the parts are there even if it runs before Awake; the flag keeps
    // the lookup to one time.
    if (m_bBound) return;
    m_bBound = true;
    engine::Transform* root = transform();
    mImageIcon = Part<engine::Image>(root, "ImageIcon");
    mTextLv = Part<engine::Text>(root, "TextLv");
    mBoxAnim = Part<engine::SkeletonGraphic>(root, "BoxAnim");
    mBtnBox = Part<ButtonEx>(root, "ImageBox");
    mPosAvatar1 = engine::Ref<engine::Transform>(root->Find("PosAvatar1"));
    mPosAvatar2 = engine::Ref<engine::Transform>(root->Find("PosAvatar2"));
}

void DeclineItem::SetData(int32_t level) {
    Bind();
    if (level > PlayerDataHub::DeclineMaxLevel) {
        // Past the last level the item is hidden and mLv stays at the maximum, so later lookups
        // still use a level in range.
        mLv = PlayerDataHub::DeclineMaxLevel;
        gameObject()->SetActive(false);
        return;
    }
    mLv = level;
    gameObject()->SetActive(true);
    if (mTextLv) mTextLv->SetText(std::to_string(level));
    const int32_t c = PlayerDataHub::GetDeclineData().m_nCurLevel;
    // SetData can run again on the same item; without this, one tap would open a preview for each
    // earlier call, and a plain level would keep an old box's listener.
    if (mBtnBox) mBtnBox->onClick().RemoveAllListeners();
    if (!PlayerDataHub::IsDeclineRewardLevel(level)) {
        if (mBoxAnim) mBoxAnim->gameObject()->SetActive(false);
        LoadDeclineSprite(c < level ? "levelclose" : "levelopen");
        return;
    }
    LoadDeclineSprite(c < level ? "levelclose2" : "levelopen2");
    // The current level itself counts as reached but not won. With current level 5, a box at 4 is
    // opened, one at 5 has the open sprite but an idle box, and one at 6 has the closed sprite.
    const bool won = level < c;
    if (engine::SkeletonGraphic* box = mBoxAnim.get()) {
        box->gameObject()->SetActive(true);
        // Skin, loop and starting animation are set before Initialize(true), which rebuilds the
        // skeleton from them; the animation is chosen after it, on the new state.
        box->skeletonInstance().initialSkinName = BoxSkin(PlayerDataHub::GetDeclineBoxLevel(level));
        box->skeletonInstance().startingLoop = false;
        box->skeletonInstance().startingAnimation.clear();
        box->Initialize(true);
        if (box->valid()) box->state().SetAnimation(0, won ? "opened" : "idle", true);
        // An unwon box stands still.
        box->skeletonInstance().timeScale = won ? 1.0f : 0.0f;
    }
    // Only a box not yet won answers a tap with its preview.
    if (won || !mBtnBox) return;
    engine::Ref<DeclineItem> self(this);
    mBtnBox->onClick().AddListener([self] {
        if (self) self->ShowBoxPreview();
    });
}

engine::Vector3 DeclineItem::GetAvatarPos() const {
    // Levels with a box use their own anchor for the avatar; if the anchor is missing, the item's
    // own position serves.
    const bool box = PlayerDataHub::IsDeclineRewardLevel(mLv);
    const engine::Transform* anchor = box ? mPosAvatar2.get() : mPosAvatar1.get();
    return anchor ? anchor->position() : transform()->position();
}

std::pair<engine::Vector3, float> DeclineItem::GetRewardBox() const {
    // Without a box the caller still gets a usable start: the item's position at scale 1.
    if (!mBoxAnim) return {transform()->position(), 1.0f};
    const engine::Transform* box = mBoxAnim->transform();
    return {box->position(), box->localScale().x};
}

void DeclineItem::LoadDeclineSprite(const std::string& name) {
    if (!mImageIcon) return;
    mImageIcon->SetSprite(engine::Format(kSpriteFormat, name));
    // Takes the size of the sprite just set, so it has to come after SetSprite.
    mImageIcon->SetNativeSize();
}

void DeclineItem::ShowBoxPreview() {
    if (!mBtnBox) return;
    // The rewards are looked up at the tap from mLv, not stored when the listener is added.
    UIHelper::ShowRewardPreview(UILayers::s_popPanel.get(), mBtnBox->gameObject(),
                                ConfigValueParser::FormatRewardList(PlayerDataHub::GetDeclineRewardItems(mLv)), 0);
}

}  // namespace game
