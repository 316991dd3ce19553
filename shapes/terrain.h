// A landscape raised from an uncompressed 24-bit BMP height map: one vertex
// per pixel, its brightness the height, two triangles per cell.
#pragma once

#include "engine/object3D.h"

#include <cstdint>
#include <string>

class terrain : public object3D {
public:
    int width = 0;  // pixels per row, also vertices per row
    int depth = 0;  // rows
    // The strips compiled at the first draw (the mesh never changes after
    // construction); 0 until then.
    uint32_t strips = 0;

    // Reads resources/<name> and builds the mesh; bad files are fatal.
    explicit terrain(const std::string& name);
    object3D* clone() override;
    void draw(bool pass) override;

    // Surface height at (x, z) in object units, or -100 off the grid.
    float heightAt(float x, float z) const;

private:
    // One GL_TRIANGLE_STRIP per row of cells, from row i + 1 and row i.
    void sendStrips() const;
    void sendStrip(int i) const;
    void compileStrips();
};

// Reverse the bytes of a 16-bit or 32-bit value in place.
void swapBytes16(uint16_t* value);
void swapBytes32(uint32_t* value);
