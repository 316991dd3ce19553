#pragma once

#include "engine/object3D.h"

// The dalek's shoulder section: a ring prism 0.5 tall, narrower at the top.
class dmid : public object3D {
public:
    dmid();
    object3D* clone() override;
};
