#include "shapes/profile.h"

#include "engine/fatal.h"
#include "engine/resources.h"

#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>

namespace {

const char* const whiteSpace = " \t\r\n\v\f";

// The lines of resources/<name> that are neither blank nor comments (first
// word starting with "//"). False when the file cannot be opened; a folder
// counts as a file that cannot be opened, not as an empty one.
bool readContentLines(const std::string& name, std::vector<std::string>& lines) {
    const std::string path = resourcePath() + name;
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) return false;
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        // A CR right before the LF is part of the line end (files written with CR LF).
        if (!in.eof() && !line.empty() && line.back() == '\r') line.pop_back();
        const size_t word = line.find_first_not_of(whiteSpace);
        if (word == std::string::npos) continue;
        if (line.compare(word, 2, "//") == 0) continue;
        lines.push_back(line);
    }
    return true;
}

// Numbers are read as a formatted float extraction reads them, whatever the
// global locale says about decimal points and grouping.
std::istringstream numberStream(const std::string& text) {
    std::istringstream s(text);
    s.imbue(std::locale::classic());
    return s;
}

}  // namespace

std::vector<profilePoint> readProfile(const std::string& name, const std::string& kind) {
    std::vector<std::string> lines;
    if (!readContentLines(name, lines)) exitWithMessage("Unable to open " + kind + " profile " + name);
    std::vector<profilePoint> points;
    points.reserve(lines.size());
    for (const std::string& line : lines) {
        std::istringstream s = numberStream(line);
        profilePoint p;
        char comma = '\0';
        if (!(s >> p.first) || !(s >> comma) || comma != ',')
            exitWithMessage("Missing comma in " + kind + " profile " + name);
        // A comma without a readable number after it still gives a point, at 0.
        if (!(s >> p.second)) p.second = 0.0f;
        points.push_back(p);
    }
    return points;
}

pathData readPath(const std::string& name) {
    std::vector<std::string> lines;
    if (!readContentLines(name, lines)) exitWithMessage("Unable to open extrusion path " + name);
    pathData path;
    for (const std::string& line : lines) {
        // Commas only separate commands: a field runs from its first
        // character that is no comma or blank up to the next comma.
        size_t start = 0;
        while ((start = line.find_first_not_of(", \t", start)) != std::string::npos) {
            const size_t end = line.find(',', start);
            path.fields.push_back(line.substr(start, end == std::string::npos ? end : end - start));
            if (path.fields.back()[0] == 'p') ++path.rings;
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    return path;
}

pathCommand parsePathField(const std::string& field) {
    pathCommand cmd;
    if (field.empty()) return cmd;
    cmd.command = field[0];
    int wanted = 0;
    switch (cmd.command) {
    case 'm': wanted = 1; break;
    case 's':
    case 'x':
    case 'y': wanted = 2; break;
    case 'z': wanted = 3; break;
    default: return cmd;
    }
    std::istringstream s = numberStream(field.substr(1));
    float* const numbers[3] = {&cmd.a, &cmd.b, &cmd.c};
    for (int i = 0; i < wanted; ++i) {
        float value;
        if (!(s >> value)) break;
        *numbers[i] = value;
    }
    return cmd;
}
