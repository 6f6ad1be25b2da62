// Every list of card kinds; each list registers its kinds by step type name.
#include "game/tutorial/GuideCard.h"
#include "game/tutorial/cards/CardKit.h"

namespace game {

void RegisterGuideCards(GuideCardRegistry& r) {
    RegisterFirstCards(r);
    RegisterRemainingCards(r);
}

}  // namespace game
