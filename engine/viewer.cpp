// Viewer control: mouse drags that orbit, pan and dolly the camera, the
// camera print, and the rotations that turn billboards toward the eye.
#include "engine/camera.h"
#include "engine/shell.h"

#include <GL/freeglut.h>
#include <cmath>
#include <cstdio>

int dragButton = -1;
int dragAnchorX = 0;
int dragAnchorY = 0;
vectr eyeAtPress;
vectr targetAtPress;
vectr dragOffset;
float dragRadius = 0.0f;
vectr dragAngles;
vectr panRight;
vectr panUp;

namespace {

vectr point(float x, float y, float z) {
    vectr v;
    v.set(x, y, z);
    return v;
}

vectr rotatedX(float degrees, const vectr& v) {
    matrix r;
    r.setRotationX(degrees);
    return r * v;
}

vectr rotatedY(float degrees, const vectr& v) {
    matrix r;
    r.setRotationY(degrees);
    return r * v;
}

// Azimuth of the eye about the target's vertical axis: 0 toward +z, 90
// toward +x. Straight along z it is the limit of its neighbours; straight
// above or below there is none, and 0 stands in (the orbit then leaves the
// camera alone).
float azimuthOf(const vectr& offset) {
    if (offset.x > 0.0f) return 90.0f - atanDeg(offset.z / offset.x);
    if (offset.x < 0.0f) return 270.0f - atanDeg(offset.z / offset.x);
    return offset.z < 0.0f ? 180.0f : 0.0f;
}

bool straightAboveOrBelow(const vectr& offset) { return offset.x == 0.0f && offset.z == 0.0f; }

void orbit(float dx, float dy) {
    if (straightAboveOrBelow(dragOffset)) return;
    float az = dragAngles.y;
    float el = dragAngles.x;
    float l = az - 0.5f * dx;
    vectr s = rotatedY(-0.5f * dx, dragOffset);
    // Keep the elevation within 80 degrees of the horizon.
    if (el + dy > 80.0f)
        dy = 80.0f - el;
    else if (el + dy < -80.0f)
        dy = -80.0f - el;
    s = rotatedY(l, rotatedX(-dy, rotatedY(-l, s)));
    camera.setPosition(targetAtPress.x + s.x, targetAtPress.y + s.y, targetAtPress.z + s.z);
}

void pan(float dx, float dy) {
    float k = 0.002f * dragRadius;
    vectr d = panRight * -(dx * k) - panUp * (dy * k);
    vectr eye = eyeAtPress + d;
    vectr target = targetAtPress + d;
    camera.setPosition(eye.x, eye.y, eye.z);
    camera.setTarget(target.x, target.y, target.z);
}

void dolly(float dy) {
    vectr eye = eyeAtPress + dragOffset * (0.1f * dy);
    camera.setPosition(eye.x, eye.y, eye.z);
}

// The ground-plane turn toward the eye; returns that direction.
vectr turnTowardEye(const vectr& p) {
    vectr d = point(camera.position.x - p.x, 0.0f, camera.position.z - p.z);
    d.normalise();
    // Straight above or below p there is no direction to turn to.
    if (d.x == 0.0f && d.z == 0.0f) return d;
    vectr forward = point(0, 0, 1);
    float c = vectr::dot(forward, d);
    vectr axis = vectr::cross(forward, d);
    if (c > -0.9999f && c < 0.9999f)
        glRotatef(std::acos(c) * degreesPerRadian, axis.x, axis.y, axis.z);
    else if (c <= -0.9999f)
        glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
    return d;
}

}  // namespace

void captureCameraState() {
    eyeAtPress = camera.position;
    targetAtPress.set(camera.target.x, camera.target.y, camera.target.z);
    dragOffset = eyeAtPress - targetAtPress;
    dragRadius = dragOffset.length();
    float az = azimuthOf(dragOffset);
    vectr v = rotatedY(-az, dragOffset);
    float el = atanDeg(v.y / v.z);
    dragAngles.set(el, az, el);
}

void mouseButtonChanged(int button, int state, int, int) {
    if (state == GLUT_DOWN) {
        dragButton = button;
        captureCameraState();
        if (button != GLUT_LEFT_BUTTON) {
            dragOffset.normalise();
            float az = dragAngles.y;
            panRight = rotatedY(az, point(1, 0, 0));
            vectr w = rotatedY(-az, dragOffset);
            panUp = rotatedY(az, point(w.x, -w.z, w.y));
        }
    } else if (state == GLUT_UP) {
        dragButton = -1;
        dragAnchorY = 0;
        dragAnchorX = 0;
    }
}

void mouseDragged(int x, int y) {
    float dx = float(x - dragAnchorX);
    float dy = float(y - dragAnchorY);
    if (dragAnchorX == 0 && dragAnchorY == 0) {
        // The first motion event of a drag only anchors it.
        dragAnchorX = x;
        dragAnchorY = y;
    } else if (dragButton == GLUT_LEFT_BUTTON) {
        orbit(dx, dy);
    } else if (dragButton == GLUT_MIDDLE_BUTTON) {
        pan(dx, dy);
    } else if (dragButton == GLUT_RIGHT_BUTTON) {
        dolly(dy);
    }
    if (showState != showPlaying) shellSeam.postRedisplay();
}

void printCamera() {
    captureCameraState();
    std::printf("camera position(%3.2f, %3.2f, %3.2f);\n", eyeAtPress.x, eyeAtPress.y, eyeAtPress.z);
    std::printf("camera target(%3.2f, %3.2f, %3.2f);\n\n", targetAtPress.x, targetAtPress.y, targetAtPress.z);
}

void faceCameraSpherical(vectr p) {
    vectr d = turnTowardEye(p);
    vectr e = point(camera.position.x - p.x, camera.position.y - p.y, camera.position.z - p.z);
    e.normalise();
    float c2 = vectr::dot(d, e);
    if (c2 > -0.9999f && c2 < 0.9999f)
        glRotatef(std::acos(c2) * degreesPerRadian, e.y < 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f);
}

void faceCameraCylindrical(vectr p) { turnTowardEye(p); }
