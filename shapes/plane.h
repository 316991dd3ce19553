// A two-sided textured square of half-size 1 in the plane z = 0, compiled
// into a display list.
#pragma once

#include "engine/object3D.h"

class plane : public object3D {
public:
    plane();
    object3D* clone() override;
    void draw(bool pass) override;
};
