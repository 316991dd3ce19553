// Back in space: the chase, the shark and the dalekships.
#include "show/scene.h"

namespace show {

void animateSpaceChaseScene(float /*t*/) {}

void animateSharkScene(float /*t*/) {}

void animateDalekshipScene(float /*t*/) {}

}  // namespace show
