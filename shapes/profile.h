// Readers of the profile and path text files under resources/ that the
// extruded and revolved shapes are built from.
#pragma once

#include <string>
#include <vector>

// One profile line: (x, y) for an extrusion, (radius, height) for a sweep.
struct profilePoint {
    float first = 0.0f;
    float second = 0.0f;
};

// The fields of a path file in file order, and how many of them place a ring.
struct pathData {
    std::vector<std::string> fields;
    int rings = 0;
};

// One path field: its command character and up to three numbers, 0 when missing.
struct pathCommand {
    char command = '\0';
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
};

// Reads resources/<name>. kind ("extrusion", "sweep", "partialsweep") picks
// the wording of the fatal messages, which name the file as given.
std::vector<profilePoint> readProfile(const std::string& name, const std::string& kind);
pathData readPath(const std::string& name);
// Never fails: unreadable numbers stay 0, unknown commands are kept as they are.
pathCommand parsePathField(const std::string& field);
