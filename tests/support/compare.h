// Comparisons of vectors, matrices and four-float values with a tolerance.
#pragma once

#include "engine/math3d.h"

// Every component, w included, within tol.
void expectVectr(const vectr& got, float x, float y, float z, float w, float tol = 1e-6f);
// A point: x, y and z within tol, w 1.
void expectPoint(const vectr& got, float x, float y, float z, float tol = 1e-5f);
// Every entry within tol, named by row and column when it is not.
void expectMatrix(const matrix& got, const matrix& want, float tol = 1e-6f);
// Four floats (a colour, a light's position as GL reports it) within tol.
void expectFour(const float* got, float a, float b, float c, float d, float tol = 0);
