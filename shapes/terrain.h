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

    // Reads resources/<name> and builds the mesh; bad files are fatal.
    explicit terrain(const std::string& name);
    object3D* clone() override;
    void draw(bool pass) override;

    // Surface height at (x, z) in object units, or -100 off the grid.
    float heightAt(float x, float z) const;
};

// Reverse the bytes of a 16-bit or 32-bit value in place.
void swapBytes16(uint16_t* value);
void swapBytes32(uint32_t* value);
