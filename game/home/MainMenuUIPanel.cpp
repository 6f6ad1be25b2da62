/*
 * Runs the main menu's bottom bar and the five pages that scroll beside each other above it. Bar
 * buttons, pages and label terms share one index from 0 to 4, and _curPage holds the selected one.
 * A tap or a ChangeMainTab event goes through BottomBtnClickEvent, which scrolls the page view; a
 * swipe comes back from the page view through OnPageViewChanged. Both store _curPage before they
 * animate the bar, and both ignore the page already selected, which keeps the two directions from
 * triggering each other.
 */
#include "game/home/MainMenuUIPanel.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/ui/views/PageView.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/startup/GameController.h"
#include "game/ui/UIHelper.h"

namespace game {

namespace {
// The position in this array is the page index, so the order must match the slots in
// InitUIComponents and the children Page1 to Page5.
constexpr const char* kButtonPaths[MainMenuUIPanel::kPageCount] = {
    "Panel_bottom/ExBtn_shop", "Panel_bottom/ExBtn_event", "Panel_bottom/ExBtn_home", "Panel_bottom/ExBtn_rank",
    "Panel_bottom/ExBtn_setting"};

engine::Ref<engine::Transform> Find(engine::Transform* root, const std::string& path) {
    engine::Transform* t = root->Find(path);
    if (!t) engine::Log::Warning("MainMenuUIPanel: no child \"" + path + "\"");
    return engine::Ref<engine::Transform>(t);
}
}  // namespace

void MainMenuUIPanel::Awake() {
    InitUIComponents();
    BasePanel::Awake();
    // Needs the page references that InitUIComponents has just collected.
    LayoutPages();
}

void MainMenuUIPanel::InitUIComponents() {
    engine::Transform* root = transform();
    if (engine::Transform* s = root->Find("Scroll_home"))
        Scroll_home = s->gameObject()->GetComponent<engine::ScrollRect>();
    Trans_Pages = Find(root, "Scroll_home/Viewport/Trans_Pages");
    Trans_Menu_Select = Find(root, "Panel_bottom/Trans_Menu_Select");
    engine::Ref<engine::Transform>* slots[kPageCount] = {&Trans_shop, &Trans_event, &Trans_home, &Trans_rank,
                                                         &Trans_setting};
    // Cleared first, so a repeated call does not append a second set of buttons and pages.
    BottomBtnTfs.clear();
    PageTfs.clear();
    for (int i = 0; i < kPageCount; ++i) {
        *slots[i] = Find(root, kButtonPaths[i]);
        // A missing button is still pushed as an empty reference; skipping it would shift the
        // index of those after it.
        BottomBtnTfs.push_back(*slots[i]);
        if (Trans_Pages) PageTfs.push_back(Find(Trans_Pages.get(), "Page" + std::to_string(i + 1)));
    }
}

// Gives each page the panel's width and sets them side by side, with the middle one at the centre.
void MainMenuUIPanel::LayoutPages() {
    engine::RectTransform* self = gameObject()->rectTransform();
    engine::RectTransform* content = Trans_Pages ? Trans_Pages->gameObject()->rectTransform() : nullptr;
    if (!self || !content) return;
    const float w = self->rect().width;
    // A width of 0 means the panel has no size yet; OnRectTransformDimensionsChange calls again
    // once it has. An unchanged width needs no new layout.
    if (w <= 0 || w == m_laidOutWidth) return;
    m_laidOutWidth = w;
    const int n = static_cast<int>(PageTfs.size());
    content->SetSizeWithCurrentAnchors(true, w * static_cast<float>(n));
    for (int i = 0; i < n; ++i) {
        engine::RectTransform* page =
            PageTfs[static_cast<size_t>(i)] ? PageTfs[static_cast<size_t>(i)]->gameObject()->rectTransform() : nullptr;
        if (!page) continue;
        page->SetSizeWithCurrentAnchors(true, w);
        // With a width of 1080 and five pages, n / 2 is 2, so the pages sit at -2160, -1080, 0,
        // 1080 and 2160. The height offset is kept.
        page->SetAnchoredPosition({w * static_cast<float>(i - n / 2), page->anchoredPosition().y});
    }
}

void MainMenuUIPanel::OnRectTransformDimensionsChange() { LayoutPages(); }

// Looked up on each call and null when the scroll view or its PageView is missing, so callers test
// the result.
PageView* MainMenuUIPanel::Pages() const {
    return Scroll_home ? Scroll_home->gameObject()->GetComponent<PageView>() : nullptr;
}

void MainMenuUIPanel::OnPanelInit() {
    for (int i = 0; i < static_cast<int>(BottomBtnTfs.size()); ++i) {
        engine::Transform* t = BottomBtnTfs[static_cast<size_t>(i)].get();
        auto* button = t ? t->gameObject()->GetComponent<ButtonEx>() : nullptr;
        if (!button) continue;
        engine::Ref<MainMenuUIPanel> self(this);
        // The index is captured by value, as the loop variable is gone when the click arrives.
        button->onClick().AddListener([self, i] {
            if (MainMenuUIPanel* p = self.get()) p->BottomBtnClickEvent(i);
        });
    }
    if (PageView* pages = Pages()) {
        engine::Ref<MainMenuUIPanel> self(this);
        pages->OnPageChanged = [self](int page) {
            if (MainMenuUIPanel* p = self.get()) p->OnPageViewChanged(page);
        };
    }
    auto& bus = GameEventBus::Instance();
    bus.AddListener(DataEventNames::PropItemClaim, GameEventHandler::Bind(this, &MainMenuUIPanel::OnPropItemClaim));
    bus.AddListener(DataEventNames::ChangeMainTab,
                    GameEventHandler::Bind(this, &MainMenuUIPanel::OnChangeMainTabRequest));
    // The asset shows home selected; its labels follow the current language from the start.
    RefreshLabels();
}

void MainMenuUIPanel::OnPanelStart(engine::Transform* self) {
    // The page view may start after the panel: its page positions are needed now.
    if (PageView* pages = Pages(); pages && pages->PageCount() == 0) pages->Start();
    // Five buttons give 5 / 2 = 2, the home page. Outside event mode the call below therefore asks
    // for the page already selected and returns at once; in event mode it moves to page 1.
    _curPage = static_cast<int>(BottomBtnTfs.size()) / 2;
    BottomBtnClickEvent(GameController::eGameMode == GameMode::Event ? 1 : 2);
}

void MainMenuUIPanel::BottomBtnClickEvent(int page) {
    if (page == _curPage) return;
    // Stored before the scroll begins: when the page view reports this page, OnPageViewChanged
    // finds it already selected and does not animate the bar again.
    _curPage = page;
    if (PageView* pages = Pages()) pages->ScrollToPage(page, _moveDt);
    RefreshBottomButtons(page);
    GameEventBus::Instance().Send(DataEventNames::OnChangeMainTab, page);
}

// Label terms count from 1, so button 0 takes the term ending in 1.
void MainMenuUIPanel::RefreshLabels() {
    for (size_t i = 0; i < BottomBtnTfs.size(); ++i) {
        engine::Transform* txt = BottomBtnTfs[i] ? BottomBtnTfs[i]->Find("Txt") : nullptr;
        if (auto* text = txt ? txt->gameObject()->GetComponent<engine::Text>() : nullptr)
            text->SetText(engine::Localization::GetTranslation(kLabelTerm + std::to_string(i + 1)));
    }
}

void MainMenuUIPanel::RefreshBottomButtons(int page) {
    if (BottomBtnTfs.empty()) return;
    // The texts are looked up again on each change of page, so a new language shows from the next
    // one on.
    RefreshLabels();
    for (int i = 0; i < static_cast<int>(BottomBtnTfs.size()); ++i) {
        engine::Transform* button = BottomBtnTfs[static_cast<size_t>(i)].get();
        if (!button) continue;
        engine::Transform* image = button->Find("Image");
        engine::Transform* txt = button->Find("Txt");
        engine::RectTransform* rect = button->gameObject()->rectTransform();
        if (i == page) {
            if (engine::Transform* selector = Trans_Menu_Select.get()) {
                // Ends a move still under way; with quick taps two tweens would otherwise pull the
                // selector to different buttons.
                engine::Tweens::Kill(selector);
                engine::DOMove(selector, button->position(), _moveDt);
            }
            if (rect) engine::DOSizeDelta(rect, {160, 126}, _moveDt);
            if (image) {
                engine::DOLocalMoveY(image, 103, _moveDt);
                // OutBack carries the icon past 1.1 before it settles there.
                engine::DOScale(image, 1.1f, _moveDt).SetEase(engine::Ease::OutBack, 15);
            }
            if (txt) {
                txt->gameObject()->SetActive(true);
                engine::DOScale(txt, 1.1f, _moveDt);
            }
        } else {
            if (rect) engine::DOSizeDelta(rect, {140, 126}, _moveDt);
            if (image) {
                engine::DOLocalMoveY(image, 63, _moveDt);
                engine::DOScale(image, 1.0f, _moveDt);
            }
            if (txt) txt->gameObject()->SetActive(false);
        }
        // The selected button stops taking clicks and the one left behind takes them again.
        if (auto* click = button->gameObject()->GetComponent<ButtonEx>()) click->SetEnabled(i != page);
    }
}

void MainMenuUIPanel::OnPageViewChanged(int page) {
    if (page == _curPage) return;
    _curPage = page;
    RefreshBottomButtons(page);
}

void MainMenuUIPanel::OnPropItemClaim(EventArgs&) {
    engine::Transform* home = Trans_home.get();
    if (!home) return;
    UIHelper::PunchWithEffect(home, kClaimEffect, home->Find("Image"), engine::Vector3{});
}

// Any sender can raise this event, so type and range are checked here; BottomBtnClickEvent itself
// accepts any number. Pages 0 to 4 pass, while 5 and -1 are logged and dropped.
void MainMenuUIPanel::OnChangeMainTabRequest(EventArgs& args) {
    if (args.isNone() || !args.Is<int32_t>(0)) {
        engine::Log::Warning("ChangeMainTab: the page is not an integer; ignored");
        return;
    }
    const int page = args.Get<int32_t>(0);
    if (page < 0 || page >= kPageCount) {
        engine::Log::Warning(engine::Format("ChangeMainTab: no page {0}; ignored", page));
        return;
    }
    BottomBtnClickEvent(page);
}

void MainMenuUIPanel::OnPanelDestroy() {
    // Clears the callback as well as the bus listeners, so the page view holds nothing that
    // belongs to this panel.
    if (PageView* pages = Pages()) pages->OnPageChanged = nullptr;
    auto& bus = GameEventBus::Instance();
    bus.RemoveListener(DataEventNames::PropItemClaim, GameEventHandler::Bind(this, &MainMenuUIPanel::OnPropItemClaim));
    bus.RemoveListener(DataEventNames::ChangeMainTab,
                       GameEventHandler::Bind(this, &MainMenuUIPanel::OnChangeMainTabRequest));
}

}  // namespace game
