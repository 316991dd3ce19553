#pragma once

#include "engine/object3D.h"
#include "models/composite.h"

class hawkbase;
class hawkmid;
class hawktop;
class shipwing;
class torus;

// The fighter: three stacked hull slabs, three red wing plates and a dark
// ring round the front of the upper hull. Every part hangs from mid, so a
// size set on the hawk scales all of it. It has no motion of its own.
class hawk : public object3D {
public:
    hawktop* top = nullptr;
    hawkmid* mid = nullptr;
    hawkbase* base = nullptr;
    shipwing* wing1 = nullptr;    // +z side
    shipwing* wing2 = nullptr;    // -z side
    shipwing* tailFin = nullptr;  // upright on the upper hull
    torus* ring = nullptr;

    hawk();
    object3D* clone() override;
    void hide() override { parts().hideAll(); }
    void show() override { parts().showAll(); }

private:
    partList parts();
};
