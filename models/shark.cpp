/*
 * Assembles the shark-shaped craft as a tree of spheres, fins, cylinders and a torus, all hung
 * from one stretched body sphere. The head carries the side fins and the nose, and the nose
 * carries its light. Each tube carries its black bore, so every group moves with its parent.
 */
#include "models/shark.h"

namespace {

const partColour grey{0.6f, 0.6f, 0.6f};
const partColour red{1, 0, 0};
const partColour black{0, 0, 0};

}  // namespace

// The body's stretch reaches no child: they are placed in its unstretched
// frame. Nose and tubes are turned onto the x axis, their local -y end
// forward.
shark::shark() {
    // Stretched to 1.5 by 0.5 by 0.5, so the body is three times as long along x as it is high or
    // wide.
    body = addPart(new sphere(16), grey, {0, 0, 0}, {}, {1.5f, 0.5f, 0.5f}, {}, flatAsBuilt, {}, this);
    crest = addPart(new sphere(10), red, {0.3f, 0.1f, 0}, {}, {1.3f, 0.5f, 0.2f}, {}, flatAsBuilt, {}, body);
    head = addPart(new sphere(10), red, {0.68f, -0.1f, 0}, {}, {0.8f, 0.4f, 0.55f}, {}, flatAsBuilt, {}, body);
    // The dorsal and ventral fins sit 0.7 above and below the body's axis, turned opposite ways
    // about x.
    dorsalFin = addPart(new sharkwing, red, {0.9f, 0.7f, 0}, {90, 0, 70}, {1, 0.5f, 1}, 0.4f, flatAsBuilt, {}, body);
    ventralFin = addPart(new sharkwing, red, {0.9f, -0.7f, 0}, {-90, 0, -80}, {}, 0.2f, flatAsBuilt, {}, body);
    sideFin1 = addPart(new sharkwing, red, {0.3f, 0, 0.8f}, {-90, -90, -90}, {}, 0.25f, flatAsBuilt, {}, head);
    sideFin2 = addPart(new sharkwing, red, {0.3f, 0, -0.8f}, {-90, 90, -90}, {}, 0.25f, flatAsBuilt, {}, head);
    // The nose is placed 0.62 ahead of the head's centre, with radius and half-height both 0.3.
    nose = addPart(new cylinder(20, 0.3f, 0.3f), grey, {0.62f, 0, 0}, {0, 0, 90}, {}, {}, flatAsBuilt, {}, head);
    // y = -0.3 is the nose's half-height, so the light, at size 0.2, is centred on the forward
    // cap.
    noseLight = addPart(new sphere(10), {0, 0, 1}, {0, -0.3f, 0}, {}, {}, 0.2f, flatAsBuilt, {}, nose);
    tube1 = addPart(new cylinder(20, 0.1f, 0.7f), grey, {-0.5f, -0.18f, 0.32f}, {0, 0, 90}, {}, {}, flatAsBuilt, {},
                    body);
    // The bore is thinner than the tube (0.06 against 0.1) and equally long, raised 0.01 so it
    // pokes just out of the tube's +y cap and shows there as a black disc.
    bore1 = addPart(new cylinder(8, 0.06f, 0.7f), black, {0, 0.01f, 0}, {}, {}, {}, flatAsBuilt, {}, tube1);
    tube2 = addPart(new cylinder(20, 0.1f, 0.7f), grey, {-0.5f, -0.18f, -0.32f}, {0, 0, 90}, {}, {}, flatAsBuilt, {},
                    body);
    bore2 = addPart(new cylinder(8, 0.06f, 0.7f), black, {0, 0.01f, 0}, {}, {}, {}, flatAsBuilt, {}, tube2);
    // The tail ring sits at x = -0.9, just above the centre line.
    ring = addPart(new torus(12, 8, 0.3f, 0.15f), {0.1f, 0.1f, 0.1f}, {-0.9f, 0.15f, 0}, {}, {}, {}, flatAsBuilt, {},
                   body);
    objectList.push_back(this);
}

object3D* shark::clone() { return new shark(*this); }
