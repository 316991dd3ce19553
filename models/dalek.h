#pragma once

#include "engine/object3D.h"
#include "models/composite.h"
#include "models/dbase.h"
#include "models/dbody.h"
#include "models/dgun.h"
#include "models/dgunbox.h"
#include "models/dhead.h"
#include "models/dmid.h"
#include "models/dmidband.h"
#include "models/dnecksection.h"
#include "shapes/cube.h"
#include "shapes/sphere.h"
#include "shapes/sweep.h"

// The domed robot: skirt with 42 studs, base plate, waist band, shoulder box
// with a plunger arm and a gun arm on pivots, shoulder section, neck and
// head. Front along +x; the base plate's underside at y = -1.2.
class dalek : public object3D {
public:
    cube* plungerPivot = nullptr;
    cube* gunPivot = nullptr;
    dbody* body = nullptr;
    dbase* base = nullptr;
    dmidband* midBand = nullptr;
    dgunbox* gunBox = nullptr;
    dmid* mid = nullptr;
    sweep* plunger = nullptr;
    dgun* gun = nullptr;
    dhead* head = nullptr;
    dnecksection* neck = nullptr;
    sphere* studs[42] = {};

    dalek();
    object3D* clone() override;
    void hide() override { parts().hideAll(); }
    void show() override { parts().showAll(); }
    // Swings both arms, turns the head and tilts the eye stalk; t alone decides the pose.
    virtual void animate(float t);
    virtual void animateHead(float t);

private:
    partList parts() {
        return partList() << body << studs << base << midBand << gunBox << mid << neck << head << plungerPivot
                          << plunger << gunPivot << gun;
    }
};
