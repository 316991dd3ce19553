// The landing and the ground battle.
#include "show/scene.h"

namespace show {

void animateLandingBattleScene(float /*t*/) {}

}  // namespace show
