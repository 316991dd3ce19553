// A pair of curved tusks: the horns of the cro ships and the croatoan's head.
#pragma once

#include "engine/object3D.h"
#include "models/composite.h"

class extrusion;

class crohorns : public object3D {
public:
    extrusion* tusks[2] = {nullptr, nullptr};

    crohorns();
    object3D* clone() override;
    void hide() override;
    void show() override;

private:
    void forEachPart(partOp op);
};
