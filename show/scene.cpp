// Builds every light, sky box, texture, scene object and sound of the show
// once, in a fixed order (the order of objectList, lightList and soundList),
// and puts back before each run what the scenes change and rely on.
#include "show/scene.h"
#include "show/show.h"

#include "engine/camera.h"
#include "engine/frame.h"
#include "engine/light.h"
#include "engine/sound.h"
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

#include <GL/gl.h>

namespace show {

// The handles the scene files read. buildScene sets each one once, and resetShow only changes the
// state of the objects they point to.
light* lightAmbient;
light* light0;
light* light1;
light* light2;

// firstSkybox and spaceSkybox load the same "space-" prefix as separate objects; buildScene makes
// the first current, and resetShow switches to the second.
skybox* firstSkybox;
skybox* spaceSkybox;
skybox* sky12Skybox;

texture* texExplosion;
texture* texCroshot;
texture* texDizaduGround;
texture* texZoom;
texture* texLightRocky;
texture* texBoom;
texture* texSparks;

terrain* groundTerrain;
shark* shark1;
dalekship* dalekship1;
dalekship* dalekship2;
dalekship* dalekship3;
plane* rockyFloor;
plane* rockyWall;
cylinder* laser1;
cylinder* laser2;
cylinder* laser3;
cylinder* laser4;
cylinder* laser5;
cylinder* laser6;
cylinder* laser7;
cylinder* laser8;
cylinder* laser9;
cylinder* laser10;
cylinder* laser11;
cylinder* laser12;
mamoth* mamoth1;
billboard* bbCroshot;
billboard* bbZoom1;
billboard* bbZoom2;
billboard* bbExpl1;
billboard* bbExpl2;
billboard* bbExpl3;
billboard* bbExpl4;
billboard* bbExpl5;
billboard* bbBoom1;
billboard* bbBoom2;
billboard* bbBoom3;
billboard* bbBoom4;
billboard* bbSparks1;
billboard* bbSparks2;
billboard* bbSparks3;
billboard* bbSparks4;
cylinder* brownCyl1;
cylinder* brownCyl2;
sphere* brownSphere1;
sphere* brownSphere2;
croship* croship1;
croatoan* croatoan1;
croatoan* croatoan2;
cube* sparkCube;
croatoan* croatoan3;
croatoan* croatoan4;
croship* croship2;
croship* croship3;
crofighter* crofighter1;
crofighter* crofighter2;
crofighter* crofighter3;
crofighter* crofighter4;
crofighter* crofighter5;
crofighter* crofighter6;
crofighter* crofighter7;
crofighter* crofighter8;
crofighter* crofighter9;
dalek* dalek1;
dalek* dalek2;
dalek* dalek3;
brellikship* brellikship1;
brellikship* brellikship2;
brellikship* brellikship3;
brellikship* brellikship4;
sphere* sph1;
sphere* sph2;
sphere* sph3;
sphere* sph4;
sphere* sph5;
sphere* sph6;
sphere* sph7;
sphere* sph8;
sphere* sph9;
sphere* sph10;
hawk* hawk1;
hawk* hawk2;
hawk* hawk3;
hawk* hawk4;
hawk* hawk5;
hawk* hawk6;
// Scenes move it in front of the camera and fade its alpha; resetShow puts it back at z = 8.
plane* fadePlane;
dizadu* dizadu1;
tank* tank1;
tank* tank2;
tank* tank3;

sound* sndDarktime;
sound* sndCroatoan;
sound* sndPlanetafterplanet;
sound* sndDrawtheline;
sound* sndAssemblefleet;
sound* sndNostop;
sound* sndPlanetfall;
sound* sndNohope;
sound* sndZarthreturns;
sound* sndEvil;
sound* sndFboylas1;
sound* sndFboylas2;
sound* sndFboylas3;
sound* sndFboylas4;
sound* sndFboylas5;
sound* sndFboylas6;
sound* sndAlraam1;
sound* sndAlraam2;
sound* sndDragontir1;
sound* sndDragontir2;
sound* sndGunfire;
sound* sndWarning;
sound* sndLanding;
sound* sndMusic;
sound* sndAmbience;

}  // namespace show

