// The organic cro spaceship: a textured hull along X with four engine pods
// on struts, a mast with two balls, two side balls, two tusk pairs at the
// nose (-X) and a trail streaming from each pod towards +X. Its nozzles
// pulse red.
#pragma once

#include "engine/object3D.h"
#include "models/composite.h"

class croafterburn;
class crohorns;
class cylinder;
class texture;
class tsphere;

class croship : public object3D {
public:
    crohorns* horns[2] = {};
    cylinder* struts[4] = {};
    cylinder* mast = nullptr;
    cylinder* nozzles[4] = {};
    texture* texOrganic = nullptr;
    texture* texOrganicYellow = nullptr;
    texture* texOrganicYellow2 = nullptr;
    // Loaded like the others but given to no part: each trail loads its own.
    texture* texAftertrail = nullptr;
    tsphere* hull = nullptr;
    tsphere* mastBalls[2] = {};
    tsphere* pods[4] = {};
    tsphere* sideBalls[2] = {};
    croafterburn* afterburns[4] = {};

    croship();
    object3D* clone() override;
    void hide() override;
    void show() override;
    // Nozzle colour from t alone: |sin(200 t)| red.
    virtual void animate(float t);

private:
    void forEachPart(partOp op);
};
