#pragma once

#include "engine/object3D.h"

// Ring torus about the Y axis: the tube's centre line at distance R from the
// axis, tube radius r; tubeSteps vertices around the tube, ringSteps around
// the axis. Smooth shaded.
class torus : public object3D {
public:
    torus(int tubeSteps, int ringSteps, float R, float r);
    object3D* clone() override;
};
