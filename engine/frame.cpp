/*
 * Draws one show frame into the back buffer. The order is the sky box, then the grid and axes
 * without fog or lighting, then every object in objectList in an opaque pass and a blended pass,
 * then the text overlay. Screen text switches to a pixel projection and restores both matrices
 * afterwards. The swap-rate display keeps its reference time and frame in globals across frames,
 * and resetSwapRate clears them.
 */
#include "engine/frame.h"

#include "engine/camera.h"
#include "engine/light.h"
#include "engine/object3D.h"
#include "engine/shell.h"
#include "shapes/skybox.h"

#include <GL/freeglut.h>
#include <GL/glu.h>
#include <algorithm>
#include <cstdio>

skybox* currentSkybox = nullptr;

char swapRateText[64] = "";
float lastRateTime = 0.0f;
int lastRateFrame = 0;

namespace {

// A minimised window can report a height of 0; nothing divides by it.
int visibleHeight() { return windowHeight > 0 ? windowHeight : 1; }

// Draws 41 grey lines each way, 10 units apart, over -200..200 on the y = 0 plane, then sets the
// colour back to white.
void drawGrid() {
    glColor4f(0.5f, 0.5f, 0.5f, 1);
    glBegin(GL_LINES);
    for (int x = -200; x <= 200; x += 10) {
        glVertex3f(float(x), 0, -200);
        glVertex3f(float(x), 0, 200);
    }
    for (int z = -200; z <= 200; z += 10) {
        glVertex3f(-200, 0, float(z));
        glVertex3f(200, 0, float(z));
    }
    glEnd();
    glColor4f(1, 1, 1, 1);
}

// The credit line due at show time t (bounds inclusive, in double precision).
void drawCreditLine(double t) {
    // The windows are tested in the order written, and the first one that contains t wins.
    const char* year = "2025";
    const char* holder = "Zevoruro 2 project";
    if (t >= 1 && t <= 10)
        drawCreditWithAuthor(year, holder, "the show's tone generator", "Theme for Zevoruro 2");
    else if (t >= 15 && t <= 20)
        drawCredit(year, holder, "Planet and moon maps: procedural");
    else if (t >= 54 && t <= 59.9)
        drawCredit(year, holder, "Domed robot design: project's own profiles");
    else if (t >= 33 && t <= 38)
        drawCredit(year, holder, "Sound effects and voices: synthesised");
}

}  // namespace

void applyPerspective() {
    glLoadIdentity();
    // For the 720 by 576 window the aspect is 1.25, and depth runs from 0.1 to 500.
    gluPerspective(50.0, double(windowWidth) / double(visibleHeight()), 0.1, 500.0);
}

void drawFrame() {
    polygonCount = 0;
    // Frames are counted only while the show plays, and the swap rate divides this count by show
    // time.
    if (showState == showPlaying) ++frameCount;

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);

    if (currentSkybox) currentSkybox->draw(false);

    glMatrixMode(GL_PROJECTION);
    applyPerspective();
    glMatrixMode(GL_MODELVIEW);

    updateFrameWorlds(objectList);
    // Reorders the objects in place each frame with fartherObjectFirst; both render passes below
    // draw in this order.
    std::sort(objectList.begin(), objectList.end(), fartherObjectFirst);

    glDisable(GL_FOG);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glLoadIdentity();
    camera.apply();

    if (showGrid) drawGrid();
    if (showWorldAxes) drawAxes(200, 1, 0, 0);

    glEnable(GL_LIGHTING);
    const float fogColour[4] = {0.5f, 0.5f, 0.5f, 1};
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogfv(GL_FOG_COLOR, fogColour);
    glFogf(GL_FOG_DENSITY, 0.35f);
    glHint(GL_FOG_HINT, GL_DONT_CARE);
    glFogf(GL_FOG_START, 10.0f);
    glFogf(GL_FOG_END, 400.0f);
    glEnable(GL_FOG);

    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_LIGHTING);
    glEnable(GL_NORMALIZE);
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);

    applyAllLights();
    beginComposedRender();

    // Opaque pass: the alpha test keeps only fragments with alpha above 0.99, and depth writes
    // stay on.
    glAlphaFunc(GL_GREATER, 0.99f);
    glEnable(GL_ALPHA_TEST);
    for (object3D* o : objectList) o->render(false);

    // Blended pass: with depth writes off, these surfaces are still hidden by opaque ones but do
    // not hide each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (object3D* o : objectList) o->render(true);

    // Depth writes must be back on before the next frame, because glClear of the depth buffer
    // obeys the depth mask.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    frameDone();

    if (showHud) {
        char hud[128];
        std::snprintf(hud, sizeof hud, "Frame: %ld, Polygons: %ld, Time: %0.1f", long(frameCount), long(polygonCount),
                      double(showTime));
        drawScreenText(hud, 10, 20);
        drawSwapRate();
    }

    drawCreditLine(double(showTime));
}

void renderFrame() {
    drawFrame();
    glutSwapBuffers();
}

void drawScreenText(const char* text, int x, int y) {
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, windowWidth, 0, visibleHeight(), -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    // Draws in two passes: first black at (x + 2, y - 2), then white at (x + 1, y - 1), so the
    // white text lies over its shadow.
    for (int i = 0; i < 2; ++i) {
        const int d = 1 - i;
        // The colour goes first: a bitmap takes the colour current when the
        // raster position is set.
        glColor3f(float(i), float(i), float(i));
        glRasterPos2i(x + 1 + d, y - 1 - d);
        int line = 0;
        for (const char* c = text; *c; ++c) {
            if (*c == '\n')
                glRasterPos2i(x + 1 + d, y - 1 - d - 12 * ++line);
            else
                glutBitmapCharacter(GLUT_BITMAP_8_BY_13, (unsigned char)*c);
        }
    }

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();

    // Depth test and lighting are switched on afterwards, whatever their state was before the
    // call.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
}

void resetSwapRate() {
    swapRateText[0] = '\0';
    lastRateTime = 0.0f;
    lastRateFrame = 0;
}

// Recomputes the rate after half a second or 100 frames, whichever comes first; for example, 30
// frames over 0.5 s shows 60. While the show is not playing, it shows 0 and restarts the
// reference.
void drawSwapRate() {
    if (showState != showPlaying) {
        std::snprintf(swapRateText, sizeof swapRateText, "Swaps/Sec: 0      ");
        lastRateTime = 0.0f;
        lastRateFrame = 0;
    } else if ((showTime >= lastRateTime + 0.5f || frameCount >= lastRateFrame + 100) && showTime > lastRateTime) {
        // Only once the show time has moved past the reference: a rate over
        // no time (or negative time) has no meaning.
        const double rate = double(frameCount - lastRateFrame) / double(showTime - lastRateTime);
        std::snprintf(swapRateText, sizeof swapRateText, "Swaps/Sec: %4.0f    ", rate);
        lastRateTime = showTime;
        lastRateFrame = frameCount;
    }
    drawScreenText(swapRateText, 10, 8);
}

void drawCreditWithAuthor(const char* year, const char* holder, const char* author, const char* title) {
    char line[256];
    // snprintf cuts longer lines at 255 characters; the line is drawn at the lower-left corner.
    std::snprintf(line, sizeof line, "\"%s\" by %s, (c) %s %s", title, author, year, holder);
    drawScreenText(line, 0, 6);
}

void drawCredit(const char* year, const char* holder, const char* title) {
    char line[256];
    std::snprintf(line, sizeof line, "\"%s\", (c) %s %s", title, year, holder);
    drawScreenText(line, 0, 6);
}
