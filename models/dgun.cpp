/*
 * Builds the gun arm: a barrel extrusion with three smaller fins parented to it, so moving the
 * barrel moves all four.
 */
#include "models/dgun.h"

dgun::dgun() {
    barrel = addPart(new extrusion("pipeprofile.txt", "gunpath.txt"), {0, 0, 0}, {0, 0, 0}, {}, {}, {}, flatAsBuilt,
                     {}, this);
    fin1 = addPart(new extrusion("dalekgunprofile.txt", "dgunpath.txt"), {0, 0, 0}, {0, 0, 0}, {}, {}, 0.75f,
                   flatAsBuilt, {}, barrel);
    // The fins share one shape and size and differ only in their third rotation value: 0, 110 and
    // -110.
    fin2 = addPart(new extrusion("dalekgunprofile.txt", "dgunpath.txt"), {0, 0, 0}, {0, 0, 0}, {1, 1, 110}, {}, 0.75f,
                   flatAsBuilt, {}, barrel);
    fin3 = addPart(new extrusion("dalekgunprofile.txt", "dgunpath.txt"), {0, 0, 0}, {0, 0, 0}, {1, 1, -110}, {},
                   0.75f, flatAsBuilt, {}, barrel);
    objectList.push_back(this);
}

object3D* dgun::clone() { return new dgun(*this); }