using namespace show;

namespace {

// Every texture of the show is smooth and mipmapped.
texture* showTexture(const char* name) { return new texture(name, true, true); }

// A billboard at the origin: translucent, turning about every axis.
billboard* originBillboard(texture* image) {
    billboard* b = new billboard(image, false, true);
    b->setPosition(0, 0, 0);
    return b;
}

// The size is set after the origin placement; bbBoom1 to 4 start at 0.1 here and are grown to
// between 5 and 10 by the landing scene.
billboard* sizedBillboard(texture* image, float size) {
    billboard* b = originBillboard(image);
    b->size = size;
    return b;
}

// All twelve bolts come from here, so they share these cylinder arguments and the red colour.
cylinder* laserBolt() {
    cylinder* c = new cylinder(6, 0.03f, 0.15f);
    c->setOpaqueColour(1, 0, 0);
    return c;
}

void setBrown(object3D* o) { o->setOpaqueColour(0.6f, 0.179f, 0.113f); }

// Parented to the strut, so (0, -3, 0) is taken relative to the strut, and the foot follows it as
// the landing moves it.
sphere* brownFoot(cylinder* strut) {
    sphere* s = new sphere(6);
    setBrown(s);
    s->setPosition(0, -3, 0);
    s->size = 0.3f;
    s->parent = strut;
    return s;
}

// The rotation and position are set and the same pointer is returned, so an object can be built,
// placed and assigned in one expression.
template <class T>
T* turnedAt(T* o, float rx, float ry, float rz, float x, float y, float z) {
    o->setRotation(rx, ry, rz);
    o->setPosition(x, y, z);
    return o;
}

// Turned 90 degrees about Y and built at a tenth of its size. Once the opening parents crofighter1
// to 3 to croship1, their places here become offsets from it.
crofighter* fighterAt(float x, float y, float z) {
    crofighter* f = new crofighter();
    f->setRotation(0, 90, 0);
    f->size = 0.1f;
    f->setPosition(x, y, z);
    return f;
}

// Only the position and size are set here; resetShow gives every sphere its green start colour.
sphere* smallSphereAt(float x, float y, float z) {
    sphere* s = new sphere(15);
    s->setPosition(x, y, z);
    s->size = 0.3f;
    return s;
}

// The rotation is left as built here; resetShow turns every hawk to (0, -90, 0).
hawk* hawkAt(float x, float y, float z) {
    hawk* h = new hawk();
    h->size = 0.5f;
    h->setPosition(x, y, z);
    return h;
}

template <class T>
T* atOrigin(T* o) {
    o->setPosition(0, 0, 0);
    return o;
}

// Takes a braced list, so resetShow can hide a whole group of mixed types in one call.
void hideAll(std::initializer_list<object3D*> objects) {
    for (object3D* o : objects) o->hide();
}

}  // namespace

