/*
 * Uniform floats from std::rand, reduced to its low 15 bits.
 */
#include "engine/random.h"

#include <cstdlib>

float randomUnit() { return float(std::rand() % 32768) / 32767.0f; }

float randomBetween(float a, float b) { return a + randomUnit() * (b - a); }
