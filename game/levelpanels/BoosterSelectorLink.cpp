#include "game/levelpanels/BoosterSelectorLink.h"

#include <vector>

#include "game/framework/FrameworkStandIns.h"
#include "game/framework/ui/TransformUIHelper.h"

namespace game {

namespace {
BoosterSelectorLink& Link() {
    static BoosterSelectorLink link;
    return link;
}
void Note() { standin::NoteOnce("SelectSkillPanel is not connected to the fail panel: no booster is chosen there"); }
}  // namespace

BoosterSelectorLink& BoosterSelectorLink::Get() {
    BoosterSelectorLink& link = Link();
    // init speaks for the whole table: if only the other functions were connected, they would be
    // overwritten here.
    if (!link.init) UseStandIn();
    return link;
}

void BoosterSelectorLink::UseStandIn() {
    BoosterSelectorLink& link = Link();
    link.init = [](engine::Transform*, int32_t, int32_t) { Note(); };
    link.addSelectedItemToFight = [](engine::Transform*) { Note(); };
    link.watchAdGetRandomSkill = [](engine::Transform*) {
        Note();
        // Yields one of the four ids, not 0, in keeping with the constant 4 of boostersLeft.
        return TransformUIHelper::RandomItem(std::vector<int32_t>{20001, 20002, 20004, 20005});
    };
    link.boostersLeft = [](engine::Transform*) { return 4; };
}

}  // namespace game
