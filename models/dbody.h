#pragma once

#include "engine/object3D.h"

// The dalek's skirt: a ring prism 2 tall that narrows upward, front along +x.
class dbody : public object3D {
public:
    dbody();
    object3D* clone() override;
};
