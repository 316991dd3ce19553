#pragma once

#include "engine/object3D.h"
#include "models/composite.h"

class cube;
class cylinder;
class texture;
class torus;
class tsphere;

// The ring ship: a spine with a sphere at each end, four spoked rings
// threaded on it, a cube at the stern and three dark windows on the bow.
// animate turns the rings about the spine, each 15 degrees ahead of the last.
class brellikship : public object3D {
public:
    cylinder* spine = nullptr;
    cylinder* spokes[8] = {};   // spokes[2k] and spokes[2k + 1] hang under rings[k]
    cylinder* windows[3] = {};  // on bowSphere
    cylinder* hubs[4] = {};     // hubs[k] under rings[k]
    // Loaded by every ship, worn by none of its parts.
    texture* texOrganic = nullptr;
    texture* texOrganicYellow = nullptr;
    texture* texOrganicYellow2 = nullptr;
    torus* rings[4] = {};
    tsphere* bowSphere = nullptr;    // at the spine's +Y end
    tsphere* sternSphere = nullptr;  // at the spine's -Y end
    cube* sternCube = nullptr;

    brellikship();
    object3D* clone() override;
    void hide() override { parts().hideAll(); }
    void show() override { parts().showAll(); }
    virtual void animate(float t);

private:
    partList parts();
};
