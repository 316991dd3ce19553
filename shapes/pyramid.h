#pragma once

#include "engine/object3D.h"

// Square pyramid: apex (0, 1, 0) over the base (±1, -1, ±1), flat shaded.
class pyramid : public object3D {
public:
    pyramid();
    object3D* clone() override;
};
