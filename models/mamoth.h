#pragma once

#include "engine/object3D.h"
#include "models/composite.h"
#include "models/mcockpit.h"
#include "models/tbody.h"
#include "models/tracks.h"
#include "shapes/cube.h"
#include "shapes/cylinder.h"
#include "shapes/extrusion.h"

// The heavy tank: covered track units, the hull, and a large turret with two
// gun barrels, side boxes and a black base, which swings about 90 degrees.
class mamoth : public object3D {
public:
    tbody* body = nullptr;
    mcockpit* turret = nullptr;
    tracks* track1 = nullptr;
    tracks* track2 = nullptr;
    tracks* track3 = nullptr;
    tracks* track4 = nullptr;
    extrusion* gun1 = nullptr;
    extrusion* gun2 = nullptr;
    cylinder* turretBase = nullptr;
    cube* sideBox1 = nullptr;
    cube* sideBox2 = nullptr;
    cube* trackCover1 = nullptr;
    cube* trackCover2 = nullptr;
    cube* trackCover3 = nullptr;
    cube* trackCover4 = nullptr;

    mamoth();
    object3D* clone() override;
    void hide() override { forEachPart(&object3D::hide); }
    void show() override { forEachPart(&object3D::show); }
    // Swings the turret ±20 degrees about 90, once every 12 s.
    virtual void animate(float t);

private:
    void forEachPart(partOp op) {
        partList(op) << track1 << track2 << track3 << track4 << body << turret << gun1 << gun2 << turretBase
                          << sideBox1 << sideBox2 << trackCover1 << trackCover2 << trackCover3 << trackCover4;
    }
};
