/*
 * Builds a trail of twelve billboards that share one texture, each of size 0.4, strung along +X
 * under the trail; hide and show reach every sprite through forEachPart.
 */
#include "models/croafterburn.h"

#include "models/composite.h"
#include "shapes/billboard.h"

namespace {
// Even steps, then wider gaps as the trail fades out.
const float spriteX[12] = {0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 4.7f, 5.5f, 6.5f};
}  // namespace

croafterburn::croafterburn() {
    texAftertrail = modelTexture("aftertrail.png");
    // spriteX steps by 0.5 up to 4, then by 0.7, 0.8 and 1.0.
    for (int i = 0; i < 12; ++i)
        sprites[i] = addPart(new billboard(texAftertrail, false, true), {}, {spriteX[i], 0, 0}, {}, {}, 0.4f,
                             flatAsBuilt, {}, this);
    objectList.push_back(this);
}

object3D* croafterburn::clone() { return new croafterburn(*this); }

void croafterburn::forEachPart(partOp op) { partList(op) << sprites; }

void croafterburn::hide() { forEachPart(&object3D::hide); }

void croafterburn::show() { forEachPart(&object3D::show); }
