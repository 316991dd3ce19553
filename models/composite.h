// The composite-model kit: one call per row of a parts table, and hide/show
// forwarded from one list of parts, so the two can never disagree.
//
//   hull = addPart(new tsphere(16), grey, {0, 0, 0}, {}, {1.5, 0.5, 0.5}, {},
//                  flatAsBuilt, {texOrganic, 3, 2}, this);
//
// Arguments follow the table's columns: colour, position, rotation, per-axis
// scale, size, smooth shading, texture with tiling, parent. {} is the table's
// dash: the setting is left as the generator made it.
#pragma once

#include "engine/object3D.h"
#include "engine/texture.h"

#include <initializer_list>
#include <string>

// A colour column: none, opaque RGB (opaque setter) or RGBA (RGBA setter,
// translucent when alpha < 1).
struct partColour {
    enum kind { none, opaque, rgba } setter = none;
    float r = 0, g = 0, b = 0, a = 1;

    partColour() = default;
    partColour(float r, float g, float b) : setter(opaque), r(r), g(g), b(b) {}
    partColour(float r, float g, float b, float a) : setter(rgba), r(r), g(g), b(b), a(a) {}
};

// A position, rotation or per-axis scale column.
struct partVector {
    bool given = false;
    float x = 0, y = 0, z = 0;

    partVector() = default;
    partVector(float x, float y, float z) : given(true), x(x), y(y), z(z) {}
};

// The uniform size column.
struct partSize {
    bool given = false;
    float value = 1;

    partSize() = default;
    partSize(float v) : given(true), value(v) {}
};

// The texture column: the model's texture and its tiling factors.
struct partTexture {
    texture* tex = nullptr;
    float u = 1, v = 1;

    partTexture() = default;
    partTexture(texture* t, float u, float v) : tex(t), u(u), v(v) {}
};

// The smooth-shading column.
constexpr bool smoothShaded = true;
constexpr bool flatAsBuilt = false;

void applyPartSettings(object3D* part, const partColour& colour, const partVector& position,
                       const partVector& rotation, const partVector& scale, const partSize& size,
                       bool smooth, const partTexture& tex, object3D* parent);

// Applies one table row to a part just created and returns it, typed, for
// its field.
template <class T>
T* addPart(T* part, const partColour& colour, const partVector& position, const partVector& rotation,
           const partVector& scale, const partSize& size, bool smooth, const partTexture& tex,
           object3D* parent) {
    applyPartSettings(part, colour, position, rotation, scale, size, smooth, tex, parent);
    return part;
}

// A model's texture: smooth filtering and mipmaps, as every model loads them.
texture* modelTexture(const std::string& name);

// hide or show, as a composite forwards it to its parts.
using partOp = void (object3D::*)();

// The parts a composite forwards hide and show to, named once per class in
// forEachPart: `partList(op) << field << arrayField ...` calls op through the
// virtual slot on every part as it is named, so nothing is gathered or
// allocated on a show step.
class partList {
public:
    explicit partList(partOp op) : op(op) {}
    partList& operator<<(object3D* part) {
        (part->*op)();
        return *this;
    }
    template <class T, size_t N>
    partList& operator<<(T* (&array)[N]) {
        for (T* part : array) (part->*op)();
        return *this;
    }

private:
    partOp op;
};
