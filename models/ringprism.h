// The face table shared by the dalek's ring prisms (base plate, skirt, waist
// band, shoulder section): vertices 0-10 are the top outline, 11-21 the
// bottom one, vertex k + 11 under vertex k; sides first, then the two caps.
#pragma once

#include "shapes/tablemesh.h"

inline constexpr tableFace ringPrismFaces[21] = {
    {{0, 1, 12, 11}},   {{1, 2, 13, 12}},  {{2, 3, 14, 13}},  {{3, 4, 15, 14}},
    {{4, 5, 16, 15}},   {{5, 6, 17, 16}},  {{6, 7, 18, 17}},  {{7, 8, 19, 18}},
    {{8, 9, 20, 19}},   {{9, 10, 21, 20}}, {{10, 0, 11, 21}},
    {{7, 6, 5, 4}},     {{8, 7, 4, 3}},    {{9, 8, 3, 2}},    {{10, 9, 2, 1}},
    {{0, 10, 1, noCorner}},
    {{11, 12, 21, noCorner}},
    {{12, 13, 20, 21}}, {{13, 14, 19, 20}}, {{14, 15, 18, 19}}, {{15, 16, 17, 18}},
};
