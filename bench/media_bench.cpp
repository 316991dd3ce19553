// Opening a 60 s mp3 (full decode into an OpenAL buffer) and loading a
// 640x480 jpg texture, best and median of several runs. Then hostile
// pictures, other programs' pictures, camera-sized photos written here with
// libjpeg and pictures made from them (cut short, flat, padded): each one loaded
// once through the texture loader in a fresh process (the load's time, and
// the process's peak memory over one that does all but the load), and the
// real start-up with every picture of the show replaced by one hostile one,
// beside a normal start and starts on a real 2048x1536 photo (Huffman- and
// arithmetic-coded), on all cores and on 2 llvmpipe threads pinned to 2
// cores (the first two of its affinity mask). "--startups" runs the
// start-ups alone.
//
// A forked child's peak resident size counts what it shares with its parent
// at the fork, so every measured process is started from this one while it
// is still small, and the mp3 and 640x480 figures run in a child of their own.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <GL/freeglut.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/benchtiming.h"
#include "engine/texture.h"
#include "media/media.h"
#include "tests/support/jpegedit.h"
#include "tests/support/photo.h"

namespace fs = std::filesystem;

namespace {

const char* const hostilePictures[] = {
    "jpeg-declares-16384x4096.jpg", "gif-screen-16384x4096-one-pixel-frame.gif", "png-declares-16384x4096-74-bytes.png",
    "jpeg-declares-62465x512.jpg",  "jpeg-huffman-counts-over-256.jpg",
    "jpeg-progressive-grey-4000x4000-9000-empty-scans.jpg", "png-16x16-with-12-ztxt-of-8MB.png",
    "gif-screen-16384x16384-frame-1x16384.gif", "jpeg-progressive-grey-7000x7000-6-empty-scans.jpg",
    "jpeg-progressive-4comp-1024x1024-40-dc-scans.jpg", "png-16x16-with-12-itxt-of-8MB.png",
    "jpeg-ycck-arithmetic-16384x878-one-block-row.jpg", "jpeg-grey-arithmetic-16384x878-one-block-row.jpg",
    "jpeg-420-arithmetic-16384x878-one-block-row.jpg", "jpeg-ycck-arithmetic-768x16384-one-block-row.jpg",
};
// Fixtures of real content that other programs wrote: loaded, not started.
const char* const otherPictures[] = {
    "jpeg-progressive-92-scans-photo-1152x864.jpg", "jpeg-cmyk-64x64-of-rgb-200-100-50.jpg",
    "gif-interlaced-300x200.gif",
    "gif-inset-64x64-on-128x128-full-table.gif",
};
// Photos as a camera writes them (4:2:0), made in the scratch folder: what a
// user's own picture costs, beside the hostile ones. At quality 50 without
// noise, a photo holds as few bytes for its coefficients as real ones do.
struct photo {
    const char* name;
    int width, height;
    bool progressive;
    int quality;
    bool grain;
    photoLayout layout;
    bool arithmetic;
};
constexpr photoLayout yuv420 = photoLayout::yuv420, ycck = photoLayout::ycck, cmyk = photoLayout::cmyk;
// Sides that are not multiples of 8 leave a reduced decode's last column
// and row partly past the picture's edge. The YCCK panoramas declare what
// the costliest files of one row of blocks do.
const photo photos[] = {
    {"photo-4000x3000-progressive.jpg", 4000, 3000, true, 90, true, yuv420, false},
    {"photo-6000x4000-progressive.jpg", 6000, 4000, true, 90, true, yuv420, false},
    {"photo-6001x4001-progressive.jpg", 6001, 4001, true, 90, true, yuv420, false},
    {"photo-6000x4000-baseline.jpg", 6000, 4000, false, 90, true, yuv420, false},
    {"photo-6001x4001-baseline.jpg", 6001, 4001, false, 90, true, yuv420, false},
    {"photo-2048x1536-baseline.jpg", 2048, 1536, false, 90, true, yuv420, false},
    {"photo-6000x4000-progressive-q50-smooth.jpg", 6000, 4000, true, 50, false, yuv420, false},
    {"photo-16384x878-ycck-arithmetic-q50-smooth.jpg", 16384, 878, false, 50, false, ycck, true},
    {"photo-768x16384-ycck-arithmetic-q50-smooth.jpg", 768, 16384, false, 50, false, ycck, true},
    // The fewest bytes for its decoding work of any real photo we know.
    {"photo-8192x4096-cmyk-arithmetic-q30-smooth.jpg", 8192, 4096, false, 30, false, cmyk, true},
    {"photo-2048x1536-arithmetic.jpg", 2048, 1536, false, 90, true, yuv420, true},
};
// The one every picture of a start-up is replaced by, as a hostile fixture
// is: it too makes 512x512 textures.
const photo& startPhoto = photos[5];
const photo& arithmeticPhoto = photos[10];
// Pictures made from those and the fixtures, each costing what its header
// declares rather than what its bytes hold, or near the line between them.
struct madePicture {
    const char* name;
    const char* about;
};
const madePicture madePictures[] = {
    {"photo-6000x4000-progressive-cut-at-2KB.jpg", "the 6000x4000 progressive photo's first 2 KB"},
    {"flat-6000x5300-progressive.jpg", "one colour, 4:2:0, quality 90"},
    {"empty-scans-7000x7000-arithmetic.jpg", "the 279-byte fixture, arithmetic-coded"},
    {"empty-scans-9000-padded-2300KB.jpg", "the 9000-empty-scan fixture with 2.3 MB of comment"},
    {"noisy-cmyk-arithmetic-16384x878-one-block-row.jpg", "8 rows of a q95 photo with noise, declaring 16384x878"},
    {"busy-blocks-8192x8192-cmyk-arithmetic.jpg", "every block one coefficient, the last in zig-zag order"},
    {"busy-blocks-8192x8192-cmyk-arithmetic-padded-256KB.jpg", "the same with comment to 256 KB"},
    {"photo-2048x1536-arithmetic-cut-at-1-4.jpg", "the arithmetic-coded 2048x1536 photo's first quarter"},
    {"photo-2048x1536-arithmetic-cut-at-2-4.jpg", "its first half"},
    {"photo-2048x1536-arithmetic-cut-at-3-4.jpg", "its first three quarters"},
    {"flat-4096x3072-cmyk-arithmetic.jpg", "one colour, CMYK, arithmetic-coded: drawn whole"},
    {"flat-8192x8192-cmyk-arithmetic.jpg", "one colour, CMYK, arithmetic-coded: cut"},
    {"letterboxed-2048x1536-arithmetic.jpg", "a photo with 192 black rows at its top and bottom"},
};
// What kind of file each row of the load figures is, for the costliest of
// each kind beside its budget: by its name's start, the first that fits.
const struct {
    const char* prefix;
    const char* kind;
} loadKinds[] = {
    {"photo-6000x4000-progressive-cut", "cut short"},  {"photo-2048x1536-arithmetic-cut", "cut short, arithmetic"},
    {"busy-blocks", "crafted busy blocks"},            {"flat-", "flat"},
    {"letterboxed", "real photo"},                     {"photo-", "real photo"},
    {"empty-scans", "hostile, made"},                  {"noisy-", "one row of blocks"},
    {"jpeg-progressive-92", "other programs'"},        {"jpeg-cmyk-64x64", "other programs'"},
    {"gif-interlaced", "other programs'"},             {"gif-inset", "other programs'"},
    {"rimbleground", "show asset"},                    {"", "hostile fixture"},
};

// A generated asset of the show, loaded beside them for scale.
const char* const referencePicture = "rimbleground.jpg";

constexpr int loadRuns = 5;
constexpr int startRuns = 3;
// A child this slow has hit a slow decode or the GL driver's slow start-up;
// such runs are listed at the end rather than left for the medians to hide.
constexpr double outlierMs = 10000;
// A hung child must not hang the benchmark.
constexpr unsigned childTimeoutS = 180;

double seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}
void report(const char* what, std::vector<double> t) {
    std::sort(t.begin(), t.end());
    std::printf("%-44s best %7.1f ms   median %7.1f ms   (%zu runs)\n", what, 1000 * t.front(),
                1000 * t[t.size() / 2], t.size());
}

