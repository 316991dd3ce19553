// An exhaust trail: twelve translucent camera-facing sprites strung out
// along +X, thinning towards the end.
#pragma once

#include "engine/object3D.h"
#include "models/composite.h"

class billboard;
class texture;

class croafterburn : public object3D {
public:
    billboard* sprites[12] = {};
    texture* texAftertrail = nullptr;

    croafterburn();
    object3D* clone() override;
    void hide() override;
    void show() override;

private:
    void forEachPart(partOp op);
};
