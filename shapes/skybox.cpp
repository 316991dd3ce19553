#include "shapes/skybox.h"

#include "engine/texture.h"

// Interim stand-in: loads nothing, draws nothing.
skybox::skybox(const std::string&) {}
object3D* skybox::clone() { return new skybox(*this); }
void skybox::draw(bool) {}
