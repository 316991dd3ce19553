#pragma once

#include "engine/object3D.h"
#include "shapes/tablemesh.h"

// The hawk's middle hull slab: a straight slab 0.4 thick, nose along +x.
class hawkmid : public object3D {
public:
    hawkmid();
    object3D* clone() override;
};

// The faces shared by the two hull slabs: vertices 0-5 are the lower outline
// and 6-11 the upper one (rear, shoulder and nose pairs, -z first).
extern const tableFace hawkSlabFaces[10];
