// The small cro fighter: a green pyramid body pointing forward, a red engine
// pyramid behind it, two tusk pairs on a small cube and a trail behind the
// engine. Its engine pulses red.
#pragma once

#include "engine/object3D.h"
#include "models/composite.h"

class croafterburn;
class crohorns;
class cube;
class pyramid;
class texture;

class crofighter : public object3D {
public:
    crohorns* horns[2] = {};
    pyramid* body = nullptr;
    pyramid* engine = nullptr;
    cube* hornMount = nullptr;
    // Loaded with the fighter but given to no part.
    texture* texOrganic = nullptr;
    texture* texOrganicYellow = nullptr;
    texture* texOrganicYellow2 = nullptr;
    croafterburn* afterburn = nullptr;

    crofighter();
    object3D* clone() override;
    void hide() override;
    void show() override;
    // Engine colour from t alone: |sin(400 t)| red.
    virtual void animate(float t);

private:
    void forEachPart(partOp op);
};