// Must run before resetShow and before every scene function, all of which dereference the handles
// set here without checks.
void buildScene() {
    // GL_LIGHT_MODEL_AMBIENT selects the global ambient term rather than a numbered light;
    // resetShow sets it to 0.5 grey.
    lightAmbient = new light(GL_LIGHT_MODEL_AMBIENT);
    light0 = new light(GL_LIGHT0);
    light1 = new light(GL_LIGHT1);
    light2 = new light(GL_LIGHT2);

    firstSkybox = new skybox("space-");
    // Made current at once, so a sky box is set before any reset.
    currentSkybox = firstSkybox;
    spaceSkybox = new skybox("space-");
    sky12Skybox = new skybox("sky12-");

    texExplosion = showTexture("explosion.png");
    texCroshot = showTexture("croshot.png");
    texDizaduGround = showTexture("rimbleground.jpg");
    texZoom = showTexture("zoom.png");
    texLightRocky = showTexture("lightrockyback.gif");
    texBoom = showTexture("boom.png");
    texSparks = showTexture("sparks.png");

    // A bad ground.bmp is fatal, so the show stops here, before any model or sound is built. The
    // texture is assigned after construction and repeated ten times each way.
    groundTerrain = new terrain("ground.bmp");
    groundTerrain->setPosition(0, -9.2f, 0);
    groundTerrain->size = 6;
    groundTerrain->texScaleU = 10;
    groundTerrain->texScaleV = 10;
    groundTerrain->tex = texDizaduGround;

    shark1 = new shark();
    dalekship1 = new dalekship();
    dalekship2 = new dalekship();
    dalekship3 = new dalekship();

    // The loop runs over addresses, so each global is assigned in place; both planes share
    // texLightRocky at 10 repeats.
    for (plane** rocky : {&rockyFloor, &rockyWall}) {
        *rocky = new plane();
        (*rocky)->tex = texLightRocky;
        (*rocky)->texScaleU = 10;
        (*rocky)->texScaleV = 10;
    }

    for (cylinder** bolt : {&laser1, &laser2, &laser3, &laser4, &laser5, &laser6, &laser7, &laser8, &laser9,
                            &laser10, &laser11, &laser12})
        *bolt = laserBolt();

    mamoth1 = new mamoth();

    // bbCroshot keeps the billboard's own default size. The explosions start at 3, and the booms
    // and sparks start tiny, because the landing scene grows the booms and sets the sparks to 15.
    bbCroshot = originBillboard(texCroshot);
    bbZoom1 = sizedBillboard(texZoom, 1);
    bbZoom2 = sizedBillboard(texZoom, 1);
    for (billboard** b : {&bbExpl1, &bbExpl2, &bbExpl3, &bbExpl4, &bbExpl5}) *b = sizedBillboard(texExplosion, 3);
    for (billboard** b : {&bbBoom1, &bbBoom2, &bbBoom3, &bbBoom4}) *b = sizedBillboard(texBoom, 0.1f);
    for (billboard** b : {&bbSparks1, &bbSparks2, &bbSparks3, &bbSparks4}) *b = sizedBillboard(texSparks, 0.2f);

    for (cylinder** strut : {&brownCyl1, &brownCyl2}) {
        *strut = new cylinder(4, 0.2f, 3.0f);
        setBrown(*strut);
    }
    // Built after the struts, since each foot takes its strut as parent.
    brownSphere1 = brownFoot(brownCyl1);
    brownSphere2 = brownFoot(brownCyl2);

    // croship1 to 3 are built at the start points of their flights in the opening, x = 10, 11 and
    // 10, so the first frame matches.
    croship1 = turnedAt(new croship(), 0, 0, 0, 10, 0, 0);
    croatoan1 = turnedAt(new croatoan(), 0, 90, 0, -10, 0, 0);
    croatoan2 = turnedAt(new croatoan(), 0, 90, 0, -10, 0, 0);
    // A tenth of its size; in the duel the four spark billboards become its children, at offsets
    // of 5 in its frame.
    sparkCube = new cube();
    sparkCube->size = 0.1f;
    croatoan3 = turnedAt(new croatoan(), 0, 90, 0, -10, 0, 0);
    croatoan4 = turnedAt(new croatoan(), 0, 90, 0, -10, 0, 0);
    croship2 = turnedAt(new croship(), 0, 0, 0, 11, -0.5f, -5);
    croship3 = turnedAt(new croship(), 0, 0, 0, 10, 0, 5);

    crofighter1 = fighterAt(-5, -3, 0);
    crofighter2 = fighterAt(0, 0, 3);
    crofighter3 = fighterAt(0, 0, -3);
    // Fighters 4 to 9 share one build place; the opening sets each one's path from the first
    // frame.
    for (crofighter** f : {&crofighter4, &crofighter5, &crofighter6, &crofighter7, &crofighter8, &crofighter9})
        *f = fighterAt(5, 0, 0);

    dalek1 = atOrigin(new dalek());
    dalek2 = atOrigin(new dalek());
    dalek3 = atOrigin(new dalek());

    // The other three brellikships share one build place; the fleet assembly sets their positions
    // before they are seen.
    brellikship1 = turnedAt(new brellikship(), 0, 90, 0, 0, 3, 0);
    for (brellikship** b : {&brellikship2, &brellikship3, &brellikship4})
        *b = turnedAt(new brellikship(), 0, 90, 0, -4, 3, 0);

    sph1 = smallSphereAt(0, 0, 0);
    sph2 = smallSphereAt(1, -2, 0);
    sph3 = smallSphereAt(2, 0.5f, 0);
    sph4 = smallSphereAt(-0.5f, 2, 0);
    sph5 = smallSphereAt(-3, 4, 0);
    sph6 = smallSphereAt(-4, -5, 0);
    sph7 = smallSphereAt(0.6f, -5, 0);
    sph8 = smallSphereAt(5, 0.5f, 0);
    sph9 = smallSphereAt(-0.5f, -2, 0);
    sph10 = smallSphereAt(0, -3, 0);

    hawk1 = hawkAt(0, -3, -3);
    hawk2 = hawkAt(0, -3, 0);
    for (hawk** h : {&hawk3, &hawk4, &hawk5, &hawk6}) *h = hawkAt(0, -1, 0);

    // Opaque black and 200 units wide: it covers the view wherever it
    // stands in front of the camera.
    fadePlane = new plane();
    fadePlane->setColour(0, 0, 0, 1);
    fadePlane->size = 100;

    dizadu1 = atOrigin(new dizadu());
    // The tanks are left where they are built; the landing scene places and turns them before
    // showing them.
    tank1 = new tank();
    tank2 = new tank();
    tank3 = new tank();

    sndDarktime = new sound("darktime.mp3");
    sndCroatoan = new sound("croatoan.mp3");
    sndPlanetafterplanet = new sound("planetafterplanet.mp3");
    sndDrawtheline = new sound("drawtheline.mp3");
    sndAssemblefleet = new sound("assemblefleet.mp3");
    sndNostop = new sound("nostop.mp3");
    sndPlanetfall = new sound("planetfall.mp3");
    sndNohope = new sound("nohope.mp3");
    sndZarthreturns = new sound("zarthreturns.mp3");
    sndEvil = new sound("evil.mp3");
    // Instances of one file, so that overlapping shots each have their own.
    for (sound** s : {&sndFboylas1, &sndFboylas2, &sndFboylas3, &sndFboylas4, &sndFboylas5, &sndFboylas6})
        *s = new sound("fboylas.mp3");
    // alraamexp.mp3 and dragontir.mp3 are each loaded twice, so each pair has separate instances
    // that can play in the same window.
    sndAlraam1 = new sound("alraamexp.mp3");
    sndAlraam2 = new sound("alraamexp.mp3");
    sndDragontir1 = new sound("dragontir.mp3");
    sndDragontir2 = new sound("dragontir.mp3");
    sndGunfire = new sound("gunfire.mp3");
    sndWarning = new sound("Warningx1.mp3");
    sndLanding = new sound("landing.mp3");
    sndMusic = new sound("Vexlorn-Quorvane.mp3");
    sndAmbience = new sound("ambience.mp3");

    // The rest keep a fresh sound's volume, louder than any set one.
    sndAlraam1->setVolume(0.5f);
    sndAlraam2->setVolume(0.5f);
    sndDragontir1->setVolume(0.5f);
    sndDragontir2->setVolume(0.5f);
    // Music at 0.1 and gunfire at 0.2 sit under the explosions at 0.5.
    sndMusic->setVolume(0.1f);
    sndGunfire->setVolume(0.2f);
}

