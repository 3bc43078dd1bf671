/*
 * Drives the polyline jig with scripted answers and checks the vertices, bulges and exit values it
 * leaves behind. Each case opens a document, queues its whole script, runs doIt and then reads the
 * jig and the prompt transcript. A recording subclass captures the exit hook and counts removed
 * points, since both happen inside doIt. The cases end by checking that the script was used up, so
 * a jig that stops asking too early is noticed as well.
 */
#include "tqutilities/tqutjigpolyex.h"

#include <cmath>
#include <vector>

#include "headless/scriptedsession.h"

using tqheadless::ScriptedInput;

namespace {

struct ExitJigpolyex {
    int status;
    bool closed;
    double bulge;
};

class RecordingJigEx : public TqUtJigPolyEx {
public:
    std::vector<ExitJigpolyex> exits;
    int removeCalls = 0;
    const ZcGePoint3d& current() const { return m_ptCurrent; }

protected:
    // Returning true lets the undo go ahead; the count shows how often the hook ran.
    bool onPointRemoved() override {
        ++removeCalls;
        return true;
    }
    void onExit(int status, bool closed, double bulge) override {
        exits.push_back({status, closed, bulge});
    }
};

// Compares x and y to within 1e-9 and ignores z.
bool nearJigpolyex(const ZcGePoint3d& p, double x, double y) {
    return std::fabs(p.x - x) < 1e-9 && std::fabs(p.y - y) < 1e-9;
}

TEST(JigPolyEx, CloseAndUndoAreOfferedFromTheSecondVertexOn) {
    tqheadless::ScopedDocument doc;
    RecordingJigEx jig;
    ScriptedInput in;
    // The prompt gains its close and undo keywords after the second point, and closing adds no
    // vertex, so three points remain.
    in.point(0, 0).point(10, 0).point(10, 10).keyword(L"Замкнуть");
    jig.doIt();
    const std::wstring& t = in.transcript();
    EXPECT_EQ(t.find(L"\nУкажите начальную точку: "), 0u);
    EXPECT_NE(t.find(L"\nУкажите следующую точку или [Дуга/длИна]: "), std::wstring::npos);
    EXPECT_NE(t.find(L"\nУкажите следующую точку или [Дуга/Замкнуть/длИна/Откат]: "),
              std::wstring::npos);
    ASSERT_EQ(jig.exits.size(), 1u);
    EXPECT_EQ(jig.exits[0].status, 5100);
    EXPECT_TRUE(jig.exits[0].closed);
    EXPECT_EQ(jig.exits[0].bulge, 0.0);
    EXPECT_EQ(jig.points().length(), 3);
    tqheadless::expectInputUsedUp(in);
}

// The last segment runs north into (10,10) and the closing chord heads southwest, 135 degrees
// away. A tangent arc turns through twice that, 270 degrees, so its bulge is tan(270/4) =
// tan(3*pi/8), about 2.414.
TEST(JigPolyEx, CloseInArcModeIsTangent) {
    tqheadless::ScopedDocument doc;
    RecordingJigEx jig;
    ScriptedInput in;
    in.point(0, 0).point(10, 0).point(10, 10).keyword(L"Дуга").keyword(L"Замкнуть");
    jig.doIt();
    ASSERT_EQ(jig.exits.size(), 1u);
    EXPECT_NEAR(jig.exits[0].bulge, std::tan(3 * M_PI / 8), 1e-9);
    EXPECT_NE(in.transcript().find(
                  L"\nУкажите следующую точку или [Вторая/Замкнуть/Линия/Направление/Откат/"
                  L"Радиус]: "),
              std::wstring::npos);
    tqheadless::expectInputUsedUp(in);
}

TEST(JigPolyEx, ARadiusTooShortIsInvalidAndTheCursorSnapsBack) {
    tqheadless::ScopedDocument doc;
    RecordingJigEx jig;
    ScriptedInput in;
    // A radius of 3 spans a chord of at most 6, but (17,0) lies 7 away from (10,0). The point is
    // refused and Enter then ends the jig with two vertices.
    in.point(0, 0).point(10, 0).keyword(L"Дуга").keyword(L"Радиус").real(3).point(17, 0);
    in.enter();
    jig.doIt();
    EXPECT_NE(in.transcript().find(L"*Invalid*"), std::wstring::npos);
    EXPECT_EQ(jig.points().length(), 2);
    EXPECT_TRUE(nearJigpolyex(jig.current(), 10, 0));
    EXPECT_EQ(jig.state(), 4u);
    tqheadless::expectInputUsedUp(in);
}

// A radius arc by central angle and chord direction from (10,0) along +X.
double chordArcBulge(double degrees, ZcGePoint3d& end) {
    tqheadless::ScopedDocument doc;
    RecordingJigEx jig;
    ScriptedInput in;
    in.point(0, 0).point(10, 0).keyword(L"Дуга").keyword(L"Радиус").real(5);
    in.keyword(L"Угол").real(degrees).real(0).enter();
    jig.doIt();
    tqheadless::expectInputUsedUp(in);
    EXPECT_NE(in.transcript().find(L"\nНаправление хорды для дуги <0.0000>: "), std::wstring::npos);
    // Without a third vertex there is no arc to read: the result is 0 and the end stays as the
    // caller passed it, which the bulge checks then report.
    if (jig.points().length() != 3) return 0.0;
    end = jig.points()[2];
    return jig.bulges()[1];
}

TEST(JigPolyEx, CentralAnglesAboveAndBelowAHalfCircleBulgeToOneSide) {
    ZcGePoint3d big, small;
    // With radius 5 both chords are 10*sin(135) = 10*sin(45), about 7.071, while the bulges
    // differ: about 2.414 and 0.414.
    const double b270 = chordArcBulge(270, big), b90 = chordArcBulge(90, small);
    EXPECT_NEAR(std::fabs(b270), std::tan(270.0 / 4 * M_PI / 180), 1e-9);
    EXPECT_NEAR(std::fabs(b90), std::tan(90.0 / 4 * M_PI / 180), 1e-9);
    // The checks above drop the sign, so this one compares the sides.
    EXPECT_EQ(b270 > 0, b90 > 0);
    // Both chords are 2 r sin(angle / 2) long, so the ends coincide.
    EXPECT_TRUE(nearJigpolyex(big, 10 + 10 * std::sin(M_PI / 4), 0));
    EXPECT_TRUE(nearJigpolyex(small, big.x, 0));
}

TEST(JigPolyEx, AZeroRadiusOrAngleIsInvalid) {
    tqheadless::ScopedDocument doc;
    RecordingJigEx jig;
    ScriptedInput in;
    in.point(0, 0).point(10, 0).keyword(L"Дуга").keyword(L"Радиус").real(0);
    // A refused radius returns to the point prompt, so the keyword has to be given again before
    // the angle of 0 can be tried.
    in.keyword(L"Радиус").real(4).keyword(L"Угол").real(0).enter();
    jig.doIt();
    const std::wstring& t = in.transcript();
    const std::size_t first = t.find(L"*Invalid*");
    ASSERT_NE(first, std::wstring::npos);
    // Searching from first + 1 demands a second message, one for the radius and one for the angle.
    EXPECT_NE(t.find(L"*Invalid*", first + 1), std::wstring::npos);
    EXPECT_EQ(jig.state(), 4u);
    EXPECT_EQ(jig.points().length(), 2);
    tqheadless::expectInputUsedUp(in);
}

TEST(JigPolyEx, LengthTangentAndUndo) {
    tqheadless::ScopedDocument doc;
    RecordingJigEx jig;
    ScriptedInput in;
    // The length continues along +X, so 5 from (10,0) gives (15,0). The arc to (25,10) is the
    // piece that the undo removes.
    in.point(0, 0).point(10, 0).keyword(L"длИна").real(5);
    in.keyword(L"Дуга").keyword(L"Направление").real(90).point(25, 10);
    in.keyword(L"Откат").enter();
    jig.doIt();
    ASSERT_EQ(jig.removeCalls, 1);
    ASSERT_EQ(jig.points().length(), 3);
    EXPECT_TRUE(nearJigpolyex(jig.points()[2], 15, 0));
    // The removed arc left (15,0) northwards: undo brings that direction back.
    EXPECT_NEAR(jig.direction().x, 0, 1e-9);
    EXPECT_NEAR(jig.direction().y, 1, 1e-9);
    EXPECT_EQ(jig.state(), 4u);
    ASSERT_EQ(jig.exits.size(), 1u);
    EXPECT_EQ(jig.exits[0].status, 5000);
    tqheadless::expectInputUsedUp(in);
}

TEST(JigPolyEx, ASecondPointOnTheBaseIsInvalid) {
    tqheadless::ScopedDocument doc;
    RecordingJigEx jig;
    ScriptedInput in;
    in.point(0, 0).keyword(L"Дуга").keyword(L"Вторая").point(0, 0);
    // The arc from (0,0) through (5,5) to (10,0) is a clockwise half circle, hence the bulge of
    // -1. The cancel that follows keeps both vertices and exits with -5002.
    in.keyword(L"Вторая").point(5, 5).point(10, 0).cancel();
    jig.doIt();
    EXPECT_NE(in.transcript().find(L"*Invalid*"), std::wstring::npos);
    ASSERT_EQ(jig.points().length(), 2);
    EXPECT_NEAR(jig.bulges()[0], -1.0, 1e-9);
    ASSERT_EQ(jig.exits.size(), 1u);
    EXPECT_EQ(jig.exits[0].status, -5002);
    tqheadless::expectInputUsedUp(in);
}

}  // namespace
