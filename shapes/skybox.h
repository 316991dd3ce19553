// The sky box: six textured squares drawn around the camera before anything else.
#pragma once

#include "engine/object3D.h"

#include <memory>
#include <string>

class texture;

class skybox : public object3D {
public:
    // The six sides, shared by copies so that none is released twice.
    std::shared_ptr<texture> sides[6];

    explicit skybox(const std::string& prefix);
    object3D* clone() override;
    void draw(bool pass) override;
};
