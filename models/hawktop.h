#pragma once

#include "engine/object3D.h"

// The hawk's upper hull in three levels (y = -1, 0, 0.5), nose along +x.
// Vertices 16 and 17 repeat 14 and 15, so the last top face has no area and
// no normal.
class hawktop : public object3D {
public:
    hawktop();
    object3D* clone() override;
};
