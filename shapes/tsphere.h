// A textured sphere of unit radius compiled into a display list; the image
// covers it once, s around the Y axis and t from pole to pole.
#pragma once

#include "engine/object3D.h"

class tsphere : public object3D {
public:
    int resolution = 0;  // bands from pole to pole, and segments around

    tsphere();
    explicit tsphere(int n);
    // Compiles the sphere at resolution n and registers the object.
    void buildDisplayList(int n);
    object3D* clone() override;
    void draw(bool pass) override;
};
