/*
 * Registers the special ball classes with the engine's component registry, one templated call per
 * class, when RegisterSpecialBallComponents is called.
 */
#include "game/balls/special/SpecialBallComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/balls/special/AnimalBall.h"
#include "game/balls/special/ArrowsBall.h"
#include "game/balls/special/BallCountBalls.h"
#include "game/balls/special/BalloonBall.h"
#include "game/balls/special/BangaloreBall.h"
#include "game/balls/special/CandleBall.h"
#include "game/balls/special/ChangeColorBall.h"
#include "game/balls/special/ColorBottleBall.h"
#include "game/balls/special/DoubleColor2Ball.h"
#include "game/balls/special/DoubleColorBall.h"
#include "game/balls/special/DragonBabyBall.h"
#include "game/balls/special/FireworkBall.h"
#include "game/balls/special/KeyBall.h"
#include "game/balls/special/LampBall.h"
#include "game/balls/special/LavaBall.h"
#include "game/balls/special/MagicBottleBall.h"
#include "game/balls/special/PocketsBall.h"
#include "game/balls/special/PotBall.h"
#include "game/balls/special/QuestionBall.h"
#include "game/balls/special/RandomSkillBall.h"
#include "game/balls/special/RuneBall.h"
#include "game/balls/special/SlimeBall.h"
#include "game/balls/special/SnowballBall.h"
#include "game/balls/special/SnowmanBall.h"
#include "game/balls/special/StoneBall.h"
#include "game/balls/special/ThunderboltBall.h"
#include "game/balls/special/TimedBombBall.h"
#include "game/balls/special/WoodBall.h"

namespace game {

// Each call names its class as a template argument, so that class's header has to be included
// above; a new kind needs both the include and a line here. No result is read and no call uses
// another's, so a missing line shows no error at this point.
void RegisterSpecialBallComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<KeyBall>();
    ComponentRegistry::Register<DragonBabyBall>();
    ComponentRegistry::Register<PocketsBall>();
    ComponentRegistry::Register<PotBall>();
    ComponentRegistry::Register<DoubleColorBall>();
    ComponentRegistry::Register<DoubleColor2Ball>();
    ComponentRegistry::Register<ChangeColorBall>();
    ComponentRegistry::Register<ColorBottleBall>();
    ComponentRegistry::Register<MagicBottleBall>();
    ComponentRegistry::Register<QuestionBall>();
    ComponentRegistry::Register<RandomSkillBall>();
    // AddBall, SubBall, AddOrSubBall and ChangeAddBall have no header of their own name above;
    // BallCountBalls.h is the include that matches no single class.
    ComponentRegistry::Register<AddBall>();
    ComponentRegistry::Register<SubBall>();
    ComponentRegistry::Register<AddOrSubBall>();
    ComponentRegistry::Register<ChangeAddBall>();
    ComponentRegistry::Register<WoodBall>();
    ComponentRegistry::Register<StoneBall>();
    ComponentRegistry::Register<ThunderboltBall>();
    ComponentRegistry::Register<LavaBall>();
    ComponentRegistry::Register<SlimeBall>();
    ComponentRegistry::Register<SnowmanBall>();
    // Its methods are defined beside the snowman's, but it is a class of its own, and
    // PlaceSnowball asks the factory for it by kind during play, so the snowman's line does not
    // cover it.
    ComponentRegistry::Register<SnowballBall>();
    ComponentRegistry::Register<RuneBall>();
    ComponentRegistry::Register<AnimalBall>();
    ComponentRegistry::Register<BalloonBall>();
    ComponentRegistry::Register<TimedBombBall>();
    ComponentRegistry::Register<FireworkBall>();
    ComponentRegistry::Register<ArrowsBall>();
    ComponentRegistry::Register<BangaloreBall>();
    ComponentRegistry::Register<CandleBall>();
    ComponentRegistry::Register<LampBall>();
}

}  // namespace game
