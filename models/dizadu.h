#pragma once

#include "engine/object3D.h"
#include "models/composite.h"

class texture;
class tsphere;

// The planet and its moon. animate spins the planet about its vertical axis
// and carries the moon round it; the moon hangs from the planet.
class dizadu : public object3D {
public:
    texture* texDizadu = nullptr;
    texture* texMoon = nullptr;
    tsphere* planet = nullptr;
    tsphere* moon = nullptr;

    dizadu();
    object3D* clone() override;
    void hide() override { parts().hideAll(); }
    void show() override { parts().showAll(); }
    virtual void animate(float t);

private:
    partList parts();
};
