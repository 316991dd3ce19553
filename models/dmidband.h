#pragma once

#include "engine/object3D.h"

// The dalek's waist band: a ring prism 0.2 tall, the bottom slightly larger.
class dmidband : public object3D {
public:
    dmidband();
    object3D* clone() override;
};