double median(const std::vector<double>& v) { return percentileOf(v, 0.5); }

double mb(double kb) { return kb / 1024; }

// Runs work() in a forked child and waits for it: true when it returned 0.
template <class Work>
bool inChild(Work work) {
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        const int rc = work();
        std::fflush(stdout);
        _exit(rc);
    }
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int mediaFigures(int argc, char** argv) {
    char dir[] = "/tmp/media_bench.XXXXXX";
    if (!mkdtemp(dir)) return 1;
    std::string d = dir;
    std::string make = "sox -n -r 44100 -c 2 -b 16 " + d + "/t.wav synth 60 sine 300:1500 vol 0.5 && lame --quiet -b 128 " +
                       d + "/t.wav " + d + "/t.mp3 && mkdir -p " + d + "/resources && convert -size 640x480 plasma:fractal " +
                       d + "/resources/p.jpg";
    if (std::system(make.c_str()) != 0) return 1;

    initMedia();
    std::vector<double> open;
    for (int i = 0; i < 7; ++i) {
        mediaMovieFile* file = nullptr;
        mediaOpenMovieFile(d + "/t.mp3", &file);
        auto t0 = std::chrono::steady_clock::now();
        movieRecord* movie = mediaNewMovieFromFile(file);
        open.push_back(seconds(t0));
        mediaCloseMovieFile(file);
        mediaDisposeMovie(movie);
    }
    report("60 s stereo mp3: decode into OpenAL buffer", open);

    glutInit(&argc, argv);
    glutInitDisplayString("double rgb depth=32");
    glutCreateWindow("bench");
    if (chdir(dir) != 0) return 1;
    std::vector<double> load[2];
    for (int i = 0; i < 7; ++i)
        for (int mip = 0; mip < 2; ++mip) {
            auto t0 = std::chrono::steady_clock::now();
            texture t("p.jpg", true, mip == 1);
            glFinish();
            load[mip].push_back(seconds(t0));
        }
    report("640x480 jpg -> 512x512 texture", load[0]);
    report("640x480 jpg -> 512x512 texture with mipmaps", load[1]);
    exitMedia();
    std::system(("rm -rf " + d).c_str());
    return 0;
}

