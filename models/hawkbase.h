#pragma once

#include "engine/object3D.h"

// The hawk's lower hull: 1 thick, its upper outline larger than its lower one.
class hawkbase : public object3D {
public:
    hawkbase();
    object3D* clone() override;
};
