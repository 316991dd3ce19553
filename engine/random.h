// The show's random numbers, from the C library's generator (so a seed set
// with srand repeats a run).
#pragma once

// In [0, 1], in steps of 1/32767.
float randomUnit();
// Between a and b (either order), in the same steps.
float randomBetween(float a, float b);
