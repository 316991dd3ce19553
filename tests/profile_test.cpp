/*
 * Tests read small text files that writeFixture puts in this test's own folder, and check what
 * readProfile, readPath and parsePathField make of them. readProfile gives one pair of floats for
 * each point line. On a bad line or a file it cannot open, it fails with a message that
 * EXPECT_FATAL checks; the message names the profile kind and the file name exactly as passed.
 * readPath joins the comma-separated fields of all lines into one list and counts the fields that
 * begin with p as rings. parsePathField turns one field into a command letter and up to three
 * numbers. Table cases run in loops, each with its own file and a SCOPED_TRACE naming its input.
 */
#include "shapes/profile.h"
#include "support/fatal.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The folder as a name that readProfile resolves below resources/. It ends in a separator, which
// the folder death test strips off.
std::string dir() { return fixtureDir("profile_test"); }

// Writes text into this test's folder and returns the name to pass to the readers. Table loops
// give each case a new name.
std::string fixture(const std::string& name, const std::string& text) { return writeFixture("profile_test", name, text); }

// Error messages contain the kind, so each failing case is checked once per kind.
const char* const kinds[] = {"extrusion", "sweep", "partialsweep"};

// One point line, whether readProfile accepts it, and the pair it should give when accepted.
struct profileCase {
    const char* line;
    bool ok;
    float first, second;
};

// A line is accepted when a number is followed by a comma. Whitespace around either number is
// ignored, and so is anything after the second number, such as a third number or a comment.
// "-0.5e1,+.25" gives -5 and 0.25. A line with no leading number, or with no comma right after it
// ("3 4", "3;4"), is rejected.
const profileCase profileCases[] = {
    {"1,2", true, 1, 2},
    {"1 , 2", true, 1, 2},
    {"   1 ,2", true, 1, 2},
    {"1 ,2", true, 1, 2},
    {"1, 2", true, 1, 2},
    {"1 , 2 , 3", true, 1, 2},
    {"1 , 2 // tip", true, 1, 2},
    {"-0.5e1,+.25", true, -5, 0.25f},
    {"\t2\t,\t3\t", true, 2, 3},
    {"7,", true, 7, 0},      // comma but no second number: second value 0
    {"7, abc", true, 7, 0},  // likewise
    {"3", false, 0, 0},
    {"3 4", false, 0, 0},
    {"abc", false, 0, 0},
    {", 4", false, 0, 0},
    {"3;4", false, 0, 0},
};

}  // namespace

// The fixture wraps each line in a comment line, a blank line and an indented comment holding "9,
// 9". Exactly one point must come out, so that indented comment must add nothing.
TEST(ReadProfile, PointLines) {
    int n = 0;
    for (const profileCase& c : profileCases) {
        SCOPED_TRACE(c.line);
        // Surround the line with a comment and a blank line, which add nothing.
        const std::string name = fixture("line" + std::to_string(n++) + ".txt",
                                         std::string("// head\n\n") + c.line + "\n  // 9, 9\n");
        // Accepted lines need only one kind. Rejected lines are tried with every kind, because the
        // message changes with the kind.
        if (c.ok) {
            const auto points = readProfile(name, "extrusion");
            ASSERT_EQ(points.size(), 1u);
            EXPECT_FLOAT_EQ(points[0].first, c.first);
            EXPECT_FLOAT_EQ(points[0].second, c.second);
        } else {
            // Even "abc" and ", 4" give the "Missing comma" message, and that message names the
            // file as passed.
            for (const char* kind : kinds)
                EXPECT_FATAL(readProfile(name, kind), std::string("Missing comma in ") + kind + " profile " + name);
        }
    }
}

