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
    void hide() override { forEachPart(&object3D::hide); }
    void show() override { forEachPart(&object3D::show); }

private:
    void forEachPart(partOp op) { partList(op) << barrel << fin1 << fin2 << fin3; }
};
