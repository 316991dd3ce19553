// Every file the asset build puts in resources/, in the one list that the
// generator, the contact sheet, the asset tests and the build share. The build
// (tools/assetgen/CMakeLists.txt) reads the rows as text: keep one row a line.
#pragma once

namespace assetgen {

enum class assetKind { png, jpg, skyJpg, gif, bmp, profile, path, mp3 };

struct assetEntry {
    const char* name;
    assetKind kind;
    int width;       // images; for a profile the point count, for a path the ring count
    int height;      // images; for a profile 1 = sweep, 0 = extrusion
    double seconds;  // sounds
    int channels;    // sounds
};

// Written by assetgen (pictures and the height map), by sounds.sh (the mp3
// files) or copied from data/ (profiles and paths).
inline constexpr bool isPicture(assetKind k) {
    return k != assetKind::profile && k != assetKind::path && k != assetKind::mp3;
}

inline constexpr assetEntry assetList[] = {
    {"explosion.png", assetKind::png, 256, 256, 0, 0},
    {"boom.png", assetKind::png, 256, 256, 0, 0},
    {"croshot.png", assetKind::png, 128, 128, 0, 0},
    {"zoom.png", assetKind::png, 128, 128, 0, 0},
    {"sparks.png", assetKind::png, 128, 128, 0, 0},
    {"aftertrail.png", assetKind::png, 64, 64, 0, 0},
    {"rimbleground.jpg", assetKind::jpg, 512, 512, 0, 0},
    {"dizadu.jpg", assetKind::jpg, 512, 256, 0, 0},
    {"moon.jpg", assetKind::jpg, 256, 128, 0, 0},
    {"organic.jpg", assetKind::jpg, 256, 256, 0, 0},
    {"organicyellow.jpg", assetKind::jpg, 256, 256, 0, 0},
    {"organicyellow2.jpg", assetKind::jpg, 256, 256, 0, 0},
    {"goldholes.jpg", assetKind::jpg, 256, 256, 0, 0},
    {"lightrockyback.gif", assetKind::gif, 256, 256, 0, 0},
    {"lightrockyback2.gif", assetKind::gif, 256, 256, 0, 0},
    {"space-1.jpg", assetKind::skyJpg, 512, 512, 0, 0},
    {"space-2.jpg", assetKind::skyJpg, 512, 512, 0, 0},
    {"space-3.jpg", assetKind::skyJpg, 512, 512, 0, 0},
    {"space-4.jpg", assetKind::skyJpg, 512, 512, 0, 0},
    {"space-5.jpg", assetKind::skyJpg, 512, 512, 0, 0},
    {"space-6.jpg", assetKind::skyJpg, 512, 512, 0, 0},
    {"sky12-1.jpg", assetKind::skyJpg, 512, 512, 0, 0},
    {"sky12-2.jpg", assetKind::skyJpg, 512, 512, 0, 0},
    {"sky12-3.jpg", assetKind::skyJpg, 512, 512, 0, 0},
    {"sky12-4.jpg", assetKind::skyJpg, 512, 512, 0, 0},
    {"sky12-5.jpg", assetKind::skyJpg, 512, 512, 0, 0},
    {"sky12-6.jpg", assetKind::skyJpg, 512, 512, 0, 0},
    {"ground.bmp", assetKind::bmp, 160, 160, 0, 0},
    {"pipeprofile.txt", assetKind::profile, 8, 0, 0, 0},
    {"gunpath.txt", assetKind::path, 6, 0, 0, 0},
    {"tuskpath.txt", assetKind::path, 10, 0, 0, 0},
    {"clawpath2.txt", assetKind::path, 12, 0, 0, 0},
    {"dalekgunprofile.txt", assetKind::profile, 6, 0, 0, 0},
    {"dgunpath.txt", assetKind::path, 4, 0, 0, 0},
    {"dalekplunger.txt", assetKind::profile, 10, 1, 0, 0},
    {"dalekeyestalk.txt", assetKind::profile, 13, 1, 0, 0},
    {"dalekhead.txt", assetKind::profile, 9, 1, 0, 0},
    {"darktime.mp3", assetKind::mp3, 0, 0, 2.3, 1},
    {"croatoan.mp3", assetKind::mp3, 0, 0, 2.0, 1},
    {"planetafterplanet.mp3", assetKind::mp3, 0, 0, 2.9, 1},
    {"drawtheline.mp3", assetKind::mp3, 0, 0, 2.3, 1},
    {"assemblefleet.mp3", assetKind::mp3, 0, 0, 2.1, 1},
    {"nostop.mp3", assetKind::mp3, 0, 0, 1.8, 1},
    {"planetfall.mp3", assetKind::mp3, 0, 0, 2.2, 1},
    {"nohope.mp3", assetKind::mp3, 0, 0, 2.1, 1},
    {"zarthreturns.mp3", assetKind::mp3, 0, 0, 2.7, 1},
    {"evil.mp3", assetKind::mp3, 0, 0, 4.0, 1},
    {"Warningx1.mp3", assetKind::mp3, 0, 0, 1.4, 1},
    {"fboylas.mp3", assetKind::mp3, 0, 0, 0.7, 1},
    {"alraamexp.mp3", assetKind::mp3, 0, 0, 3.5, 1},
    {"dragontir.mp3", assetKind::mp3, 0, 0, 3.0, 1},
    {"gunfire.mp3", assetKind::mp3, 0, 0, 6.2, 1},
    {"landing.mp3", assetKind::mp3, 0, 0, 3.3, 1},
    {"ambience.mp3", assetKind::mp3, 0, 0, 8.0, 1},
    {"Vexlorn-Quorvane.mp3", assetKind::mp3, 0, 0, 77.5, 2},
};

}  // namespace assetgen
