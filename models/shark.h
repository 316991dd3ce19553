#pragma once

#include "engine/object3D.h"
#include "models/composite.h"
#include "models/sharkwing.h"
#include "shapes/cylinder.h"
#include "shapes/sphere.h"
#include "shapes/torus.h"

// The shark-shaped craft: a grey body with a red crest and head, four red
// fins, a nose with a blue light, two tubes under the flanks and a tail
// ring. Head along +x; the show moves it as a whole.
class shark : public object3D {
public:
    sphere* body = nullptr;
    sphere* crest = nullptr;
    sphere* head = nullptr;
    sphere* noseLight = nullptr;
    // Never set and never used.
    object3D* spare1 = nullptr;
    object3D* spare2 = nullptr;
    object3D* spare3 = nullptr;
    sharkwing* dorsalFin = nullptr;
    sharkwing* ventralFin = nullptr;
    sharkwing* sideFin1 = nullptr;
    sharkwing* sideFin2 = nullptr;
    // Never set and never used.
    object3D* spare4 = nullptr;
    torus* ring = nullptr;
    cylinder* nose = nullptr;
    cylinder* tube1 = nullptr;
    cylinder* tube2 = nullptr;
    cylinder* bore1 = nullptr;
    cylinder* bore2 = nullptr;

    shark();
    object3D* clone() override;
    void hide() override { forEachPart(&object3D::hide); }
    void show() override { forEachPart(&object3D::show); }

private:
    void forEachPart(partOp op) {
        partList(op) << body << crest << head << dorsalFin << ventralFin << sideFin1 << sideFin2 << nose
                          << noseLight << tube1 << tube2 << bore1 << bore2 << ring;
    }
};
