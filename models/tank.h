#pragma once

#include "engine/object3D.h"
#include "models/composite.h"
#include "models/tbody.h"
#include "models/tcockpit.h"
#include "models/tracks.h"
#include "shapes/extrusion.h"

// The light tank: four track units, the hull, a turret that swings and its
// gun barrel.
class tank : public object3D {
public:
    tbody* body = nullptr;
    tcockpit* turret = nullptr;
    tracks* track1 = nullptr;
    tracks* track2 = nullptr;
    tracks* track3 = nullptr;
    tracks* track4 = nullptr;
    extrusion* gun = nullptr;

    tank();
    object3D* clone() override;
    void hide() override { forEachPart(&object3D::hide); }
    void show() override { forEachPart(&object3D::show); }
    // Swings the turret ±40 degrees, once every 36 s.
    virtual void animate(float t);

private:
    void forEachPart(partOp op) { partList(op) << track1 << track2 << track3 << track4 << body << turret << gun; }
};
