/*
 * Applies one parts-table row to a freshly made part, touching only the columns that were given,
 * and loads model textures.
 */
#include "models/composite.h"

void applyPartSettings(object3D* part, const partColour& colour, const partVector& position,
                       const partVector& rotation, const partVector& scale, const partSize& size,
                       bool smooth, const partTexture& tex, object3D* parent) {
    // Setter none leaves the part's colour as generated; opaque and rgba go to different setters.
    if (colour.setter == partColour::opaque) part->setOpaqueColour(colour.r, colour.g, colour.b);
    if (colour.setter == partColour::rgba) part->setColour(colour.r, colour.g, colour.b, colour.a);
    if (position.given) part->setPosition(position.x, position.y, position.z);
    if (rotation.given) part->setRotation(rotation.x, rotation.y, rotation.z);
    if (scale.given) part->setScale(scale.x, scale.y, scale.z);
    if (size.given) part->size = size.value;
    // This only ever clears flatShading: flatAsBuilt leaves the generator's choice in place.
    if (smooth) part->flatShading = false;
    // Tiling is copied only along with a texture; a null texture leaves texture and tiling as they
    // were.
    if (tex.tex) {
        part->tex = tex.tex;
        part->texScaleU = tex.u;
        part->texScaleV = tex.v;
    }
    part->parent = parent;
}

texture* modelTexture(const std::string& name) { return new texture(name, true, true); }
