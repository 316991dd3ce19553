/*
 * Draws six squares of half-size 1 around the camera, each with its own texture loaded from
 * prefix1.jpg to prefix6.jpg. Lighting, depth testing and depth writes are switched off for the
 * draw and switched back on afterwards. Texture coordinates are inset by one texel on every side.
 */
#include "shapes/skybox.h"

#include "engine/camera.h"
#include "engine/frame.h"
#include "engine/object3D.h"
#include "engine/texture.h"

#include <GL/gl.h>

namespace {

// Texture coordinate (d or e in s, then t) and corner of each side, in drawing order.
struct corner {
    // sHigh and tHigh pick e instead of d for s and t.
    bool sHigh, tHigh;
    float x, y, z;
};

// Sides 0 to 3 lie at x = -1, z = -1, x = 1 and z = 1. Side 4 is the top at y = 1, and side 5 is
// the bottom, whose texture corners are rotated.
const corner sideCorners[6][4] = {
    {{false, false, -1, -1, 1}, {true, false, -1, -1, -1}, {true, true, -1, 1, -1}, {false, true, -1, 1, 1}},
    {{false, false, -1, -1, -1}, {true, false, 1, -1, -1}, {true, true, 1, 1, -1}, {false, true, -1, 1, -1}},
    {{false, false, 1, -1, -1}, {true, false, 1, -1, 1}, {true, true, 1, 1, 1}, {false, true, 1, 1, -1}},
    {{false, false, 1, -1, 1}, {true, false, -1, -1, 1}, {true, true, -1, 1, 1}, {false, true, 1, 1, 1}},
    {{false, false, -1, 1, 1}, {true, false, -1, 1, -1}, {true, true, 1, 1, -1}, {false, true, 1, 1, 1}},
    {{false, true, -1, -1, 1}, {false, false, 1, -1, 1}, {true, false, 1, -1, -1}, {true, true, -1, -1, -1}},
};

}  // namespace

skybox::skybox(const std::string& prefix) {
    for (int i = 0; i < 6; ++i)
        sides[i] = std::make_shared<texture>(prefix + char('1' + i) + ".jpg", true, false);
}

object3D* skybox::clone() { return new skybox(*this); }

void skybox::draw(bool pass) {
    if (pass != translucent) return;
    // One texel of side 0 inwards from every edge; none when side 0 has no width.
    const texture* first = sides[0].get();
    // For a side 512 texels wide, d is about 0.00195 and e about 0.998. This keeps linear
    // filtering off the edge texels, where GL_CLAMP would blend in the border colour.
    const float d = (first && first->width > 0) ? 1.0f / float(first->width) : 0.0f;
    const float e = 1.0f - d;

    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    // Because the box writes no depth, anything drawn after it lands in front of it.
    glDepthMask(GL_FALSE);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    applyPerspective();
    glMatrixMode(GL_MODELVIEW);
    camera.applyRotationOnly();

    for (int i = 0; i < 6; ++i) {
        // A side without a texture binds texture 0.
        glBindTexture(GL_TEXTURE_2D, sides[i] ? sides[i]->id : 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        glBegin(GL_QUADS);
        for (const corner& c : sideCorners[i]) {
            glTexCoord2f(c.sHigh ? e : d, c.tHigh ? e : d);
            glVertex3f(c.x, c.y, c.z);
        }
        glEnd();
    }
    polygonCount += 6;

    // Texturing ends up disabled and lighting, depth testing and depth writes enabled, whatever
    // their state was before the draw.
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}
