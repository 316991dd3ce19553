// Everything the show creates, one typed pointer per name, and the scene
// functions that updateShow calls. buildScene sets every pointer once; after
// that nothing is created or destroyed, the scenes only change attributes.
//
// Each scene file defines its scene functions and nothing else with external
// linkage (keep its helpers in an unnamed namespace): the timeline tests link
// their own recording stand-ins in place of the scene files.
#pragma once

class light;
class skybox;
class texture;
class sound;
class object3D;

class terrain;
class plane;
class cylinder;
class billboard;
class sphere;
class cube;

class shark;
class dalekship;
class mamoth;
class croship;
class croatoan;
class crofighter;
class dalek;
class brellikship;
class hawk;
class dizadu;
class tank;

namespace show {

// Lights, in the order the frame applies them.
extern light* lightAmbient;
extern light* light0;
extern light* light1;  // never switched on
extern light* light2;  // never switched on

// Sky boxes. The first one is what currentSkybox holds before the first
// reset; it is never drawn.
extern skybox* firstSkybox;
extern skybox* spaceSkybox;
extern skybox* sky12Skybox;

// Textures.
extern texture* texExplosion;
extern texture* texCroshot;
extern texture* texDizaduGround;
extern texture* texZoom;
extern texture* texLightRocky;
extern texture* texBoom;
extern texture* texSparks;

// Scene objects, in construction order.
extern terrain* groundTerrain;
extern shark* shark1;
extern dalekship* dalekship1;
extern dalekship* dalekship2;
extern dalekship* dalekship3;
extern plane* rockyFloor;
extern plane* rockyWall;
extern cylinder* laser1;
extern cylinder* laser2;
extern cylinder* laser3;
extern cylinder* laser4;
extern cylinder* laser5;
extern cylinder* laser6;
extern cylinder* laser7;
extern cylinder* laser8;
extern cylinder* laser9;
extern cylinder* laser10;
extern cylinder* laser11;
extern cylinder* laser12;
extern mamoth* mamoth1;
extern billboard* bbCroshot;
extern billboard* bbZoom1;
extern billboard* bbZoom2;
extern billboard* bbExpl1;
extern billboard* bbExpl2;
extern billboard* bbExpl3;
extern billboard* bbExpl4;
extern billboard* bbExpl5;
extern billboard* bbBoom1;
extern billboard* bbBoom2;
extern billboard* bbBoom3;
extern billboard* bbBoom4;
extern billboard* bbSparks1;
extern billboard* bbSparks2;
extern billboard* bbSparks3;
extern billboard* bbSparks4;
extern cylinder* brownCyl1;
extern cylinder* brownCyl2;
extern sphere* brownSphere1;
extern sphere* brownSphere2;
extern croship* croship1;
extern croatoan* croatoan1;
extern croatoan* croatoan2;
extern cube* sparkCube;
extern croatoan* croatoan3;
extern croatoan* croatoan4;  // never shown
extern croship* croship2;
extern croship* croship3;
extern crofighter* crofighter1;
extern crofighter* crofighter2;
extern crofighter* crofighter3;
extern crofighter* crofighter4;
extern crofighter* crofighter5;
extern crofighter* crofighter6;
extern crofighter* crofighter7;
extern crofighter* crofighter8;
extern crofighter* crofighter9;
extern dalek* dalek1;
extern dalek* dalek2;
extern dalek* dalek3;
extern brellikship* brellikship1;
extern brellikship* brellikship2;
extern brellikship* brellikship3;
extern brellikship* brellikship4;
extern sphere* sph1;
extern sphere* sph2;
extern sphere* sph3;
extern sphere* sph4;
extern sphere* sph5;
extern sphere* sph6;
extern sphere* sph7;
extern sphere* sph8;
extern sphere* sph9;
extern sphere* sph10;
extern hawk* hawk1;
extern hawk* hawk2;
extern hawk* hawk3;
extern hawk* hawk4;
extern hawk* hawk5;
extern hawk* hawk6;
extern plane* fadePlane;
extern dizadu* dizadu1;
extern tank* tank1;
extern tank* tank2;
extern tank* tank3;  // never shown

// Sounds, in the order the all-sounds operations visit them.
extern sound* sndDarktime;
extern sound* sndCroatoan;
extern sound* sndPlanetafterplanet;
extern sound* sndDrawtheline;
extern sound* sndAssemblefleet;
extern sound* sndNostop;
extern sound* sndPlanetfall;
extern sound* sndNohope;
extern sound* sndZarthreturns;
extern sound* sndEvil;
extern sound* sndFboylas1;
extern sound* sndFboylas2;
extern sound* sndFboylas3;
extern sound* sndFboylas4;
extern sound* sndFboylas5;
extern sound* sndFboylas6;
extern sound* sndAlraam1;
extern sound* sndAlraam2;
extern sound* sndDragontir1;
extern sound* sndDragontir2;
extern sound* sndGunfire;
extern sound* sndWarning;
extern sound* sndLanding;
extern sound* sndMusic;
extern sound* sndAmbience;

// Window bounds. A bound is a decimal constant held as a double and the
// float show time is widened before it is compared, so t at the float
// nearest 44.01 (just below it) is not >= 44.01. A float literal such as
// 44.01f would be a different bound and does not compile.
struct bound {
    double value;
    bound(double v) : value(v) {}
    bound(int v) : value(v) {}
    bound(float) = delete;
};

inline double widened(float t) { return static_cast<double>(t); }

inline bool atLeast(float t, bound a) { return widened(t) >= a.value; }  // t >= a
inline bool above(float t, bound a) { return widened(t) > a.value; }     // t > a
inline bool below(float t, bound b) { return widened(t) < b.value; }     // t < b
inline bool atMost(float t, bound b) { return widened(t) <= b.value; }   // t <= b

inline bool inClosed(float t, bound a, bound b) { return atLeast(t, a) && atMost(t, b); }     // [a, b]
inline bool inClosedOpen(float t, bound a, bound b) { return atLeast(t, a) && below(t, b); }  // [a, b)
inline bool inOpenClosed(float t, bound a, bound b) { return above(t, a) && atMost(t, b); }   // (a, b]
inline bool inOpen(float t, bound a, bound b) { return above(t, a) && below(t, b); }          // (a, b)

// F+(s): the fade plane's alpha falls from 1 at s to 0 at s + 1.
void fadeIn(float s);
// F-(s): the fade plane's alpha rises from 0 at s to 1 at s + 1.
void fadeOut(float s);

// The scenes, each given the show time of the step; updateShow calls them in
// this order from the windows noted.
void animateCroFleetScene(float t);       // t <= 7
void animateCroatoanScene(float t);       // 7 < t <= 10
void animateSpheresScene(float t);        // 10 < t <= 25.5
void animateDizaduScene(float t);         // 10 < t <= 25.5, acts for t > 14
void animateFleetAssemblyScene(float t);  // 10 < t <= 25.5, acts for t >= 20
void animateHawkAttackScene(float t);     // 25.5 <= t <= 29.4999
void animateLandingBattleScene(float t);  // 29.5 < t < 39
void animateSpaceChaseScene(float t);     // 39 <= t < 44
void animateSharkScene(float t);          // t >= 44.01
void animateDalekshipScene(float t);      // t >= 51
void animateDalekScene(float t);          // t >= 53.5

}  // namespace show