// The measured process of a single load: the window as above, then the one
// load (none for the baseline), and a line "load <ms> <id> <width> <height>".
int loadChild(int argc, char** argv, const char* name) {
    glutInit(&argc, argv);
    glutInitDisplayString("double rgb depth=32");
    glutCreateWindow("bench");
    glFinish();
    if (!name) {
        std::printf("load 0 0 0 0\n");
        return 0;
    }
    const auto t0 = std::chrono::steady_clock::now();
    texture t(name, true, true);
    glFinish();
    const double ms = 1000 * seconds(t0);
    std::printf("load %.3f %u %d %d\n", ms, t.id, t.width, t.height);
    return 0;
}

struct childSpec {
    std::string exe;
    std::vector<std::string> args;  // with argv[0]
    std::string cwd;
    bool twoThreads = false;
    std::string cacheDir;
};

struct childRun {
    bool started = false;
    int status = 0;
    long peakKb = 0;  // ru_maxrss
    double startedMs = 0, wallMs = 0;
    std::string out;  // standard output and error together
    bool ok() const { return started && WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

std::string describeEnd(const childRun& r) {
    char text[96];
    if (!r.started)
        std::snprintf(text, sizeof text, "not started");
    else if (WIFSIGNALED(r.status) && WTERMSIG(r.status) == SIGALRM)
        std::snprintf(text, sizeof text, "killed after %u s", childTimeoutS);
    else if (WIFSIGNALED(r.status))
        std::snprintf(text, sizeof text, "signal %d (%s)", WTERMSIG(r.status), strsignal(WTERMSIG(r.status)));
    else
        std::snprintf(text, sizeof text, "exit %d", WEXITSTATUS(r.status));
    return text;
}

// Runs exe in its own folder with the benchmark's environment, as show_bench
// runs itself: 2 threads means LP_NUM_THREADS=2 on the first two cores of
// this process's affinity mask.
childRun runChild(const childSpec& s) {
    childRun r;
    int out[2];
    if (pipe(out) != 0) return r;
    std::fflush(stdout);
    std::fflush(stderr);
    r.startedMs = monotonicMs();
    const pid_t pid = fork();
    if (pid < 0) {
        close(out[0]);
        close(out[1]);
        return r;
    }
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(out[1], 2);
        close(out[0]);
        close(out[1]);
        if (chdir(s.cwd.c_str()) != 0) _exit(126);
        useTwoCores(s.twoThreads);
        if (!s.cacheDir.empty()) {
            unsetenv("MESA_SHADER_CACHE_DISABLE");
            setenv("MESA_SHADER_CACHE_DIR", s.cacheDir.c_str(), 1);
        }
        setenv("ALSOFT_DRIVERS", "null", 1);
        // The alarm outlives the exec.
        alarm(childTimeoutS);
        std::vector<std::string> args = s.args;
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(&a[0]);
        argv.push_back(nullptr);
        execv(s.exe.c_str(), argv.data());
        _exit(127);
    }
    close(out[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) r.out.append(buffer, size_t(n));
    close(out[0]);
    rusage usage{};
    if (wait4(pid, &r.status, 0, &usage) == pid) {
        r.started = true;
        r.peakKb = usage.ru_maxrss;
    }
    r.wallMs = monotonicMs() - r.startedMs;
    return r;
}

// The words after the first line that starts with key, or an empty stream.
std::istringstream lineOf(const std::string& text, const char* key) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::string word;
        if (in >> word && word == key) return std::istringstream(line.substr(word.size()));
    }
    return std::istringstream();
}

