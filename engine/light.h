// Fixed-function lights, held as objects so they carry a position, colours
// and a transform; the id GL_LIGHT_MODEL_AMBIENT makes one the global ambient.
#pragma once

#include "engine/object3D.h"

#include <cstdint>
#include <vector>

class light : public object3D {
public:
    bool enabled = false;
    uint16_t lightId;

    explicit light(int lightId);
    light(const light&) = default;
    ~light() override;
    object3D* clone() override;

    void apply();
};

// Every light, in creation order; applied once per frame.
extern std::vector<light*> lightList;

// Applies every light of lightList in order; the model-view matrix must hold
// the camera's view.
void applyAllLights();
