#pragma once

#include "engine/object3D.h"
#include "models/composite.h"
#include "shapes/extrusion.h"

// The dalek's gun arm: a barrel with three fins round it.
class dgun : public object3D {
public:
    extrusion* barrel = nullptr;
    extrusion* fin1 = nullptr;
    extrusion* fin2 = nullptr;
    extrusion* fin3 = nullptr;

    dgun();
    object3D* clone() override;
    void hide() override { parts().hideAll(); }
    void show() override { parts().showAll(); }

private:
    partList parts() { return partList() << barrel << fin1 << fin2 << fin3; }
};
