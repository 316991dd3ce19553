// The check every object's clone test shares.
#pragma once

#include "engine/object3D.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

// Clones o and checks what any clone is: an object of o's own class,
// registered nowhere, with o's counts, flags, texture, parent and display
// list, and vertex and face arrays of its own holding o's mesh. Returns the
// copy (owned by the caller), or null when it is not of o's class.
template <class T>
std::unique_ptr<T> checkedClone(T& o) {
    const size_t listed = objectList.size();
    std::unique_ptr<object3D> copy(o.clone());
    EXPECT_EQ(objectList.size(), listed) << "a clone registers nowhere";
    const object3D* made = copy.get();
    if (!made || typeid(*made) != typeid(o)) {
        ADD_FAILURE() << "the clone is not of its source's class";
        return nullptr;
    }
    EXPECT_EQ(copy->numVertices, o.numVertices);
    EXPECT_EQ(copy->numFaces, o.numFaces);
    EXPECT_EQ(copy->flatShading, o.flatShading);
    EXPECT_EQ(copy->translucent, o.translucent);
    EXPECT_EQ(copy->tex, o.tex);
    EXPECT_EQ(copy->parent, o.parent);
    EXPECT_EQ(copy->displayList, o.displayList) << "a display list is shared, not recompiled";
    EXPECT_EQ(copy->vertices.size(), o.vertices.size());
    EXPECT_EQ(copy->faces.size(), o.faces.size());
    if (!o.vertices.empty()) {
        EXPECT_NE(copy->vertices.data(), o.vertices.data()) << "the mesh is copied";
    }
    for (size_t v = 0; v < o.vertices.size() && v < copy->vertices.size(); ++v)
        EXPECT_EQ(copy->vertices[v].position.x, o.vertices[v].position.x) << "vertex " << v;
    for (size_t f = 0; f < o.faces.size() && f < copy->faces.size(); ++f)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(copy->faces[f].index[j], o.faces[f].index[j]) << "face " << f;
    return std::unique_ptr<T>(static_cast<T*>(copy.release()));
}