// Puts back what the scenes change, so a restart starts from the built look. It only sets state
// and allocates nothing, so buildScene must have run first.
void resetShow() {
    // 1.
    camera.setPosition(0, 4, 12);
    camera.setTarget(0, 0, 0);
    // 2.
    lightAmbient->setColour(0.5f, 0.5f, 0.5f, 1);
    // 3. The dalek finale moves light0.
    light0->enabled = true;
    // This is the place that the dalek finale's (30, 10, -25) replaces.
    light0->setPosition(10, 10, 20);
    light0->setColour(1, 1, 1, 1);
    light0->setSpecular(1, 1, 1, 1);
    // 4. Between the camera and the origin; its alpha stays as the last fade left it.
    fadePlane->setPosition(0, 0, 8);
    // 5.
    hideAll({bbBoom1, bbBoom2, bbBoom3, bbBoom4, bbSparks1, bbSparks2, bbSparks3, bbSparks4, groundTerrain, dalek1,
             dalek3, dalek2, rockyWall, rockyFloor, bbCroshot, mamoth1, tank1, tank2, tank3, dalekship1, dalekship2,
             dalekship3, laser1, laser2, laser3, laser4, laser5, laser6, laser7, laser8, laser9, laser10, laser11,
             laser12, bbExpl1, bbExpl2, bbExpl3, bbExpl4, bbExpl5, bbZoom1, bbZoom2});
    // 6.
    croship1->size = 1;
    // croship1 returns from the landing's size 5, and its rotation is cleared because the hawk
    // attack tilts it.
    hideAll({croship1, croship2, croship3});
    croship1->setRotation(0, 0, 0);
    // 7.
    hideAll({crofighter1, crofighter2, crofighter3, crofighter4, crofighter5, crofighter6, crofighter7, crofighter8,
             crofighter9, sparkCube});
    // 8.
    dizadu1->size = 1;
    // Undoes the hawk attack's size 10 and its place at (-25, -10, -8).
    dizadu1->setPosition(0, 0, 0);
    // 9. Green, for the four that turn red.
    for (sphere* s : {sph1, sph2, sph3, sph4, sph5, sph6, sph7, sph8, sph9, sph10}) {
        // Green (0, 1, 0) is the colour redden eases from. sph7, sph10, sph9 and sph2 end red, and
        // the rest stay green.
        s->setOpaqueColour(0, 1, 0);
        s->hide();
    }
    // 10.
    croatoan1->hide();
    // Back to its built place; the landing moves it to (-10, -4, 70) at size 0.5.
    croatoan1->setPosition(-10, 0, 0);
    croatoan1->size = 1;
    // Only the size is restored for these three, since the landing sets their positions before
    // showing them.
    for (croatoan* c : {croatoan2, croatoan3, croatoan4}) {
        c->hide();
        c->size = 1;
    }
    // 11.
    for (hawk* h : {hawk1, hawk2, hawk3, hawk5, hawk4, hawk6}) {
        h->setRotation(0, -90, 0);
        h->hide();
    }
    // 12.
    hideAll({dizadu1, brellikship1});
    // Back to its built rotation of (0, 90, 0).
    brellikship1->setRotation(0, 90, 0);
    hideAll({brellikship2, brellikship3, brellikship4});
    // 13.
    hideAll({brownCyl1, brownCyl2, brownSphere1, brownSphere2, shark1});
    // 14.
    currentSkybox = spaceSkybox;

    // Rotations that a scene shows before it sets them: the turrets are seen
    // from 33 s but swing only from 36 s, and the hawk attack shows the
    // explosions the space chase rolled. Back to their construction values,
    // so a restart looks like the first run.
    for (tank* t : {tank1, tank2, tank3}) t->turret->setRotation(0, 0, 0);
    mamoth1->turret->setRotation(1, 90, 1);
    for (billboard* b : {bbExpl1, bbExpl2, bbExpl3, bbExpl4, bbExpl5}) b->setRotation(0, 0, 0);
}
