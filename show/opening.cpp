// The opening: the cro fleet, the croatoan, the spheres and the planet.
#include "show/scene.h"

namespace show {

void animateCroFleetScene(float /*t*/) {}

void animateCroatoanScene(float /*t*/) {}

void animateSpheresScene(float /*t*/) {}

void animateDizaduScene(float /*t*/) {}

}  // namespace show
