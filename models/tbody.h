#pragma once

#include "engine/object3D.h"

// The tanks' hull: a prism across z = -2 to 2, flat on top, pointed at the -x end.
class tbody : public object3D {
public:
    tbody();
    object3D* clone() override;
};