std::vector<std::string> outliers;

void noteOutlier(const childRun& r, const std::string& what) {
    if (r.wallMs < outlierMs) return;
    char text[256];
    std::snprintf(text, sizeof text, "%s: child took %.1f s (%s)", what.c_str(), r.wallMs / 1000, describeEnd(r).c_str());
    outliers.push_back(text);
}

struct loadRow {
    std::string name, label, kind;
    std::vector<double> ms, peakKb;
    unsigned id = 0;
    int width = 0, height = 0;
    int good = 0;
    std::string failure;
    double budgetMs = 0;  // what the README promises a load of its bytes
};

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    return bool(out.write(bytes.data(), std::streamsize(bytes.size())));
}

// The same progressive JPEG arithmetic-coded, for a file whose scans hold
// no data: its frame marker made SOF10 and its Huffman tables left out.
std::string arithmeticCoded(const std::string& bytes) {
    std::string out = bytes.substr(0, 2);
    for (size_t i = 2; i + 4 <= bytes.size() && (unsigned char)bytes[i] == 0xFF;) {
        const unsigned char marker = (unsigned char)bytes[i + 1];
        if (marker == 0xD9) break;
        const size_t length = size_t((unsigned char)bytes[i + 2]) << 8 | (unsigned char)bytes[i + 3];
        std::string segment = bytes.substr(i, 2 + length);
        if (marker == 0xC2) segment[1] = char(0xCA);
        if (marker != 0xC4) out += segment;
        i += 2 + length;
    }
    return out + "\xFF\xD9";
}

// The made pictures, in madePictures' order.
bool writeMade(const fs::path& dir) {
    const fs::path fixtures = ZEV_TEST_FIXTURES;
    photoOptions flat;
    flat.flat = flat.progressive = true;
    photoOptions noisy;
    noisy.layout = photoLayout::cmyk;
    noisy.arithmetic = true;
    noisy.quality = 95;
    const fs::path rows = dir / "noisy-rows.jpg";
    const std::string busy = jpegOfBusyBlocks(8192, 8192, 4);
    const std::string arithmetic = readBytes(dir / "photo-2048x1536-arithmetic.jpg");
    photoOptions flatCmyk;
    flatCmyk.flat = flatCmyk.arithmetic = true;
    flatCmyk.layout = photoLayout::cmyk;
    photoOptions letterboxed;
    letterboxed.arithmetic = true;
    letterboxed.bandTop = letterboxed.bandBottom = 192;
    bool cuts = !arithmetic.empty();
    for (size_t q = 1; q <= 3; ++q)
        cuts = cuts && writeBytes(dir / madePictures[6 + q].name, arithmetic.substr(0, arithmetic.size() * q / 4));
    return cuts && !busy.empty() && writeBytes(dir / madePictures[5].name, busy) &&
           writeBytes(dir / madePictures[6].name, jpegWithComments(busy, (256 << 10) - busy.size())) &&
           writePhotoJpeg((dir / madePictures[10].name).string(), 4096, 3072, flatCmyk) &&
           writePhotoJpeg((dir / madePictures[11].name).string(), 8192, 8192, flatCmyk) &&
           writePhotoJpeg((dir / madePictures[12].name).string(), 2048, 1536, letterboxed) &&
           writePhotoJpeg(rows.string(), 16384, 8, noisy) &&
           writeBytes(dir / madePictures[4].name, jpegWithSize(readBytes(rows), 16384, 878)) &&
           writeBytes(dir / madePictures[0].name, readBytes(dir / photos[1].name).substr(0, 2048)) &&
           writePhotoJpeg((dir / madePictures[1].name).string(), 6000, 5300, flat) &&
           writeBytes(dir / madePictures[2].name,
                      arithmeticCoded(readBytes(fixtures / "jpeg-progressive-grey-7000x7000-6-empty-scans.jpg"))) &&
           writeBytes(dir / madePictures[3].name,
                      jpegWithComments(readBytes(fixtures / "jpeg-progressive-grey-4000x4000-9000-empty-scans.jpg"), 2300 << 10));
}

