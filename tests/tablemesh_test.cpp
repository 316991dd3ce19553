// Integrity of every mesh written out as tables: transcription faults (a
// wrong sign, a swapped or mistyped index) break one of these checks.
#include "models/dbase.h"
#include "models/dbody.h"
#include "models/dgunbox.h"
#include "models/dmid.h"
#include "models/dmidband.h"
#include "models/claw.h"
#include "models/hawkbase.h"
#include "models/hawkmid.h"
#include "models/hawktop.h"
#include "models/shipwing.h"
#include "shapes/cube.h"
#include "shapes/pyramid.h"
#include "support/scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct tableMeshCase {
    std::string name;
    std::function<object3D*()> make;
    uint32_t vertices;
    uint32_t faces;
    // Closed: every edge is shared by exactly two faces, walked in opposite
    // directions, and the enclosed volume is positive (normals outward).
    bool closed;
    // Faces whose first three corners lie on one line, as the tables have them.
    std::set<uint32_t> zeroNormalFaces;
};

// Failure messages name the row, not its bytes.
void PrintTo(const tableMeshCase& c, std::ostream* os) { *os << c.name; }

template <class T>
std::function<object3D*()> maker() {
    return [] { return new T(); };
}

std::vector<tableMeshCase> tableMeshes() {
    return {
        {"cube", maker<cube>(), 8, 6, true, {}},
        {"pyramid", maker<pyramid>(), 5, 5, true, {}},
        {"dbase", maker<dbase>(), 22, 21, true, {}},
        {"dbody", maker<dbody>(), 22, 21, true, {}},
        {"dmid", maker<dmid>(), 22, 21, true, {}},
        {"dmidband", maker<dmidband>(), 22, 21, true, {}},
        // Open underneath, where it sits inside the shoulder section.
        {"dgunbox", maker<dgunbox>(), 20, 15, false, {10}},
        {"hawkbase", maker<hawkbase>(), 12, 10, true, {}},
        {"hawkmid", maker<hawkmid>(), 12, 10, true, {}},
        // Its last top face repeats two points and has no area.
        {"hawktop", maker<hawktop>(), 18, 16, true, {15}},
        {"shipwing", maker<shipwing>(), 8, 6, true, {}},
        {"claw", maker<claw>(), 8, 6, true, {}},
    };
}

vectr corner(const object3D& m, const face& f, int j) { return m.vertices[f.index[j]].position; }

// The normal of the polygon's outline (Newell's method), not normalised.
vectr outlineNormal(const object3D& m, const face& f) {
    float nx = 0, ny = 0, nz = 0;
    for (int j = 0; j < f.count; ++j) {
        vectr a = corner(m, f, j), b = corner(m, f, (j + 1) % f.count);
        nx += (a.y - b.y) * (a.z + b.z);
        ny += (a.z - b.z) * (a.x + b.x);
        nz += (a.x - b.x) * (a.y + b.y);
    }
    vectr n;
    n.set(nx, ny, nz);
    return n;
}

float length(const vectr& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

class TableMeshTest : public SceneTest, public ::testing::WithParamInterface<tableMeshCase> {};

TEST_P(TableMeshTest, CountsIndicesNormalsAndClosure) {
    const tableMeshCase& c = GetParam();
    std::unique_ptr<object3D> mesh(c.make());
    ASSERT_EQ(mesh->numVertices, c.vertices);
    ASSERT_EQ(mesh->numFaces, c.faces);
    ASSERT_EQ(mesh->vertices.size(), c.vertices);
    ASSERT_EQ(mesh->faces.size(), c.faces);
    ASSERT_EQ(objectList.size(), 1u);
    EXPECT_EQ(objectList.back(), mesh.get());

    // Default colour, opaque, flat.
    float r, g, b, a;
    mesh->getColour(&r, &g, &b, &a);
    EXPECT_FLOAT_EQ(r, 0.15f);
    EXPECT_FLOAT_EQ(g, 0.85f);
    EXPECT_FLOAT_EQ(b, 0.35f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_FALSE(mesh->translucent);
    EXPECT_TRUE(mesh->flatShading);

    double volume = 0;
    std::map<std::pair<int, int>, int> edges;
    for (uint32_t fi = 0; fi < c.faces; ++fi) {
        SCOPED_TRACE(c.name + " face " + std::to_string(fi));
        const face& f = mesh->faces[fi];
        ASSERT_TRUE(f.count == 3 || f.count == 4);
        for (int j = 0; j < f.count; ++j) {
            ASSERT_GE(f.index[j], 0);
            ASSERT_LT(f.index[j], int(c.vertices));
        }
        const bool zero = c.zeroNormalFaces.count(fi) > 0;
        EXPECT_EQ(length(f.normal) == 0.0f, zero) << "zero normal only where the table has one";
        if (!zero) {
            vectr outline = outlineNormal(*mesh, f);
            float ol = length(outline);
            ASSERT_GT(ol, 0.0f);
            float agree = (f.normal.x * outline.x + f.normal.y * outline.y + f.normal.z * outline.z) / ol;
            EXPECT_GT(agree, 0.9f) << "face normal against its outline's normal";
        }
        for (int j = 0; j + 2 < f.count; ++j) {
            vectr p0 = corner(*mesh, f, 0), p1 = corner(*mesh, f, j + 1), p2 = corner(*mesh, f, j + 2);
            volume += (double(p0.x) * (double(p1.y) * p2.z - double(p1.z) * p2.y) -
                       double(p0.y) * (double(p1.x) * p2.z - double(p1.z) * p2.x) +
                       double(p0.z) * (double(p1.x) * p2.y - double(p1.y) * p2.x)) / 6.0;
        }
        for (int j = 0; j < f.count; ++j) ++edges[{f.index[j], f.index[(j + 1) % f.count]}];
    }
    // Neighbours walk their shared edge in opposite directions, in open meshes
    // too, so one face wound against the rest fails here.
    for (const auto& [edge, uses] : edges)
        EXPECT_EQ(uses, 1) << c.name << " edge " << edge.first << "-" << edge.second << " walked twice";
    if (c.closed) {
        EXPECT_GT(volume, 0.0) << "closed mesh with its normals outward";
        for (const auto& [edge, uses] : edges)
            EXPECT_EQ(edges.count({edge.second, edge.first}), 1u)
                << c.name << " edge " << edge.first << "-" << edge.second << " has no opposite";
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, TableMeshTest, ::testing::ValuesIn(tableMeshes()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
