#pragma once

#include "engine/object3D.h"
#include "engine/texture.h"
#include "models/composite.h"
#include "shapes/torus.h"
#include "shapes/tsphere.h"

// The saucer: a textured hull with a dark ring on its +x side, a wide flat
// disc round its lower half and eight pods on the disc. The disc turns and
// the pods spin the other way.
class dalekship : public object3D {
public:
    tsphere* hull = nullptr;
    tsphere* disc = nullptr;
    tsphere* pods[8] = {};
    texture* texHull = nullptr;
    texture* texPods = nullptr;
    texture* texDisc = nullptr;
    torus* ring = nullptr;

    dalekship();
    object3D* clone() override;
    void hide() override { forEachPart(&object3D::hide); }
    void show() override { forEachPart(&object3D::show); }
    // Disc at 25 degrees per second about the vertical, pods at -30 on it.
    virtual void animate(float t);

private:
    void forEachPart(partOp op) { partList(op) << hull << ring << disc << pods; }
};