// Writes every photo and made picture into dir, in a child of its own:
// libjpeg's buffers for a progressive 24 MP photo would otherwise count in
// every later child's peak.
bool writePhotos(const fs::path& dir) {
    fs::create_directories(dir);
    const bool written = inChild([&] {
        for (const photo& p : photos) {
            photoOptions options;
            options.progressive = p.progressive;
            options.quality = p.quality;
            options.grain = p.grain;
            options.layout = p.layout;
            options.arithmetic = p.arithmetic;
            if (!writePhotoJpeg((dir / p.name).string(), p.width, p.height, options)) {
                std::fprintf(stderr, "media_bench: cannot write %s\n", (dir / p.name).c_str());
                return 1;
            }
        }
        if (!writeMade(dir)) {
            std::fprintf(stderr, "media_bench: cannot write the made pictures in %s\n", dir.c_str());
            return 1;
        }
        return 0;
    });
    if (!written) return false;
    std::printf("\nphotos written with libjpeg (photo-like content), in %s\n", dir.c_str());
    for (const photo& p : photos)
        std::printf("  %-48s %5dx%-5d %5.1f MP  %-12s %-10s %-5s q%-3d %-8s %6.2f MB\n", p.name, p.width, p.height,
                    double(p.width) * p.height / 1e6, p.progressive ? "progressive" : "baseline",
                    p.arithmetic ? "arithmetic" : "Huffman", p.layout == ycck ? "YCCK" : p.layout == cmyk ? "CMYK" : "4:2:0", p.quality,
                    p.grain ? "noisy" : "smooth", double(fs::file_size(dir / p.name)) / (1024 * 1024));
    std::printf("pictures made from them and the fixtures\n");
    for (const madePicture& m : madePictures)
        std::printf("  %-48s %-52s %9ju bytes\n", m.name, m.about, std::uintmax_t(fs::file_size(dir / m.name)));
    return true;
}

