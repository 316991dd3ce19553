/*
 * Draws one representative object of each drawing kind through drawFrame in every combination of
 * debug view, translucency and shading, so the first real frames meet no new state. kindOf keys
 * objects by class, texture filters, point-cloud and display-list use. drawnState and debugView
 * snapshot what the frames overwrite. Drawing goes to an 8 x 8 viewport with every attribute and
 * the three matrix stacks pushed, and the object list, counters, switches and swap-rate text are
 * saved first and put back afterwards.
 */
#include "engine/warmup.h"

#include "engine/camera.h"
#include "engine/frame.h"
#include "engine/object3D.h"
#include "engine/shell.h"
#include "engine/texture.h"

#include <GL/gl.h>
#include <set>
#include <tuple>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace {

// What decides the state an object draws with, besides the pass, the shade
// model and the debug views: its class (its draw and the vertex attributes
// that draw sends), its texture's filters, whether it is a point cloud and
// whether it draws from a compiled list.
using drawKind = std::tuple<std::type_index, int, int, bool, bool>;

drawKind kindOf(object3D* o) {
    const texture* t = o->tex;
    // 0 without a texture, 1 for one whose load failed (id 0), else 2 + twice the min filter +
    // mipmaps, so GL_LINEAR with and without mipmaps differ by 1 and distinct pairs never share a
    // code.
    const int texFilters = !t ? 0 : t->id == 0 ? 1 : 2 + t->minFilter() * 2 + int(t->mipmaps);
    // No faces marks a point cloud; a nonzero displayList marks drawing from a compiled list.
    return {std::type_index(typeid(*o)), texFilters, t ? t->magFilter() : 0, o->numFaces == 0,
            o->displayList != 0};
}

// The state of an object that a warm-up frame changes.
struct drawnState {
    object3D* object;
    bool hidden, translucent, flatShading;
    std::vector<face> faces;
    matrix world;
    float cameraDistance;
};

struct debugView {
    bool wireframe, normals, objectAxes, gridAndAxes, hud;
};

}  // namespace

void warmUpDrawing() {
    std::vector<object3D*> kinds;
    std::set<drawKind> seen;
    // The first object of each kind stands for it; the insert's second is false for a kind already
    // seen.
    for (object3D* o : objectList)
        if (seen.insert(kindOf(o)).second) kinds.push_back(o);
    std::vector<drawnState> saved;
    for (object3D* o : kinds)
        saved.push_back({o, o->hidden, o->translucent, o->flatShading, o->faces, o->world, o->cameraDistance});

    const std::vector<object3D*> list = objectList;
    const int polygons = polygonCount, frames = frameCount;
    const debugView shown = {wireframe, showNormals, showObjectAxes, showGrid, showHud};
    const bool worldAxes = showWorldAxes;
    char rateText[sizeof swapRateText];
    std::copy(swapRateText, swapRateText + sizeof swapRateText, rateText);
    const float rateTime = lastRateTime;
    const int rateFrame = lastRateFrame;

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    for (GLenum stack : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(stack);
        glPushMatrix();
    }
    // A few pixels are enough to meet every combination.
    glViewport(0, 0, 8, 8);

    // The global list holds just the representatives while the frames are drawn; list puts the
    // original back.
    objectList = kinds;
    // Four debug views with four variants each make sixteen frames.
    const debugView views[] = {{false, false, false, false, false},
                               {true, false, false, false, false},
                               {false, true, true, false, false},
                               {false, false, false, true, true}};
    for (const debugView& v : views) {
        wireframe = v.wireframe;
        showNormals = v.normals;
        showObjectAxes = v.objectAxes;
        showGrid = showWorldAxes = v.gridAndAxes;
        showHud = v.hud;
        // Bit 0 of variant sets translucent and bit 1 flat shading: 0 is opaque and smooth, 3
        // translucent and flat.
        for (int variant = 0; variant < 4; ++variant) {
            for (object3D* o : kinds) {
                // Every representative is unhidden so that each one is drawn.
                o->hidden = false;
                o->translucent = (variant & 1) != 0;
                o->flatShading = (variant & 2) != 0;
            }
            drawFrame();
        }
    }
    // Blocks until OpenGL has carried out all sixteen frames, before anything is restored.
    glFinish();

    objectList = list;
    for (const drawnState& s : saved) {
        s.object->hidden = s.hidden;
        s.object->translucent = s.translucent;
        s.object->flatShading = s.flatShading;
        // The saved faces, world and camera distance replace whatever the frames left.
        s.object->faces = s.faces;
        s.object->world = s.world;
        s.object->cameraDistance = s.cameraDistance;
    }
    polygonCount = polygons;
    frameCount = frames;
    wireframe = shown.wireframe;
    showNormals = shown.normals;
    showObjectAxes = shown.objectAxes;
    // The loop set showGrid and showWorldAxes together, so each one comes back from its own saved
    // value.
    showGrid = shown.gridAndAxes;
    showHud = shown.hud;
    showWorldAxes = worldAxes;
    std::copy(rateText, rateText + sizeof swapRateText, swapRateText);
    lastRateTime = rateTime;
    lastRateFrame = rateFrame;

    for (GLenum stack : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(stack);
        glPopMatrix();
    }
    glPopAttrib();
}
