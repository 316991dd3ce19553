// The dalek finale.
#include "show/scene.h"

namespace show {

void animateDalekScene(float /*t*/) {}

}  // namespace show