TEST(ReadProfile, CommentLinesAreSkipped) {
    // An empty "//", a comment holding a valid point, and comments indented by spaces or a tab are
    // all skipped. Only 5,6 is left.
    const auto points = readProfile(fixture("comments.txt", "//\n//1,2\n   // 1 , 2\n\t//x\n5,6\n"), "sweep");
    ASSERT_EQ(points.size(), 1u);
    EXPECT_FLOAT_EQ(points[0].first, 5);
    EXPECT_FLOAT_EQ(points[0].second, 6);
}

TEST(ReadProfile, EmptyAndCommentOnlyFilesGiveNoPoints) {
    // No point lines means an empty vector, not a failure. Spaces-only and CR-only lines count as
    // blank.
    EXPECT_TRUE(readProfile(fixture("empty.txt", ""), "sweep").empty());
    EXPECT_TRUE(readProfile(fixture("onlycomments.txt", "// a\n\n   \r\n// 1, 2\n"), "sweep").empty());
}

TEST(ReadProfile, KeepsFileOrderAndReadsALastLineWithoutLineFeed) {
    // The points come back in file order. At i = 2 the last line, which has no line feed, must
    // still give (1, 3).
    const auto points = readProfile(fixture("order.txt", "3,1\n2,2\n1,3"), "partialsweep");
    ASSERT_EQ(points.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(points[i].first, 3 - i);
        EXPECT_FLOAT_EQ(points[i].second, 1 + i);
    }
}

TEST(ReadProfile, CrLfReadsLikeLf) {
    const std::string lf = "// pipe\n0.3, 0\n0, 0.3\n\n-0.3, 0\n0,-0.3\n";
    std::string crlf;
    // Every LF becomes CRLF. The exact EXPECT_EQ below means a trailing CR must not change any
    // parsed number.
    for (char ch : lf) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    const auto a = readProfile(fixture("lf.txt", lf), "extrusion");
    const auto b = readProfile(fixture("crlf.txt", crlf), "extrusion");
    ASSERT_EQ(a.size(), 4u);
    ASSERT_EQ(b.size(), a.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].first, b[i].first);
        EXPECT_EQ(a[i].second, b[i].second);
    }
}

TEST(ReadProfile, NameWithFolderOpensBelowResources) {
    // The returned name contains a subfolder, and the file is still found below resources/.
    const auto points = readProfile(fixture("sub/inner.txt", "4,5\n"), "sweep");
    ASSERT_EQ(points.size(), 1u);
    EXPECT_FLOAT_EQ(points[0].first, 4);
}

TEST(ReadProfileDeath, MissingFileNamesItAsGiven) {
    for (const char* kind : kinds) {
        // Anchored right after the literal: the message carries no "resources/".
        EXPECT_FATAL(readProfile(dir() + "sub/none.txt", kind),
                     std::string("Unable to open ") + kind + " profile " + dir() + "sub/none.txt\n");
        // A folder is not a file that can be read.
        const std::string folder = dir().substr(0, dir().size() - 1);
        // The folder is created below resources/ so that the name exists but is a directory.
        // Opening it must fail with the same message as a missing file.
        std::filesystem::create_directories(std::filesystem::path("resources") / folder);
        EXPECT_FATAL(readProfile(folder, kind), std::string("Unable to open ") + kind + " profile " + folder + "\n");
    }
}

TEST(ReadPathDeath, MissingFileNamesItAsGiven) {
    // readPath's message says "extrusion path" and names the file as passed.
    EXPECT_FATAL(readPath(dir() + "sub/none.txt"), "Unable to open extrusion path " + dir() + "sub/none.txt\n");
}

namespace {

// A one-line path file, the commands its fields should parse to, and the ring count readPath
// should report.
struct pathCase {
    const char* line;
    std::vector<pathCommand> commands;
    int rings;
};

}  // namespace

