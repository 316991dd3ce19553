// The show's heaviest frame, built by hand: the ground battle under the sky
// box with the terrain, the croatoans, tanks, spark cube and billboards in
// view, the fade plane half faded, and the rest of the show's objects built
// and hidden. Drawn three ways: by the engine, by the engine's step-by-step
// path (camera reload and transform chain per object), and as two display
// lists compiled from that frame with the state set once (the cheapest way
// this rasteriser can draw the same picture).
#include "bench/benchtiming.h"
#include "engine/camera.h"
#include "engine/frame.h"
#include "engine/light.h"
#include "engine/object3D.h"
#include "engine/shell.h"
#include "engine/texture.h"
#include "models/brellikship.h"
#include "models/croatoan.h"
#include "models/crofighter.h"
#include "models/croship.h"
#include "models/dalek.h"
#include "models/dalekship.h"
#include "models/dizadu.h"
#include "models/hawk.h"
#include "models/mamoth.h"
#include "models/shark.h"
#include "models/tank.h"
#include "shapes/billboard.h"
#include "shapes/cube.h"
#include "shapes/cylinder.h"
#include "shapes/plane.h"
#include "shapes/skybox.h"
#include "shapes/sphere.h"
#include "shapes/terrain.h"

#include <GL/freeglut.h>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct battle {
    terrain* ground;
    plane* fade;
    croatoan* c2;
    croatoan* c3;
    tank* t1;
    tank* t2;
    mamoth* m1;
    cube* spark;
    std::vector<billboard*> sparks, booms;
};

template <class T>
std::vector<T*> make(int n) {
    std::vector<T*> v;
    for (int i = 0; i < n; ++i) v.push_back(new T());
    return v;
}

// The show's objects in its construction order, all hidden but the battle's.
battle buildBattle() {
    light* ambient = new light(GL_LIGHT_MODEL_AMBIENT);
    ambient->setColour(0.3f, 0.3f, 0.3f, 1);
    light* sun = new light(GL_LIGHT0);
    sun->enabled = true;
    sun->setPosition(10, 40, 60);
    sun->setColour(1, 1, 1, 1);
    sun->setSpecular(1, 1, 1, 1);
    new light(GL_LIGHT1);
    new light(GL_LIGHT2);
    currentSkybox = new skybox("sky12-");
    texture* boomTex = new texture("boom.png", true, true);
    texture* sparksTex = new texture("sparks.png", true, true);
    texture* groundTex = new texture("rimbleground.jpg", true, true);

    battle b;
    b.ground = new terrain("ground.bmp");
    b.ground->setPosition(0, -9.2f, 0);
    b.ground->size = 6;
    b.ground->texScaleU = b.ground->texScaleV = 10;
    b.ground->tex = groundTex;
    new shark();
    make<dalekship>(3);
    new plane();
    new plane();
    for (int i = 0; i < 12; ++i) new cylinder(6, 0.03f, 0.15f);
    b.m1 = new mamoth();
    for (int i = 0; i < 8; ++i) new billboard(boomTex, false, true);  // croshot, zoom, explosions
    for (int i = 0; i < 4; ++i) b.booms.push_back(new billboard(boomTex, false, true));
    for (int i = 0; i < 4; ++i) b.sparks.push_back(new billboard(sparksTex, false, true));
    new cylinder(4, 0.2f, 3.0f);
    new cylinder(4, 0.2f, 3.0f);
    new sphere(6);
    new sphere(6);
    new croship();
    new croatoan();
    b.c2 = new croatoan();
    b.spark = new cube();
    b.c3 = new croatoan();
    new croatoan();
    make<croship>(2);
    make<crofighter>(9);
    make<dalek>(3);
    make<brellikship>(4);
    for (int i = 0; i < 10; ++i) new sphere(15);
    make<hawk>(6);
    b.fade = new plane();
    b.fade->setColour(0, 0, 0, 1);
    b.fade->size = 100;
    new dizadu();
    b.t1 = new tank();
    b.t2 = new tank();
    new tank();

    for (object3D* o : objectList) o->hidden = true;
    return b;
}

// The battle at 38.3 s: the duel at the spark cube, the fade under way.
void setBattleFrame(battle& b) {
    const float t = 38.3f;
    b.ground->show();
    b.fade->show();
    b.fade->setPosition(0, 3, 120.2f);
    b.fade->setColour(0, 0, 0, 0.3f);
    b.c2->show();
    b.c2->size = 0.5f;
    b.c2->setRotation(0, 90, 0);
    b.c2->setPosition(-24, -3.5f, 126.5f);
    b.c2->animate(20 * t);
    b.c3->show();
    b.c3->size = 0.5f;
    b.c3->setRotation(0, 42, 0);
    b.c3->setPosition(40, 0, 130);
    b.c3->animate(10 * t);
    b.m1->show();
    b.m1->setRotation(0, 180, 0);
    b.m1->setPosition(-20, -5, 140);
    b.m1->animate(t);
    b.t1->show();
    b.t1->setRotation(0, 190, 0);
    b.t1->setPosition(-24, -5, 130);
    b.t1->animate(t);
    b.t2->show();
    b.t2->setRotation(0, 90, 0);
    b.t2->setPosition(38, -5, 120);
    b.t2->animate(5 * t);
    b.spark->show();
    b.spark->size = 0.1f;
    b.spark->setPosition(-24, -5, 128.5f);
    b.spark->setRotation(120, 0, 0);
    const float sparkPos[4][3] = {{0, -5, 0}, {0, 5, 0}, {0, 0, 5}, {0, 0, -5}};
    for (int i = 0; i < 4; ++i) {
        billboard* s = b.sparks[size_t(i)];
        s->show();
        s->setRotation(0, 90, 0);
        s->size = 15;
        s->setPosition(sparkPos[i][0], sparkPos[i][1], sparkPos[i][2]);
        s->parent = b.spark;
    }
    const float boomPos[4][4] = {{0, 0, 0, 8}, {-30, 0, 140, 4}, {30, 0, 140, 5}, {0, 0, 100, 10}};
    for (int i = 0; i < 4; ++i) {
        billboard* s = b.booms[size_t(i)];
        s->show();
        s->setPosition(boomPos[i][0], boomPos[i][1], boomPos[i][2]);
        s->size = boomPos[i][3];
    }
    camera.setPosition(0, 3, 120);
    camera.setTarget(-20, -4, 135);
    showTime = t;
}

