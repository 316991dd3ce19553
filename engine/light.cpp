#include "engine/light.h"

#include <GL/gl.h>
#include <algorithm>

std::vector<light*> lightList;

light::light(int id) : lightId(uint16_t(id)) {
    setPosition(0, 20, 0);
    setColour(0.5f, 0.5f, 0.5f, 1);
    setSpecular(0.5f, 0.5f, 0.5f, 1);
    parent = nullptr;
    lightList.push_back(this);
}

light::~light() { lightList.erase(std::remove(lightList.begin(), lightList.end(), this), lightList.end()); }

object3D* light::clone() { return new light(*this); }

void light::apply() {
    if (lightId == GL_LIGHT_MODEL_AMBIENT) {
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, colour);
        return;
    }
    if (!enabled) {
        glDisable(lightId);
        return;
    }
    glEnable(lightId);
    // The position is given after the matrix has already moved by it, so the
    // light shines from twice its position; the show's positions expect that.
    // Each light starts again from the camera's view.
    glPushMatrix();
    applyTransform(0);
    const float p[4] = {position.x, position.y, position.z, 1.0f};
    glLightfv(lightId, GL_POSITION, p);
    glPopMatrix();
    glLightfv(lightId, GL_DIFFUSE, colour);
    glLightfv(lightId, GL_SPECULAR, specular);
}

void applyAllLights() {
    for (light* l : lightList) l->apply();
}
