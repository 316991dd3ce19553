#pragma once

#include "engine/object3D.h"
#include "models/composite.h"
#include "shapes/cylinder.h"

// One head lamp of the dalek: a translucent white glass round a red core.
class dear : public object3D {
public:
    cylinder* inner = nullptr;
    cylinder* outer = nullptr;

    dear();
    object3D* clone() override;
    void hide() override { parts().hideAll(); }
    void show() override { parts().showAll(); }

private:
    partList parts() { return partList() << outer << inner; }
};
