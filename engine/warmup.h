// The start-up's warm-up: OpenGL builds the program for a combination of
// drawing state the first time it draws with it, which would stall the
// show's first frame of every new kind of object, fade and debug view.
#pragma once

// Draws one object of each kind in objectList once off screen (in a few
// pixels of the back buffer, which the next frame clears) in both passes,
// with flat and smooth shading, in every debug view, under the current sky
// box, with the heads-up line; then puts back everything it changed: the
// list's order, the objects' flags, faces and worlds, the counters, the
// switches, the swap rate and the OpenGL state.
void warmUpDrawing();
