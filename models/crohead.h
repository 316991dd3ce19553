// The croatoan's head: a textured skull ellipsoid on a small pivot cube,
// with a tusk pair at the front, two eyes and two antennae at the back.
#pragma once

#include "engine/object3D.h"
#include "models/composite.h"

class crohorns;
class cube;
class cylinder;
class texture;
class tsphere;

class crohead : public object3D {
public:
    crohorns* horns = nullptr;
    cube* pivot = nullptr;
    cylinder* antennae[2] = {};
    texture* texOrganic = nullptr;
    texture* texOrganicYellow = nullptr;  // loaded but given to no part
    texture* texOrganicYellow2 = nullptr;
    tsphere* skull = nullptr;
    tsphere* eyes[2] = {};

    crohead();
    object3D* clone() override;
    void hide() override;
    void show() override;

private:
    void forEachPart(partOp op);
};
