// One croatoan leg: a ball joint, a limb and a clawed foot, all brown.
#pragma once

#include "engine/object3D.h"
#include "models/composite.h"

class cylinder;
class extrusion;
class sphere;

class croleg : public object3D {
public:
    extrusion* foot = nullptr;
    cylinder* limb = nullptr;
    sphere* joint = nullptr;

    croleg();
    object3D* clone() override;
    void hide() override;
    void show() override;

private:
    void forEachPart(partOp op);
};