TEST(ReadPath, PathLines) {
    // Commas split a line into fields and empty fields are dropped. The first character of a field
    // is its command, and up to three numbers follow it, with or without a space ("m1.5"). Reading
    // stops at the first non-number ("z 90 abc 5"). A fourth number is ignored. "M 1" keeps the
    // letter but reads no number. Only fields beginning with p count as rings.
    const pathCase cases[] = {
        {"m 1, p,, p,", {{'m', 1, 0, 0}, {'p', 0, 0, 0}, {'p', 0, 0, 0}}, 2},
        {",p", {{'p', 0, 0, 0}}, 1},
        // The comment stays in the first field; " pause" is a field that begins with p.
        {"m 1 // forward, pause", {{'m', 1, 0, 0}, {'p', 0, 0, 0}}, 1},
        // A comma ends the command: the pivot becomes a field of its own.
        {"x 90, 2", {{'x', 90, 0, 0}, {'2', 0, 0, 0}}, 0},
        {"s 2", {{'s', 2, 0, 0}}, 0},
        {"m", {{'m', 0, 0, 0}}, 0},
        {"M 1", {{'M', 0, 0, 0}}, 0},
        {"z 90 abc 5", {{'z', 90, 0, 0}}, 0},
        {"z 45 1 2 99, y -30 4, x 1e1 -2", {{'z', 45, 1, 2}, {'y', -30, 4, 0}, {'x', 10, -2, 0}}, 0},
        {"m1.5,s2 3", {{'m', 1.5f, 0, 0}, {'s', 2, 3, 0}}, 0},
        {"\t  m 2 ,\t p", {{'m', 2, 0, 0}, {'p', 0, 0, 0}}, 1},
    };
    int n = 0;
    for (const pathCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Each line gets its own file and a line feed.
        const pathData path = readPath(fixture("path" + std::to_string(n++) + ".txt", std::string(c.line) + "\n"));
        EXPECT_EQ(path.rings, c.rings);
        ASSERT_EQ(path.fields.size(), c.commands.size());
        for (size_t i = 0; i < c.commands.size(); ++i) {
            SCOPED_TRACE(path.fields[i]);
            // parsePathField is applied to each field readPath returned, so the two are checked
            // together.
            const pathCommand got = parsePathField(path.fields[i]);
            EXPECT_EQ(got.command, c.commands[i].command);
            EXPECT_FLOAT_EQ(got.a, c.commands[i].a);
            EXPECT_FLOAT_EQ(got.b, c.commands[i].b);
            EXPECT_FLOAT_EQ(got.c, c.commands[i].c);
        }
    }
}

TEST(ReadPath, FieldsOfAllLinesFormOneList) {
    const pathData path =
        readPath(fixture("multi.txt", "// head\nm 1, p\n\n   // p, p\ny 10 5\r\np, m 2,\r\np"));
    EXPECT_EQ(path.fields, (std::vector<std::string>{"m 1", "p", "y 10 5", "p", "m 2", "p"}));
    EXPECT_EQ(path.rings, 3);  // the last ring has no line feed after it
}

TEST(ReadPath, EmptyAndCommentOnlyFilesGiveNoFields) {
    for (const char* text : {"", "// nothing\n\n  // p, p\n", "\n,,,\n"}) {
        // The same file name is rewritten for each text. A file with only commas gives no fields,
        // like an empty file.
        const pathData path = readPath(fixture("emptypath.txt", text));
        EXPECT_TRUE(path.fields.empty()) << text;
        EXPECT_EQ(path.rings, 0);
    }
}

TEST(ParsePathField, NeverFails) {
    // An empty field gives command '\0' rather than a failure.
    EXPECT_EQ(parsePathField("").command, '\0');
    const pathCommand p = parsePathField("p 1 2 3");
    EXPECT_EQ(p.command, 'p');
    EXPECT_EQ(p.a, 0);  // a ring reads no numbers
    // "1e999" is beyond float range. That slot stays 0, while the 2 read before it is kept.
    const pathCommand huge = parsePathField("s 2 1e999");
    EXPECT_FLOAT_EQ(huge.a, 2);
    EXPECT_EQ(huge.b, 0);
}