void loadFigures(const std::string& scratch, const fs::path& photoDir) {
    const fs::path dir = fs::path(scratch) / "load";
    fs::create_directories(dir / "resources");
    std::vector<loadRow> rows;
    const auto addRow = [&](const fs::path& from, const std::string& label) {
        loadRow row;
        row.name = from.filename().string();
        row.label = label;
        fs::copy_file(from, dir / "resources" / row.name);
        row.budgetMs = 200 + 500 * double(fs::file_size(from)) / (1024 * 1024);
        for (const auto& k : loadKinds)
            if (row.name.compare(0, std::strlen(k.prefix), k.prefix) == 0) {
                row.kind = k.kind;
                break;
            }
        rows.push_back(row);
    };
    addRow(fs::path(ZEV_BUILD_DIR) / "resources" / referencePicture, std::string(referencePicture) + " (show asset)");
    for (const photo& p : photos) addRow(photoDir / p.name, p.name);
    for (const madePicture& m : madePictures) addRow(photoDir / m.name, m.name);
    for (const char* f : hostilePictures) addRow(fs::path(ZEV_TEST_FIXTURES) / f, f);
    for (const char* f : otherPictures) addRow(fs::path(ZEV_TEST_FIXTURES) / f, f);

    childSpec spec;
    spec.exe = "/proc/self/exe";
    spec.cwd = dir.string();
    spec.cacheDir = (dir / "cache").string();
    std::vector<double> baseline;
    int baselineGood = 0;
    for (int run = 0; run < loadRuns; ++run) {
        spec.args = {"media_bench", "--load-child"};
        const childRun b = runChild(spec);
        noteOutlier(b, "load baseline");
        if (b.ok()) {
            ++baselineGood;
            baseline.push_back(double(b.peakKb));
        }
        for (loadRow& row : rows) {
            spec.args = {"media_bench", "--load-child", row.name};
            const childRun r = runChild(spec);
            noteOutlier(r, "load " + row.name);
            double ms = 0;
            std::istringstream in = lineOf(r.out, "load");
            if (r.ok() && in >> ms >> row.id >> row.width >> row.height) {
                ++row.good;
                row.ms.push_back(ms);
                row.peakKb.push_back(double(r.peakKb));
            } else if (row.failure.empty()) {
                row.failure = describeEnd(r);
            }
        }
    }
    const double base = median(baseline);
    std::printf("\none load through texture(name, true, true) in a fresh process, %d runs each: median load time;\n"
                "peak = the process's ru_maxrss less that of a process that opens the window and loads nothing\n"
                "(baseline median %.1f MB, %d of %d runs good)\n",
                loadRuns, mb(base), baselineGood, loadRuns);
    std::printf("  %-52s %9s %9s %22s  %-22s %s\n", "picture", "load ms", "budget", "peak MB median / max", "texture",
                "runs");
    for (const loadRow& row : rows) {
        char peak[48], tex[48];
        if (row.good) {
            const double most = *std::max_element(row.peakKb.begin(), row.peakKb.end());
            std::snprintf(peak, sizeof peak, "%+8.1f / %+8.1f", mb(median(row.peakKb) - base), mb(most - base));
            std::snprintf(tex, sizeof tex, "%s %dx%d", row.id ? "id non-zero," : "id 0,", row.width, row.height);
        } else {
            std::snprintf(peak, sizeof peak, "-");
            std::snprintf(tex, sizeof tex, "-");
        }
        std::printf("  %-52s %9.1f %9.0f %22s  %-22s %d/%d ok%s%s\n", row.label.c_str(), median(row.ms), row.budgetMs, peak,
                    tex, row.good, loadRuns, row.failure.empty() ? "" : ", first failure: ", row.failure.c_str());
    }
    // The costliest file of each kind, by its share of its budget.
    std::printf("\nthe costliest file of each kind, beside its budget\n");
    for (size_t k = 0; k < sizeof loadKinds / sizeof loadKinds[0]; ++k) {
        bool seen = false;
        for (size_t e = 0; e < k; ++e) seen = seen || std::strcmp(loadKinds[e].kind, loadKinds[k].kind) == 0;
        if (seen) continue;
        const loadRow* costliest = nullptr;
        for (const loadRow& row : rows)
            if (row.good && row.kind == loadKinds[k].kind &&
                (!costliest || median(row.ms) / row.budgetMs > median(costliest->ms) / costliest->budgetMs))
                costliest = &row;
        if (costliest)
            std::printf("  %-24s %-56s %8.1f ms of %6.0f (%3.0f %%)\n", loadKinds[k].kind, costliest->name.c_str(),
                        median(costliest->ms), costliest->budgetMs, 100 * median(costliest->ms) / costliest->budgetMs);
    }
    // The costliest file of one row of blocks, beside the real photo that
    // declares its size.
    const loadRow* costliest = nullptr;
    for (const loadRow& row : rows)
        if (row.good && row.name.find("one-block-row") != std::string::npos &&
            (!costliest || median(row.ms) > median(costliest->ms)))
            costliest = &row;
    if (!costliest) return;
    const std::string size = costliest->name.substr(costliest->name.find("arithmetic-") + 11);
    const std::string declared = size.substr(0, size.find('-'));
    for (const loadRow& row : rows)
        if (row.good && row.name.find("photo-" + declared + "-") == 0)
            std::printf("costliest file of one row of blocks: %s, %.1f ms (budget %.0f); the real %s photo %s: %.1f ms (budget %.0f)\n",
                        costliest->name.c_str(), median(costliest->ms), costliest->budgetMs, declared.c_str(),
                        row.name.c_str(), median(row.ms), row.budgetMs);
}

bool isPicture(const fs::path& p) {
    std::string ext = p.extension().string();
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".jpg" || ext == ".png" || ext == ".gif";
}

struct startCase {
    std::string label, dir;
    fs::path picture;  // what every picture holds; empty for the normal start
    int replaced = 0;
};

struct startFigures {
    std::vector<double> first, built, peakKb;
    std::string failure;
    int good = 0;
    bool timedOut = false;
};