// The frame as two display lists (opaque, blended), each object under its
// world matrix, compiled once; drawn with the frame's state set once.
GLuint compileFrame() {
    drawFrame();  // sorts the list and caches the world matrices
    const GLuint lists = glGenLists(2);
    for (int pass = 0; pass < 2; ++pass) {
        glNewList(lists + GLuint(pass), GL_COMPILE);
        for (object3D* o : objectList) {
            if (o->hidden || o->translucent != bool(pass)) continue;
            glPushMatrix();
            o->world.glMultiply();
            glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, o->colour);
            glMaterialfv(GL_FRONT, GL_SPECULAR, o->specular);
            glMaterialfv(GL_FRONT, GL_EMISSION, o->emission);
            glMaterialf(GL_FRONT, GL_SHININESS, o->shininess);
            o->draw(bool(pass));
            glPopMatrix();
        }
        glEndList();
    }
    return lists;
}

void drawCompiledFrame(GLuint lists) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (currentSkybox) currentSkybox->draw(false);
    glMatrixMode(GL_PROJECTION);
    applyPerspective();
    glMatrixMode(GL_MODELVIEW);
    camera.apply();
    // The frame's state, as drawFrame leaves it, set once.
    applyAllLights();
    glEnable(GL_FOG);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_NORMALIZE);
    glDepthMask(GL_TRUE);
    glAlphaFunc(GL_GREATER, 0.99f);
    glEnable(GL_ALPHA_TEST);
    glCallList(lists);
    glDepthMask(GL_FALSE);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glCallList(lists + 1);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

template <class F>
std::vector<unsigned char> drawnPixels(F draw) {
    draw();
    std::vector<unsigned char> px(size_t(windowWidth) * size_t(windowHeight) * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, windowWidth, windowHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

}  // namespace

int main(int argc, char** argv) {
    openBenchWindow(argc, argv, "Zevoruro 2 battle benchmark");
    battle b = buildBattle();
    setBattleFrame(b);
    showState = showPlaying;

    size_t visible = 0;
    for (object3D* o : objectList) visible += !o->hidden;
    drawFrame();
    std::printf("battle_bench: %zu objects, %zu visible, %d polygons, %dx%d, %s\n", objectList.size(), visible,
                polygonCount, windowWidth, windowHeight, llvmpipeThreads().c_str());

    // The engine's frame and the step-by-step frame must be the same picture.
    std::vector<unsigned char> fast = drawnPixels([] { drawFrame(); });
    std::vector<unsigned char> slow = drawnPixels([] {
        stepwiseDrawing = true;
        drawFrame();
        stepwiseDrawing = false;
    });
    if (const char* png = std::getenv("BENCH_PPM")) {
        // A look at the frame: binary PPM, top row first.
        if (std::FILE* f = std::fopen(png, "wb")) {
            std::fprintf(f, "P6 %d %d 255\n", windowWidth, windowHeight);
            for (int y = windowHeight - 1; y >= 0; --y)
                for (int x = 0; x < windowWidth; ++x) std::fwrite(&fast[(size_t(y) * windowWidth + x) * 4], 1, 3, f);
            std::fclose(f);
        }
    }
    size_t differing = 0;
    for (size_t i = 0; i < fast.size(); ++i) differing += fast[i] != slow[i];
    std::printf("  engine and step-by-step frames: %s (%zu of %zu bytes differ)\n",
                differing ? "DIFFERENT" : "same pixels", differing, fast.size());

    const int frames = 60;
    frameFigures engine = timeFrames(frames, [] { renderFrame(); });
    frameFigures stepwise = timeFrames(frames, [] {
        stepwiseDrawing = true;
        renderFrame();
        stepwiseDrawing = false;
    });
    const GLuint lists = compileFrame();
    frameFigures compiled = timeFrames(frames, [lists] {
        drawCompiledFrame(lists);
        glutSwapBuffers();
    });

    // The terrain alone, sent vertex by vertex and from its compiled strips.
    std::vector<std::pair<object3D*, bool>> hidden;
    for (object3D* o : objectList) {
        hidden.push_back({o, o->hidden});
        o->hidden = o != b.ground;
    }
    frameFigures terrainCompiled = timeFrames(frames, [] { renderFrame(); });
    frameFigures terrainSent = timeFrames(frames, [] {
        stepwiseDrawing = true;
        renderFrame();
        stepwiseDrawing = false;
    });
    for (auto& h : hidden) h.first->hidden = h.second;

    std::printf("  %-34s %9s %9s %9s %9s\n", "", "median", "p99", "max", "main");
    printFigures("engine", engine);
    printFigures("step by step (camera + chain)", stepwise);
    printFigures("display lists, state set once", compiled);
    printFigures("terrain alone, compiled strips", terrainCompiled);
    printFigures("terrain alone, vertex by vertex", terrainSent);
    std::printf("  engine / display lists %.2fx, step by step / engine %.2fx\n", engine.median / compiled.median,
                stepwise.median / engine.median);
    return 0;
}
