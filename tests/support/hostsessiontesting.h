#pragma once
// The fixture of the tests that run the host program's scripts: an output
// folder of the test's own, sessions run on it, and after each test the
// drawings closed, the modules unloaded and the folder removed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "headless/recordingworlddraw.h"
#include "zrx/ge/zcgepoint2d.h"

namespace dozuvtest {

struct HostSessionTest : ::testing::Test {
    // "<temp>/dozuv-<suite>-<process>-<test>", removed before the test.
    std::filesystem::path out;
    void SetUp() override;
    void TearDown() override;

    // Runs the script in a new session; the session's exit code, its
    // transcript in `transcript` when asked.
    int run(const std::string& script, std::wstring* transcript = nullptr);
    // Runs the script, expects the exit code, and answers the transcript.
    std::wstring transcriptOf(const std::string& script, int expected = 0);
    // Runs the script; its exit code, its transcript and the number of
    // entities in the model space of the drawing it left current, counted
    // before the session closes it (-1 without one).
    int runCounting(const std::string& script, std::wstring& transcript, int& entities);
    // The file written into the output folder; its full name for a script.
    std::string file(const std::string& name, const std::string& text) const;
    // The text a command printed: from its echo to the next command's
    // ("<missing>" when it was not run).
    static std::wstring outputOf(const std::wstring& transcript, const std::wstring& command,
                                 std::size_t from = 0);
    // A written file's bytes ("" when it cannot be read), and how often a
    // part stands in a text: for checking the pictures a session wrote.
    static std::string fileBytes(const std::filesystem::path& file);
    static int countOf(const std::string& text, const std::string& part);
    // The texts an SVG picture draws, glyph by glyph as it writes them,
    // joined without blanks ("Ведомостьточечныхобъектов").
    static std::string drawnGlyphs(const std::string& svg);
};

// ---- Texts that must not stand over one another, in a drawing or a picture

// A box in the drawing (or in a picture's drawing units), its sides along
// the axes.
struct PlanBox {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    void add(double x, double y);
    // Overlapping, not only touching.
    bool meets(const PlanBox& o) const;
    bool within(const PlanBox& o) const;
};

// A recorded text's box, a twentieth of its height in from each side, so
// that texts that only touch do not meet.
PlanBox textBox(const tqheadless::RecordedPrimitive& p);

// A recorded text's outline in plan: its base line's run by its height,
// turned to its direction (upside down when its normal looks down), a
// twentieth of its height inside on every side; four corners
// counter-clockwise.
std::vector<ZcGePoint2d> textCorners(const tqheadless::RecordedPrimitive& p);

// Whether two convex outlines (a box, or a segment as a two-point one)
// overlap: no edge's normal of either separates them.
bool convexOverlap(const std::vector<ZcGePoint2d>& a, const std::vector<ZcGePoint2d>& b);

// A text an SVG picture draws: its box from its position, turn, size and
// the place of its last glyph (along the base line to half a size past it,
// up by the capitals' height, 0.7 of the size), in drawing units.
struct SvgText {
    PlanBox box;
    double size = 0.0;
    std::string text;        // its glyphs, without blanks (as written, entities and all)
    std::string written;     // every character, blanks included, entities read
    std::vector<double> xs;  // each character's place along the text, in drawing units
    std::string clip;        // the id of the clip it is drawn through; empty without
};
std::vector<SvgText> svgTexts(const std::string& svg);

}  // namespace dozuvtest
