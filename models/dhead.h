#pragma once

#include "engine/object3D.h"
#include "models/composite.h"
#include "models/dear.h"
#include "models/deye.h"
#include "shapes/sweep.h"

// The dalek's head: the dome with the eye stalk in front and a lamp on each
// side. animate tilts the eye stalk.
class dhead : public object3D {
public:
    sweep* dome = nullptr;
    deye* eye = nullptr;
    dear* ear1 = nullptr;
    dear* ear2 = nullptr;

    dhead();
    object3D* clone() override;
    void hide() override { parts().hideAll(); }
    void show() override { parts().showAll(); }
    virtual void animate(float t);

private:
    partList parts() { return partList() << dome << eye << ear1 << ear2; }
};
