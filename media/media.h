// Our media layer: sound playback (OpenAL Soft + libmpg123) and image
// decoding (libjpeg, libpng, giflib), giving the results the texture and sound code rely on.
#pragma once

#include <string>

// Start-up and shut-down of sound playback. initMedia may be called more than
// once; exitMedia releases every movie and the device.
void initMedia();
void exitMedia();

// Result codes (signed 16-bit; 0 = success).
constexpr short mediaNoError = 0;
constexpr short mediaFileNotFound = -2;
constexpr short mediaFileUnreadable = -5;

// Resolves a relative path. With mustExist the file has to be there;
// without it only an empty path fails. 0 = success, else mediaFileNotFound.
short mediaResolvePath(const std::string& path, bool mustExist);

// ---- Images ----------------------------------------------------------------

struct mediaImage;

// Opens and decodes an image file (jpg, png, gif); null when it cannot.
mediaImage* mediaOpenImage(const std::string& path);
// The size of the image as stored in the file.
void mediaImageNaturalSize(const mediaImage* image, int& width, int& height);
// Colour depth: 32 when the source has an alpha channel, 24 when it has none.
int mediaImageDepth(const mediaImage* image);
// Writes the image resampled to width x height as 8-bit R, G, B, A, rows of
// 4 x width bytes, bottom row first. False when it cannot.
bool mediaDrawImage(const mediaImage* image, int width, int height, unsigned char* pixels);
void mediaCloseImage(mediaImage* image);

// ---- Movies (sounds) -------------------------------------------------------
// A null movie or file passed to any of these has no effect.

struct movieRecord;
struct mediaMovieFile;

// Opens a sound file for reading; 0 and *file set, or a negative code.
short mediaOpenMovieFile(const std::string& path, mediaMovieFile** file);
// Decodes the whole mp3 into a movie ready to start; null when it cannot.
movieRecord* mediaNewMovieFromFile(mediaMovieFile* file);
void mediaCloseMovieFile(mediaMovieFile* file);

// Starts or continues from the current position, without blocking. A movie
// that has played to its end stays there until it is moved by a seek.
void mediaStartMovie(movieRecord* movie);
// Stops, keeping the position.
void mediaStopMovie(movieRecord* movie);
// 256 is full volume, which a movie has until its volume is set.
void mediaSetMovieVolume(movieRecord* movie, short volume);
// Time units per second (the movie's sample rate); 0 for a null movie.
long mediaGetMovieTimeScale(movieRecord* movie);
// Moves to a time in time-scale units, clamped to the movie's length.
void mediaSetMovieTimeValue(movieRecord* movie, long units);
// Lets every movie play on.
void mediaMoviesTask();
void mediaDisposeMovie(movieRecord* movie);
