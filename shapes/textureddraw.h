// The texture set-up shared by the self-drawing textured shapes and the terrain.
#pragma once

class object3D;

// Binds the object's texture with repeat wrapping, its own filters and its
// tiling scale on the texture matrix; does nothing without a texture or in
// wireframe, so those draws stay untextured.
void beginTexturedDraw(const object3D* object);
// Turns texturing off again under the same condition.
void endTexturedDraw(const object3D* object);
