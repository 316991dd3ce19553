#pragma once

#include "engine/object3D.h"
#include "models/composite.h"
#include "shapes/cylinder.h"
#include "shapes/sweep.h"
#include "shapes/torus.h"

// The dalek's eye stalk: a hinge disc, the stalk on it and three rings on the
// stalk.
class deye : public object3D {
public:
    cylinder* disc = nullptr;
    sweep* stalk = nullptr;
    torus* ring1 = nullptr;
    torus* ring2 = nullptr;
    torus* ring3 = nullptr;

    deye();
    object3D* clone() override;
    void hide() override { parts().hideAll(); }
    void show() override { parts().showAll(); }

private:
    partList parts() { return partList() << disc << stalk << ring1 << ring2 << ring3; }
};
