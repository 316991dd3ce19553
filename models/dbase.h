#pragma once

#include "engine/object3D.h"

// The dalek's base plate: a flat ring prism, 0.2 tall, front pointed along +x.
class dbase : public object3D {
public:
    dbase();
    object3D* clone() override;
};
