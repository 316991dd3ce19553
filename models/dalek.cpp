/*
 * Builds the dalek as a tree of parts, places 42 studs from a table of mirrored pairs, and poses
 * the arms and head from t. The arms turn through their pivot cubes, and the head turns and then
 * passes t to its own animate.
 */
#include "models/dalek.h"

namespace {

// The studs come in pairs mirrored in z, in four rows round the skirt:
// x, y, z of the first of the pair, z of the second.
const float studPairs[21][4] = {
    {1.3, -0.74, -0.25, 0.25},  {1.18, -0.2, -0.25, 0.25},   {1.05, 0.27, 0.22, -0.22},
    {0.93, 0.7, 0.2, -0.2},     {0.93, -0.7, 0.55, -0.55},   {0.55, -0.7, 0.7, -0.7},
    {0.1, -0.7, 0.73, -0.73},   {-0.45, -0.7, 0.73, -0.73},  {-0.9, -0.7, 0.65, -0.65},
    {-0.45, -0.2, 0.7, -0.7},   {-0.45, 0.27, 0.7, -0.7},    {-0.45, 0.74, -0.7, 0.7},
    {0.05, -0.2, -0.7, 0.7},    {0.02, 0.27, -0.7, 0.7},     {-0.01, 0.74, -0.7, 0.7},
    {0.475, -0.2, -0.65, 0.65}, {0.82, -0.2, -0.52, 0.52},   {0.41, 0.27, -0.63, 0.63},
    {0.75, 0.27, -0.48, 0.48},  {0.63, 0.74, -0.47, 0.47},   {0.33, 0.74, -0.6, 0.6},
};

}  // namespace

dalek::dalek() {
    const partColour hull = {0.6f, 0.6f, 0.6f};
    body = addPart(new dbody(), hull, {0, 0, 0}, {}, {}, {}, flatAsBuilt, {}, this);
    // pair 0 to 20 and side 0 to 1 fill studs[0] to studs[41]; pair 3, side 1 lands in studs[7] at
    // (0.93, 0.7, -0.2).
    for (int pair = 0; pair < 21; ++pair) {
        const float* s = studPairs[pair];
        for (int side = 0; side < 2; ++side)
            studs[2 * pair + side] = addPart(new sphere(10), {0.6f, 0.6f, 0.5f}, {s[0], s[1], s[2 + side]}, {}, {},
                                             0.2f, flatAsBuilt, {}, this);
    }
    // Black base just below the skirt; band, shoulder box and shoulder section then stack at y
    // 1.1, 1.35 and 1.44.
    base = addPart(new dbase(), {0, 0, 0}, {0, -1.1f, 0}, {}, {}, {}, flatAsBuilt, {}, this);
    midBand = addPart(new dmidband(), hull, {0, 1.1f, 0}, {}, {}, {}, flatAsBuilt, {}, this);
    gunBox = addPart(new dgunbox(), hull, {0, 1.35f, 0}, {}, {}, {}, flatAsBuilt, {}, this);
    mid = addPart(new dmid(), hull, {0, 1.44f, 0}, {}, {}, {}, flatAsBuilt, {}, this);
    neck = addPart(new dnecksection(), {}, {-0.05f, 1.99f, 0}, {}, {}, {}, flatAsBuilt, {}, this);
    head = addPart(new dhead(), {}, {0, 0.51f, 0}, {}, {}, {}, flatAsBuilt, {}, neck);
    // The pivots' size of 0.01 puts the arms' positions and sizes in hundredths.
    plungerPivot = addPart(new cube(), {}, {0.75f, 0, 0.4f}, {}, {}, 0.01f, flatAsBuilt, {}, gunBox);
    // In hundredths, position 40 and size 40.5 come to 0.4 and 0.405 in the shoulder box's frame.
    plunger = addPart(new sweep("dalekplunger.txt", 16), {0, 0, 0}, {40, 0, 0}, {175, 1, 90}, {}, 40.5f, flatAsBuilt,
                      {}, plungerPivot);
    gunPivot = addPart(new cube(), {}, {0.75f, 0, -0.4f}, {}, {}, 0.01f, flatAsBuilt, {}, gunBox);
    gun = addPart(new dgun(), {}, {35, 0, 0}, {0, 90, 0}, {}, 10, flatAsBuilt, {}, gunPivot);
    objectList.push_back(this);
}

object3D* dalek::clone() { return new dalek(*this); }

void dalek::animate(float t) {
    animateHead(t);
    // Both pivots share s: t = 3 gives s = 1, so the plunger pivot gets -20 on its second and
    // third angles and the gun pivot -20 on its third; the swing repeats every 12 of t.
    const float a = 30 * t;
    const float s = sinDeg(a);
    plungerPivot->setRotation(0, -20 * s, -20 * s);
    gunPivot->setRotation(0, 0, -20 * s);
}

void dalek::animateHead(float t) {
    // Sways the head by up to 5 degrees on its second angle, repeating every 4 of t, before its
    // own animate tilts the eye.
    head->setRotation(0, -5 * sinDeg(90 * t), 0);
    head->animate(t);
}
