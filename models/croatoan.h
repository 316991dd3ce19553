// The four-legged croatoan: a head at its origin, a textured neck and body
// hung from a small pivot cube, two arms ending in claws with tusks, and
// four legs. It sways its head, shoulders and arm tusks.
#pragma once

#include "engine/object3D.h"
#include "models/composite.h"

class crohead;
class croleg;
class cube;
class cylinder;
class extrusion;
class sphere;
class texture;
class tsphere;

class croatoan : public object3D {
public:
    crohead* head = nullptr;
    cube* pivot = nullptr;
    extrusion* clawA = nullptr;
    extrusion* tuskA = nullptr;
    extrusion* clawB = nullptr;
    extrusion* tuskB = nullptr;
    cylinder* armA = nullptr;
    cylinder* armB = nullptr;
    texture* texOrganic = nullptr;
    texture* texOrganicYellow = nullptr;   // loaded but given to no part
    texture* texOrganicYellow2 = nullptr;  // loaded but given to no part
    sphere* shoulderA = nullptr;
    sphere* shoulderB = nullptr;
    croleg* legs[4] = {};
    tsphere* body = nullptr;
    tsphere* neck = nullptr;

    croatoan();
    object3D* clone() override;
    void hide() override;
    void show() override;
    // Head, shoulder and tusk angles from t alone, on a = 30 t degrees.
    virtual void animate(float t);

private:
    void forEachPart(partOp op);
};
