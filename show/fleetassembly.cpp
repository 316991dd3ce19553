// The fleet assembly and the hawk attack.
#include "show/scene.h"

namespace show {

void animateFleetAssemblyScene(float /*t*/) {}

void animateHawkAttackScene(float /*t*/) {}

}  // namespace show
