#pragma once

#include "engine/object3D.h"
#include "models/composite.h"
#include "shapes/cylinder.h"
#include "shapes/gear.h"

// The dalek's neck: a dark core in a flattened gear ring, with four thin
// rings round it.
class dnecksection : public object3D {
public:
    cylinder* core = nullptr;
    cylinder* ring1 = nullptr;
    cylinder* ring2 = nullptr;
    cylinder* ring3 = nullptr;
    cylinder* ring4 = nullptr;
    gear* gearRing = nullptr;

    dnecksection();
    object3D* clone() override;
    void hide() override { parts().hideAll(); }
    void show() override { parts().showAll(); }

private:
    partList parts() { return partList() << core << gearRing << ring1 << ring2 << ring3 << ring4; }
};
