// A white textured square that turns to face the camera whenever it is drawn.
#pragma once

#include "engine/object3D.h"

class texture;

class billboard : public object3D {
public:
    bool cylindrical = false;  // turn about the vertical axis only

    // The texture is shared, not owned.
    billboard(texture* image, bool cylindrical, bool translucent);
    object3D* clone() override;
    void draw(bool pass) override;
};
