// The one viewer: eye, target and up, and the mouse/keyboard control of it.
#pragma once

#include "engine/math3d.h"

class object3D;

class cameraClass {
public:
    vectr position;
    vectr target;
    vectr up;

    cameraClass();
    virtual ~cameraClass() = default;

    void setPosition(float x, float y, float z);
    void setTarget(float x, float y, float z);
    void setUp(float x, float y, float z);
    void movePosition(float dx, float dy, float dz);
    void moveTarget(float dx, float dy, float dz);
    void lookAt(object3D* object);
    vectr getPosition() const;
    void getPositionXYZ(float* x, float* y, float* z) const;
    void copyPosition(vectr& out) const;
    void getTarget(vectr& out) const;
    // Load the identity, then the look-at from eye, target and up.
    void apply() const;
    // The camera's orientation without its translation (for the sky box).
    void applyRotationOnly() const;
};

extern cameraClass camera;

// Mouse-drag state.
extern int dragButton;
extern int dragAnchorX;
extern int dragAnchorY;
extern vectr eyeAtPress;
extern vectr targetAtPress;
extern vectr dragOffset;
extern float dragRadius;
extern vectr dragAngles;
extern vectr panRight;
extern vectr panUp;

void captureCameraState();
void mouseButtonChanged(int button, int state, int x, int y);
void mouseDragged(int x, int y);
void printCamera();
void faceCameraSpherical(vectr p);
void faceCameraCylindrical(vectr p);
