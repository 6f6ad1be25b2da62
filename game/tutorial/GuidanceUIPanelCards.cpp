// The overlay's dispatch of introduction cards.
#include <utility>

#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/tutorial/GuidanceUIPanel.h"
#include "game/tutorial/GuideCard.h"

namespace game {

namespace {

void CardError(const GuidanceConfigRow& model, const std::string& emType, const std::string& why) {
    engine::Log::Error("GuidanceUIPanel: guide " + std::to_string(model.ID) + " , " + emType + ": " + why);
}

}  // namespace

// Prepares a card in a fixed order: Attach gives it the frame its lookups need, Build comes before
// the bindings, BindActions fills onInit, and onInit sets the starting picture before the frame is
// shown. The animation starts from DoShow's callback.
void GuidanceUIPanel::ShowGuidanceStep(engine::GameObject* stepObject, const GuidanceConfigRow& model,
                                       const GuidanceStepConfig& step) {
    if (!stepObject) return;
    // The previous card's pass is stopped here, because m_AniSeqence holds one sequence and would
    // lose track of it once the new card stores its own.
    m_AniSeqence.Kill(false);
    m_AniSeqence = {};
    stepObject->SetActive(true);
    // A type without a kind, or a card without its frame or start button, would
    // leave the overlay standing with nothing to press: end the guide here.
    std::shared_ptr<GuideCard> card = GuideCardRegistry::Get().Create(step.emType);
    if (!card) {
        CardError(model, step.emType, "no card of this kind");
        CloseAndCallBack();
        return;
    }
    engine::Transform* imgBg = stepObject->transform()->Find("ImgBg");
    ButtonEx* start = nullptr;
    if (imgBg)
        if (engine::Transform* t = imgBg->Find("BtnStart")) start = t->gameObject()->GetComponent<ButtonEx>();
    if (!imgBg || !start) {
        CardError(model, step.emType, imgBg ? "no start button \"ImgBg/BtnStart\"" : "no card frame \"ImgBg\"");
        CloseAndCallBack();
        return;
    }
    card->Attach(this, imgBg, step.emType);
    m_card = card;
    if (engine::Transform* desc = imgBg->Find("TxtDesc"))
        if (auto* text = desc->gameObject()->GetComponent<engine::Text>())
            text->SetText(engine::Localization::GetTranslation(step.TipDesc));
    card->Build();
    // m_card holds the card; the button and the show callback hold weak pointers, so a late press
    // or callback after the card is dropped does nothing.
    std::weak_ptr<GuideCard> weak = card;
    start->onClick().AddListener([weak] {
        if (auto c = weak.lock()) c->OnStartButton();
    });
    card->BindActions();
    card->onInit();
    DoShow(imgBg, [weak] {
        if (auto c = weak.lock()) c->StartCallback();
    });
}

void GuidanceUIPanel::HideCard(engine::Transform* imgBg) {
    // The hide ends later, so the overlay is held by Ref and the guide moves on only if it still
    // exists.
    engine::Ref<GuidanceUIPanel> self(this);
    DoHide(imgBg, [self] {
        if (GuidanceUIPanel* panel = self.get()) panel->CloseAndNextStep();
    });
}

}  // namespace game