// One start-up of show_bench: the first frame from the fork, buildScene, and
// the child's peak; false with the way it ended if it printed no figures.
bool oneStart(const startCase& c, bool twoThreads, const std::string& cache, startFigures& f, const char* setting) {
    childSpec spec;
    spec.exe = ZEV_SHOW_BENCH;
    spec.args = {"show_bench", "--run", "--startup", "1"};
    spec.cwd = c.dir;
    spec.twoThreads = twoThreads;
    spec.cacheDir = cache;
    const childRun r = runChild(spec);
    noteOutlier(r, std::string("start, ") + setting + ", " + c.label);
    double built = 0, warm = 0, first = 0, at = 0;
    std::istringstream in = lineOf(r.out, "startup");
    if (r.ok() && in >> built >> warm >> first >> at) {
        ++f.good;
        f.first.push_back(at - r.startedMs);
        f.built.push_back(built);
        f.peakKb.push_back(double(r.peakKb));
        return true;
    }
    if (r.started && WIFSIGNALED(r.status) && WTERMSIG(r.status) == SIGALRM) f.timedOut = true;
    if (f.failure.empty()) {
        f.failure = describeEnd(r);
        // The child's last line usually says why.
        std::string last;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) last = line;
        if (!last.empty()) f.failure += ": " + last.substr(0, 100);
    }
    return false;
}

// Median first frame, buildScene and peak of a case with figures.
struct startMedians {
    double first, built, peakKb;
};

startMedians mediansOf(const startFigures& f) { return {median(f.first), median(f.built), median(f.peakKb)}; }

// A row's medians less those of a reference start, as printed; blank where
// there is no reference or the row is the reference itself.
struct startDeltas {
    std::string first, built, peak;
};

startDeltas deltasOf(const startMedians& m, const startFigures* against) {
    if (!against) return {};
    const startMedians a = mediansOf(*against);
    const auto cell = [](const char* format, double d) {
        char text[32];
        std::snprintf(text, sizeof text, format, d);
        return std::string(text);
    };
    return {cell("%+.0f", m.first - a.first), cell("%+.0f", m.built - a.built), cell("%+.1f", mb(m.peakKb - a.peakKb))};
}

// cases[0] is the normal start and cases[1] the photo start; every row shows
// its deltas against both.
void startFiguresFor(const std::vector<startCase>& cases, bool twoThreads, const std::string& scratch) {
    const std::string settingText = twoThreads ? twoCoresText() : "all cores";
    const char* setting = settingText.c_str();
    std::fflush(stdout);
    std::fprintf(stderr, "media_bench: start-ups, %s...\n", setting);
    const std::string cache = scratch + (twoThreads ? "/cache2" : "/cacheN");
    fs::create_directories(cache);
    // Fills the shader cache, so every measured start finds it warm.
    startFigures fill;
    oneStart(cases[0], twoThreads, cache, fill, setting);

    // A case that ran into the timeout would only run into it again.
    std::vector<startFigures> figures(cases.size());
    for (int run = 0; run < startRuns; ++run)
        for (size_t c = 0; c < cases.size(); ++c)
            if (!figures[c].timedOut) oneStart(cases[c], twoThreads, cache, figures[c], setting);

    std::printf("\nstart-up to the first frame, %s, warm shader cache, median of %d (ms from the fork; peak ru_maxrss);\n"
                "each figure with its delta against the normal start, and after | the three against the %s start\n",
                setting, startRuns, cases[1].label.c_str());
    if (fill.good) std::printf("  (cache-filling normal start before them: first frame %.0f ms)\n", fill.first[0]);
    std::printf("  %-52s %17s %-24s %17s %17s | %8s %8s %8s\n", "every picture replaced by", "first frame", " (runs)",
                "buildScene", "peak MB", "first", "build", "peak");
    const startFigures* normal = figures[0].good ? &figures[0] : nullptr;
    const startFigures* photo = figures[1].good ? &figures[1] : nullptr;
    for (size_t c = 0; c < cases.size(); ++c) {
        const startFigures& f = figures[c];
        std::string runs = " (";
        for (size_t i = 0; i < f.first.size(); ++i) {
            char cell[16];
            std::snprintf(cell, sizeof cell, "%s%.0f", i ? " " : "", f.first[i]);
            runs += cell;
        }
        runs += ")";
        if (!f.good) {
            std::printf("  %-52s no figures: %s%s\n", cases[c].label.c_str(), f.failure.c_str(),
                        f.timedOut ? " (not run again)" : "");
            continue;
        }
        const startMedians m = mediansOf(f);
        const startDeltas n = deltasOf(m, c == 0 ? nullptr : normal), p = deltasOf(m, c == 1 ? nullptr : photo);
        std::printf("  %-52s %8.0f %8s %-24s %8.0f %8s %8.1f %8s | %8s %8s %8s", cases[c].label.c_str(), m.first,
                    n.first.c_str(), runs.c_str(), m.built, n.built.c_str(), mb(m.peakKb), n.peak.c_str(), p.first.c_str(),
                    p.built.c_str(), p.peak.c_str());
        if (f.good < startRuns)
            std::printf("  %d/%d ok, first failure: %s%s", f.good, startRuns, f.failure.c_str(),
                        f.timedOut ? " (not run again)" : "");
        std::printf("\n");
    }
}

