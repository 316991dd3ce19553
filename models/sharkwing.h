#pragma once

#include "engine/object3D.h"

// The shark's fin: a 0.38 thick plate whose front edge runs diagonally.
class sharkwing : public object3D {
public:
    sharkwing();
    object3D* clone() override;
};
