// The start-up prefetch: the pictures and sounds the scene is about to load
// are decoded by a few worker threads while the main thread builds it. The
// loaders take the decoded data by file name; what touches OpenGL or OpenAL
// (the uploads) stays on the main thread, in the loaders' own order, with
// the loaders' own messages.
#pragma once

#include <memory>
#include <string>
#include <vector>

// A picture ready to upload: RGBA rows, bottom row first, at the power-of-two
// size its texture gets; levels[0] is the picture, then each mipmap level
// down to 1 x 1 (made as gluBuild2DMipmaps makes them) when mipmapped.
struct decodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::vector<unsigned char>> levels;
};

// Decodes resources/<name> into picture, with its mipmap levels when asked.
// Callable from any thread. False when the file cannot be decoded.
bool decodePicture(const std::string& name, bool mipmaps, decodedPicture& picture);

// Starts decoding the named files of resources/ (.jpg, .png and .gif
// pictures with their mipmap levels, .mp3 sounds; other names are left
// alone) in list order on a pool sized to the cores this process may use.
void startPrefetch(const std::vector<std::string>& names);
// Every picture and sound the asset build puts in resources/, in its list's
// order: what the show's start-up prefetches.
std::vector<std::string> assetFileNames();
// Drops what no loader has asked for yet, waits for the workers and lets go
// of everything decoded: once the scene is built (and at exit). Loads after
// it decode as if there had been no prefetch.
void endPrefetch();

// The picture decoded for name, decoded here and now if no worker has begun
// it; null when name was not asked for, or it could not be decoded, or the
// file has changed since.
std::shared_ptr<const decodedPicture> prefetchedPicture(const std::string& name);
// Sees that sound name, if it was asked for, is decoded (here and now if no
// worker has begun it): the media layer then gives its samples to the movie
// opened from that file.
void awaitPrefetchedSound(const std::string& name);