std::vector<std::string> startupParts;

void startupFigures(const std::string& scratch, const fs::path& photoDir) {
    const fs::path resources = fs::path(ZEV_BUILD_DIR) / "resources";
    std::vector<startCase> cases;
    const auto addCase = [&](const std::string& label, const std::string& folder, const fs::path& picture) {
        bool wanted = cases.size() < 2 || startupParts.empty();
        for (const std::string& part : startupParts) wanted = wanted || label.find(part) != std::string::npos;
        if (wanted) cases.push_back({label, (fs::path(scratch) / folder).string(), picture, 0});
    };
    addCase("none (normal start)", "start-normal", {});
    addCase(startPhoto.name, std::string("start-") + startPhoto.name, photoDir / startPhoto.name);
    // The whole photo the cut ones below are made from: what a valid file of
    // their kind costs.
    addCase(arithmeticPhoto.name, std::string("start-") + arithmeticPhoto.name, photoDir / arithmeticPhoto.name);
    for (const char* f : hostilePictures) addCase(f, std::string("start-") + f, fs::path(ZEV_TEST_FIXTURES) / f);
    // The made pictures whose one-scan decode costs most for their bytes.
    for (size_t m = 5; m <= 11; ++m)
        addCase(madePictures[m].name, std::string("start-") + madePictures[m].name, photoDir / madePictures[m].name);
    for (startCase& c : cases) {
        const fs::path res = fs::path(c.dir) / "resources";
        fs::create_directories(c.dir);
        fs::copy(resources, res, fs::copy_options::recursive);
        if (c.picture.empty()) continue;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(res))
            if (e.is_regular_file() && isPicture(e.path())) {
                fs::copy_file(c.picture, e.path(), fs::copy_options::overwrite_existing);
                ++c.replaced;
            }
    }
    std::printf("\nstart-ups: show_bench --run --startup 1 in a copy of %s, every .jpg, .png and .gif (%d files) "
                "holding the bytes of one photo or fixture\n",
                resources.c_str(), cases[1].replaced);
    startFiguresFor(cases, false, scratch);
    startFiguresFor(cases, true, scratch);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--load-child") == 0) return loadChild(argc, argv, argc >= 3 ? argv[2] : nullptr);

    const auto begun = std::chrono::steady_clock::now();
    // "--startups [PART...]": the start-up figures alone, of the normal and the
    // photo start and the pictures whose names hold one of the PARTs (all
    // without PARTs).
    const bool startupsOnly = argc >= 2 && std::strcmp(argv[1], "--startups") == 0;
    if (startupsOnly) startupParts.assign(argv + 2, argv + argc);
    if (!startupsOnly && !inChild([&] { return mediaFigures(argc, argv); })) return 1;

    char scratch[] = "/tmp/media_bench_hostile.XXXXXX";
    if (!mkdtemp(scratch)) return 1;
    try {
        const fs::path photoDir = fs::path(scratch) / "photos";
        if (!writePhotos(photoDir)) {
            fs::remove_all(scratch);
            return 1;
        }
        if (!startupsOnly) loadFigures(scratch, photoDir);
        startupFigures(scratch, photoDir);
    } catch (const fs::filesystem_error& e) {
        std::fprintf(stderr, "media_bench: %s\n", e.what());
        fs::remove_all(scratch);
        return 1;
    }
    fs::remove_all(scratch);
    if (!outliers.empty()) {
        std::printf("\nslow children (over %.0f s: a slow decode, or the GL driver's slow start-up):\n", outlierMs / 1000);
        for (const std::string& o : outliers) std::printf("  %s\n", o.c_str());
    }
    std::printf("\nmedia_bench: %.0f s in all, %s\n", seconds(begun), coresText().c_str());
    return 0;
}
