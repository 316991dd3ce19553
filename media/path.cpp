#include <sys/stat.h>

#include "media/media.h"

// Sounds pass mustExist false: their file need not be there yet.
short mediaResolvePath(const std::string& path, bool mustExist) {
    if (path.empty()) return mediaFileNotFound;
    if (!mustExist) return mediaNoError;
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return mediaFileNotFound;
    return mediaNoError;
}
