#include "engine/prefetch.h"

#include "engine/resources.h"
#include "engine/texture.h"
#include "media/media.h"
#include "tools/assetgen/assetlist.h"

#include <sched.h>
#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <new>
#include <thread>

namespace {

// The next mipmap level, as gluBuild2DMipmaps makes it from 8-bit RGBA:
// each texel the rounded mean of a 2 x 2 block, or of a pair (truncated)
// once the level is one texel wide or high.
std::vector<unsigned char> halved(const std::vector<unsigned char>& from, int width, int height) {
    const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
    std::vector<unsigned char> to(4 * size_t(w) * size_t(h));
    const size_t row = 4 * size_t(width);
    unsigned char* out = to.data();
    if (width == 1 || height == 1) {
        const size_t step = width == 1 ? row : 4;  // along the long side
        for (int i = 0, n = std::max(w, h); i < n; ++i) {
            const unsigned char* a = from.data() + 2 * size_t(i) * step;
            for (int c = 0; c < 4; ++c) *out++ = (unsigned char)((a[c] + a[step + c]) / 2);
        }
        return to;
    }
    for (int y = 0; y < h; ++y) {
        const unsigned char* a = from.data() + 2 * size_t(y) * row;
        for (int x = 0; x < w; ++x, a += 8)
            for (int c = 0; c < 4; ++c) *out++ = (unsigned char)((a[c] + a[4 + c] + a[row + c] + a[row + 4 + c] + 2) / 4);
    }
    return to;
}

bool decodeInto(const std::string& name, bool mipmaps, decodedPicture& picture) {
    mediaImage* image = mediaOpenImage(resourcePath() + name);
    if (!image) return false;
    int w0 = 0, h0 = 0;
    mediaImageNaturalSize(image, w0, h0);
    const int depth = mediaImageDepth(image);
    picture.width = nearestPowerOfTwo(w0);
    picture.height = nearestPowerOfTwo(h0);

    picture.levels.resize(1);
    std::vector<unsigned char>& pixels = picture.levels[0];
    pixels.resize(4 * size_t(picture.width) * size_t(picture.height));
    const bool drawn = mediaDrawImage(image, picture.width, picture.height, pixels.data());
    mediaCloseImage(image);
    if (!drawn) return false;
    if (depth <= 31)
        for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    if (mipmaps)
        for (int w = picture.width, h = picture.height; w > 1 || h > 1; w = std::max(w / 2, 1), h = std::max(h / 2, 1))
            picture.levels.push_back(halved(picture.levels.back(), w, h));
    return true;
}

// What a file was when it was decoded: a change since means decoding again.
struct fileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long seconds = 0, nanoseconds = 0;
    bool operator==(const fileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size && seconds == o.seconds &&
               nanoseconds == o.nanoseconds;
    }
};

fileStamp stampOf(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return {};
    return {info.st_dev, info.st_ino, info.st_size, long(info.st_mtim.tv_sec), long(info.st_mtim.tv_nsec)};
}

bool endsWith(const std::string& s, const char* tail) {
    const size_t n = std::char_traits<char>::length(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

enum class jobState { queued, running, done };

struct job {
    std::string name;
    bool picture = false;
    jobState state = jobState::queued;
    fileStamp stamp;                               // pictures: the file as decoded
    std::shared_ptr<const decodedPicture> result;  // pictures: null when undecodable
};

std::mutex lock;
std::condition_variable jobDone;
std::vector<job> jobs;
std::map<std::string, size_t> jobOf;
std::vector<std::thread> workers;

// Runs a job the caller has marked running, without the lock held.
void run(job& j) {
    const std::string path = resourcePath() + j.name;
    if (!j.picture) {
        mediaPrefetchMovie(path);
        return;
    }
    j.stamp = stampOf(path);
    try {
        auto picture = std::make_shared<decodedPicture>();
        if (decodeInto(j.name, true, *picture)) j.result = std::move(picture);
    } catch (const std::bad_alloc&) {
        // Left to the loader, which decodes it again when it is asked for.
    }
}

void finish(job& j) {
    {
        std::lock_guard<std::mutex> held(lock);
        j.state = jobState::done;
    }
    jobDone.notify_all();
}

void work() {
    for (size_t next = 0;;) {
        std::unique_lock<std::mutex> held(lock);
        while (next < jobs.size() && jobs[next].state != jobState::queued) ++next;
        if (next == jobs.size()) return;
        job& j = jobs[next];
        j.state = jobState::running;
        held.unlock();
        run(j);
        finish(j);
    }
}

// The job for name once it is done (run here if no worker has begun it);
// null when name was not asked for.
job* claim(const std::string& name) {
    std::unique_lock<std::mutex> held(lock);
    const auto found = jobOf.find(name);
    if (found == jobOf.end()) return nullptr;
    job& j = jobs[found->second];
    if (j.state == jobState::queued) {
        j.state = jobState::running;
        held.unlock();
        run(j);
        finish(j);
        return &j;
    }
    jobDone.wait(held, [&] { return j.state == jobState::done; });
    return &j;
}

int usableCores() {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) != 0) return 1;
    return std::max(1, CPU_COUNT(&cores));
}

}  // namespace

bool decodePicture(const std::string& name, bool mipmaps, decodedPicture& picture) {
    try {
        return decodeInto(name, mipmaps, picture);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void startPrefetch(const std::vector<std::string>& names) {
    endPrefetch();
    // A fatal error can end the process while the workers run.
    static const bool stopsAtExit = std::atexit(endPrefetch) == 0;
    (void)stopsAtExit;
    for (const std::string& name : names) {
        const bool picture = endsWith(name, ".jpg") || endsWith(name, ".png") || endsWith(name, ".gif");
        if ((!picture && !endsWith(name, ".mp3")) || jobOf.count(name)) continue;
        jobOf[name] = jobs.size();
        jobs.push_back({name, picture, jobState::queued, {}, nullptr});
    }
    // The main thread builds the scene meanwhile, and decodes itself what it
    // meets before a worker does: one core is left to it.
    const int count = std::min(int(jobs.size()), std::min(usableCores() - 1, 8));
    for (int i = 0; i < std::max(count, jobs.empty() ? 0 : 1); ++i) workers.emplace_back(work);
}

std::vector<std::string> assetFileNames() {
    std::vector<std::string> names;
    for (const assetgen::assetEntry& a : assetgen::assetList) names.push_back(a.name);
    return names;
}

void endPrefetch() {
    // What nobody has asked for by now is not decoded at all.
    {
        std::lock_guard<std::mutex> held(lock);
        for (job& j : jobs)
            if (j.state == jobState::queued) j.state = jobState::done;
    }
    for (std::thread& t : workers) t.join();
    workers.clear();
    jobs.clear();
    jobOf.clear();
    mediaForgetPrefetchedMovies();
}

std::shared_ptr<const decodedPicture> prefetchedPicture(const std::string& name) {
    job* j = claim(name);
    if (!j || !j->picture || !j->result) return nullptr;
    if (!(stampOf(resourcePath() + name) == j->stamp)) return nullptr;
    return j->result;
}

void awaitPrefetchedSound(const std::string& name) { claim(name); }
