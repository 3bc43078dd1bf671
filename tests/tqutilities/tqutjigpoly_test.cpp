/*
 * Plays whole command dialogues against the polyline jigs and checks the vertices, bulges, travel
 * direction, state and exit report that result. TqUtJigPoly works as a state machine: the state
 * selects the prompt and keyword list, sampler turns a keyword into a command code, and points and
 * keywords move the jig on to the next state. RecordingJig exposes the state and records the
 * callbacks. Vertices and bulges are parallel arrays, with bulge i belonging to the segment from
 * vertex i to vertex i + 1, so an unfinished chain has one bulge fewer than vertices. The last
 * tests run TqUtJig2dPolyline and inspect the entity it leaves in model space.
 */
#include "tqutilities/tqutjigpoly.h"

#include <cmath>
#include <string>
#include <vector>

#include "afx/afxresource.h"
#include "internal/tqutresources.h"
#include "headless/scriptedsession.h"
#include "tqutilities/tqutjig2dpolyline.h"
#include "zrx/db.h"
#include "zrx/ed.h"

using tqheadless::ScriptedInput;

namespace {

// One onExit call. bulge describes the closing segment, which is not stored among the jig's own
// bulges.
struct Exit {
    int status;
    bool closed;
    double bulge;
};

class RecordingJig : public TqUtJigPoly {
public:
    std::vector<Exit> exits;
    int removeCalls = 0;
    int options = 0;
    double bulgeMember() const { return m_dBulge; }
    // Puts the jig straight into a state, so that sampler can be tested without playing the
    // dialogue that leads there.
    void setState(int state) { m_nState = state; }
    using TqUtJigPoly::sampler;
    CString keywords() const { return CString(keywordList()); }

protected:
    bool onPointRemoved() override {
        ++removeCalls;
        return true;
    }
    void onOptions() override { ++options; }
    void onExit(int status, bool closed, double bulge) override {
        exits.push_back({status, closed, bulge});
    }
};

// Compares x and y only and ignores z. The tolerance absorbs rounding in points computed with
// trigonometry.
bool near(const ZcGePoint3d& p, double x, double y) {
    return std::fabs(p.x - x) < 1e-9 && std::fabs(p.y - y) < 1e-9;
}

bool near(const ZcGeVector3d& v, double x, double y) {
    return std::fabs(v.x - x) < 1e-9 && std::fabs(v.y - y) < 1e-9;
}

// A bulge is the tangent of a quarter of the arc's included angle, positive for counterclockwise.
// For 90 degrees that is tan(22.5), about 0.414; a half circle gives 1 and a straight segment 0.
const double kQuarter = std::tan(M_PI / 8);  // the bulge of a quarter circle

TEST(JigPoly, EnterAtTheFirstPromptEndsWithoutVertices) {
    tqheadless::ScopedDocument doc;
    RecordingJig jig;
    ScriptedInput in;
    in.enter();
    jig.doIt();
    ASSERT_EQ(jig.exits.size(), 1u);
    EXPECT_EQ(jig.exits[0].status, 5000);
    EXPECT_FALSE(jig.exits[0].closed);
    EXPECT_EQ(jig.exits[0].bulge, 0.0);
    EXPECT_TRUE(jig.points().isEmpty());
    // rfind with position 0 tests only the start of the transcript, so whatever is echoed after
    // the prompt doesn't matter.
    EXPECT_EQ(in.transcript().rfind(L"\nВведите первую точку: ", 0), 0u);
    tqheadless::expectInputUsedUp(in);
}

TEST(JigPoly, CloseInLineModeIsStraight) {
    tqheadless::ScopedDocument doc;
    RecordingJig jig;
    ScriptedInput in;
    in.point(0, 0).point(10, 0).keyword(L"Замкнуть");
    jig.doIt();
    ASSERT_EQ(jig.exits.size(), 1u);
    EXPECT_EQ(jig.exits[0].status, 5100);
    EXPECT_TRUE(jig.exits[0].closed);
    EXPECT_EQ(jig.exits[0].bulge, 0.0);
    // Closing adds no vertex: the segment back to (0,0) is reported only through the closed flag
    // and the bulge.
    EXPECT_EQ(jig.points().length(), 2);
    tqheadless::expectInputUsedUp(in);
}

TEST(JigPoly, CloseInArcModeContinuesTangentially) {
    tqheadless::ScopedDocument doc;
    RecordingJig jig;
    ScriptedInput in;
    // The line from (10,0) to (10,10) leaves the travel direction pointing north. The chord back
    // to the origin lies 135 degrees to the left of it, and a tangent arc turns through twice the
    // angle between tangent and chord, hence 270 degrees.
    in.point(0, 0).point(10, 0).point(10, 10).keyword(L"Arc").keyword(L"Close");
    jig.doIt();
    ASSERT_EQ(jig.exits.size(), 1u);
    EXPECT_TRUE(jig.exits[0].closed);
    // Leaving (10,10) northwards and ending at the origin turns left through
    // 270 degrees: tan(270/4).
    EXPECT_NEAR(jig.exits[0].bulge, std::tan(3 * M_PI / 8), 1e-9);
    tqheadless::expectInputUsedUp(in);
}

// Travelling east from (10,0), the arc to (20,10) has a chord at 45 degrees, so it turns through
// 90 degrees and ends northwards. Undo drops the vertex and its bulge and restores the eastward
// direction that held before the arc. The bulge member still has the value of the removed arc,
// although the array no longer does.
TEST(JigPoly, AnArcTurnsTheDirectionAndUndoTurnsItBack) {
    tqheadless::ScopedDocument doc;
    RecordingJig jig;
    ScriptedInput in;
    in.point(0, 0).point(10, 0).keyword(L"Дуга").point(20, 10);
    in.keyword(L"Откат").enter();
    jig.doIt();
    EXPECT_EQ(jig.removeCalls, 1);
    EXPECT_EQ(jig.points().length(), 2);
    EXPECT_EQ(jig.bulges().length(), 1);
    EXPECT_EQ(jig.state(), 4);  // arc mode again
    EXPECT_NEAR(jig.bulgeMember(), kQuarter, 1e-9);
    EXPECT_TRUE(near(jig.direction(), 1, 0));
    tqheadless::expectInputUsedUp(in);
}

// The first undo goes from three vertices to two and the second to one, which is state 1. The
// third is rejected as an invalid keyword, so onPointRemoved has run only twice. The direction
// left over is that of the removed segment from (0,0) to (0,10).
TEST(JigPoly, UndoAfterALineReturnsToLineModeAndKeepsTheOnlyVertex) {
    tqheadless::ScopedDocument doc;
    RecordingJig jig;
    ScriptedInput in;
    in.point(0, 0).point(0, 10).point(10, 10).keyword(L"Undo");
    // Back at two vertices in line mode; one more undo leaves one vertex,
    // where undo is no longer offered.
    in.keyword(L"Откат").keyword(L"Откат").enter();
    jig.doIt();
    EXPECT_EQ(jig.points().length(), 1);
    EXPECT_EQ(jig.removeCalls, 2);
    EXPECT_EQ(jig.state(), 1);
    EXPECT_TRUE(near(jig.direction(), 0, 1));
    EXPECT_NE(in.transcript().find(L"Invalid option keyword."), std::wstring::npos);
    ASSERT_EQ(jig.exits.size(), 1u);
    EXPECT_EQ(jig.exits[0].status, 5000);
}

// The first length continues east from (10,0) by 5 to (15,0). The arc to (25,10) then turns the
// direction north, so the second length of 4 ends at (25,14). That last step would miss if the
// direction were taken from the chord of the arc instead of its end tangent.
TEST(JigPoly, LengthContinuesAlongTheTravelDirection) {
    tqheadless::ScopedDocument doc;
    RecordingJig jig;
    ScriptedInput in;
    in.point(0, 0).point(10, 0).keyword(L"длИна").real(5);
    in.keyword(L"Дуга").point(25, 10);  // a quarter circle ending northwards
    in.keyword(L"Линия").keyword(L"Length").real(4).enter();
    jig.doIt();
    ASSERT_EQ(jig.points().length(), 5);
    EXPECT_TRUE(near(jig.points()[2], 15, 0));
    EXPECT_NEAR(jig.bulges()[2], kQuarter, 1e-9);
    EXPECT_TRUE(near(jig.points()[4], 25, 14));
    EXPECT_EQ(jig.bulges()[3], 0.0);
    tqheadless::expectInputUsedUp(in);
}

// The chord from (10,0) to (22,0) is 12 long, but a circle of radius 5 spans at most 10. The jig
// reports the input as invalid, adds no vertex and returns to arc mode, where Enter ends it
// normally.
TEST(JigPoly, ARadiusTooShortForTheChordIsInvalid) {
    tqheadless::ScopedDocument doc;
    RecordingJig jig;
    ScriptedInput in;
    in.point(0, 0).point(10, 0).keyword(L"Дуга").keyword(L"Радиус").real(5).point(22, 0);
    in.enter();
    jig.doIt();
    EXPECT_NE(in.transcript().find(L"*Invalid*"), std::wstring::npos);
    EXPECT_EQ(jig.points().length(), 2);
    EXPECT_EQ(jig.state(), 4);
    tqheadless::expectInputUsedUp(in);
}

// This is the limiting case: the chord of 10 equals the diameter, so the arc is still possible and
// is exactly a half circle.
TEST(JigPoly, ARadiusArcReachesTheEnd) {
    tqheadless::ScopedDocument doc;
    RecordingJig jig;
    ScriptedInput in;
    in.point(0, 0).point(10, 0).keyword(L"Дуга").keyword(L"Radius").real(5).point(20, 0);
    in.enter();
    jig.doIt();
    ASSERT_EQ(jig.points().length(), 3);
    // A half circle; the side follows the chord's perpendicular.
    EXPECT_NEAR(std::fabs(jig.bulges()[1]), 1.0, 1e-9);
    EXPECT_EQ(jig.state(), 4);
}

// The first Enter accepts the direction offered in angle brackets, here 0 for east, shown with two
// decimals because of the precision set above; the second Enter ends the jig. Radius and angle fix
// the chord length as 2 * 5 * sin(45), about 7.07, so the new vertex lies near (17.07, 0).
TEST(JigPoly, EnterInTheChordDirectionStateTakesTheCurrentDirection) {
    tqheadless::ScopedDocument doc;
    doc.database()->setLuprec(2);
    RecordingJig jig;
    ScriptedInput in;
    in.point(0, 0).point(10, 0).keyword(L"Дуга").keyword(L"Радиус").real(5);
    in.keyword(L"Угол").real(90).enter().enter();
    jig.doIt();
    EXPECT_NE(in.transcript().find(L"\nУкажите направление хорды дуги <0.00>: "),
              std::wstring::npos);
    ASSERT_EQ(jig.points().length(), 3);
    EXPECT_TRUE(near(jig.points()[2], 10 + 10 * std::sin(M_PI / 4), 0));
    EXPECT_NEAR(std::fabs(jig.bulges()[1]), kQuarter, 1e-9);
    ASSERT_EQ(jig.exits.size(), 1u);
    EXPECT_EQ(jig.exits[0].status, 5000);
    tqheadless::expectInputUsedUp(in);
}

// The first arc is given by radius and end point, the second by radius, angle and chord direction.
// Both have radius 10 and a chord of 10, so both span 60 degrees. In the second, (40,0) gives only
// the direction, since radius and angle already fix the length. Only the signs are compared; which
// side the arcs bulge to is left open.
TEST(JigPoly, RadiusAndChordArcsBulgeToTheSameSide) {
    tqheadless::ScopedDocument doc;
    RecordingJig jig;
    ScriptedInput in;
    in.point(0, 0).point(10, 0).keyword(L"Дуга").keyword(L"Радиус").real(10).point(20, 0);
    in.keyword(L"Радиус").real(10).keyword(L"Угол").real(60).point(40, 0).enter();
    jig.doIt();
    ASSERT_EQ(jig.points().length(), 4);
    EXPECT_NE(jig.bulges()[1], 0.0);
    EXPECT_NE(jig.bulges()[2], 0.0);
    EXPECT_EQ(jig.bulges()[1] > 0, jig.bulges()[2] > 0);
    tqheadless::expectInputUsedUp(in);
}

// Arc mode is entered with a single vertex here. The points (0,0), (5,5) and (10,0) lie on a
// circle of radius 5 around (5,0); passing over the top is clockwise, which makes the bulge
// negative and the final direction south.
TEST(JigPoly, ASecondPointMakesAThreePointArc) {
    tqheadless::ScopedDocument doc;
    RecordingJig jig;
    ScriptedInput in;
    in.point(0, 0).keyword(L"Дуга").keyword(L"Вторая").point(5, 5).point(10, 0).enter();
    jig.doIt();
    ASSERT_EQ(jig.points().length(), 2);
    EXPECT_NEAR(jig.bulges()[0], -1.0, 1e-9);  // clockwise half circle over the top
    EXPECT_TRUE(near(jig.direction(), 0, -1));
    tqheadless::expectInputUsedUp(in);
}

TEST(JigPoly, OptionsAndTheExtraArcNamesDoNothingElse) {
    tqheadless::ScopedDocument doc;
    RecordingJig jig;
    jig.setOption(true);
    ScriptedInput in;
    // The options keyword is picked at the first point, in line mode and in arc mode, each time
    // without adding a vertex or leaving the state. State 20 is arc mode with one vertex and
    // options offered.
    in.keyword(L"оПции").point(0, 0).keyword(L"oPtions").keyword(L"Дуга").keyword(L"оПции");
    in.enter();
    jig.doIt();
    EXPECT_EQ(jig.options, 3);
    EXPECT_EQ(jig.state(), 20);
    EXPECT_NE(in.transcript().find(L"\nВведите первую точку или [оПции]: "), std::wstring::npos);
    tqheadless::expectInputUsedUp(in);

    RecordingJig plain;
    ScriptedInput again;
    // Without setOption, arc mode with one vertex is state 3. Its keyword list has a cen entry
    // with no local name, so it is typed with a leading underscore; it adds no vertex and leaves
    // the state as it was.
    again.point(0, 0).keyword(L"Дуга").keyword(L"_cen").enter();
    plain.doIt();
    EXPECT_EQ(plain.state(), 3);
    EXPECT_EQ(plain.points().length(), 1);
    tqheadless::expectInputUsedUp(again);
}

// Ends the enhanced input when Close is picked.
class ClosingJig : public RecordingJig {
public:
    int closes = 0;

protected:
    void onClose() override {
        ++closes;
        m_bFinish = 1;
    }
};

// Undo is accepted here with a single vertex, unlike in doIt, and leaves the chain empty, so the
// loop must ask for a first point again before it can go on. Ending through onClose gives status
// 5100 with closed still false.
TEST(JigPoly, TheEnhancedLoopAsksTheFirstPointAgainAfterItIsUndone) {
    tqheadless::ScopedDocument doc;
    ClosingJig jig;
    ScriptedInput in;
    in.point(0, 0).keyword(L"Откат").point(5, 5).point(15, 5).keyword(L"Замкнуть");
    jig.doItEnhanced();
    EXPECT_EQ(jig.removeCalls, 1);
    ASSERT_EQ(jig.points().length(), 2);
    EXPECT_TRUE(near(jig.points()[0], 5, 5));
    EXPECT_TRUE(near(jig.points()[1], 15, 5));
    EXPECT_EQ(jig.closes, 1);
    ASSERT_EQ(jig.exits.size(), 1u);
    EXPECT_EQ(jig.exits[0].status, 5100);
    EXPECT_FALSE(jig.exits[0].closed);
    // Close and undo are offered from the first point on.
    EXPECT_NE(in.transcript().find(L"[длИна/Дуга/Замкнуть/Откат]"), std::wstring::npos);
    tqheadless::expectInputUsedUp(in);
}

// The prompt and keyword list expected in one state.
struct StateText {
    int state;
    const wchar_t* prompt;
    const wchar_t* keywords;
};

TEST(JigPoly, PromptsAndKeywordListsOfEveryState) {
    // Each command appears as a local name followed by its English name. The global names after
    // the underscore are written twice, so that both spellings line up with the same global
    // keyword. States 6 and 8 offer no keywords. A new command must be added to both halves in the
    // same order, or the names after it shift against each other.
    const StateText table[] = {
        {1, L"\nВведите следующую точку или [длИна/Дуга]: ",
         L"Дуга Arc длИна Length _ arc arc length length"},
        {2, L"\nВведите следующую точку или [длИна/Дуга/Замкнуть/Откат]: ",
         L"Дуга Arc длИна Length Замкнуть Close Откат Undo _ arc arc length length close close "
         L"undo undo"},
        {3, L"\nУкажите конечную точку или [Вторая/Линия/Направление/Радиус]: ",
         L"Вторая Second Линия Line Радиус Radius Направление Direction _ second second line "
         L"line rad rad dir dir cen cen"},
        {4, L"\nУкажите конечную точку или [Вторая/Замкнуть/Линия/Направление/Откат/Радиус]: ",
         L"Вторая Second Линия Line Радиус Radius Направление Direction Замкнуть Close Откат "
         L"Undo _ second second line line rad rad dir dir close close undo undo cen cen"},
        {6, L"\nУкажите конечную точку дуги: ", L""},
        {8, L"\nУкажите длину сегмента линии: ", L""},
        {16, L"\nУкажите конечную точку или [Угол]: ", L"Угол Angle _ ang ang"},
        {18, L"\nВведите следующую точку или [длИна/Дуга/оПции]: ",
         L"Дуга Arc длИна Length оПции oPtions _ arc arc length length options options"},
        {19, L"\nВведите следующую точку или [длИна/Дуга/Замкнуть/оПции/Откат]: ",
         L"Дуга Arc длИна Length Замкнуть Close Откат Undo оПции oPtions _ arc arc length length "
         L"close close undo undo options options"},
        {20, L"\nУкажите конечную точку или [Вторая/Линия/Направление/оПции/Радиус]: ",
         L"Вторая Second Линия Line Радиус Radius Направление Direction оПции oPtions _ second "
         L"second line line rad rad dir dir options options"},
        {21,
         L"\nУкажите конечную точку или [Вторая/Замкнуть/Линия/Направление/оПции/Откат/Радиус]: ",
         L"Вторая Second Линия Line Радиус Radius Направление Direction Замкнуть Close Откат Undo "
         L"оПции oPtions _ second second line line rad rad dir dir close close undo undo options "
         L"options"},
    };
    tqheadless::ScopedDocument doc;
    const HINSTANCE module = tqutilities::res::moduleHandle();
    for (const StateText& row : table) {
        SCOPED_TRACE(row.state);
        CString text;
        // Prompt texts are stored by state, at 111 plus the state number: state 1 is string 112
        // and state 21 is string 132. Renumbering the states therefore means renumbering the
        // strings.
        ASSERT_TRUE(AfxLoadStringFrom(module, 111 + row.state, text));
        EXPECT_EQ(text, CString(row.prompt));
        RecordingJig jig;
        jig.setState(row.state);
        ScriptedInput in;
        // Gives sampler one event to consume; the keyword list is read only after that call.
        in.drag(1, 1);
        jig.sampler();
        EXPECT_EQ(jig.keywords(), CString(row.keywords));
    }
    // Prompts of the states not in the table above, under the same numbering. String 124 still
    // holds its %s, which is filled with the current direction before it is shown, as in the
    // <0.00> of the chord direction test.
    const std::pair<UINT, const wchar_t*> others[] = {
        {111, L"\nВведите первую точку: "},
        {116, L"\nУкажите вторую точку: "},
        {118, L"\nУкажите направление касательной дуги из начальной точки дуги: "},
        {120, L"\nЦентральный угол: "},
        {122, L"\nУкажите радиус дуги: "},
        {124, L"\nУкажите направление хорды дуги <%s>: "},
        {128, L"\nВведите первую точку или [оПции]: "},
    };
    for (const auto& [id, expected] : others) {
        CString text;
        ASSERT_TRUE(AfxLoadStringFrom(module, id, text));
        EXPECT_EQ(text, CString(expected)) << id;
    }
}

TEST(JigPoly, KeywordPairsBecomeCommandCodes) {
    tqheadless::ScopedDocument doc;
    struct Row {
        int state;
        const wchar_t* typed;
        int code;
    };
    // Local and English spellings lead to the same code: Close in state 2 and Замкнуть in state 4
    // both give 14. The code can also depend on the state, as with _cen, which gives 9 in state 3
    // and 13 in state 4.
    const Row rows[] = {{1, L"Arc", 1},       {1, L"длИна", 2},     {2, L"Close", 14},
                        {2, L"Откат", 15},    {19, L"oPtions", 16}, {3, L"Second", 13},
                        {3, L"Линия", 3},     {3, L"Radius", 11},   {3, L"Direction", 10},
                        {4, L"Замкнуть", 14}, {4, L"Undo", 15},     {21, L"оПции", 16},
                        {16, L"Angle", 12},   {3, L"_cen", 9},      {4, L"_cen", 13}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.typed, row.typed + wcslen(row.typed)));
        RecordingJig jig;
        jig.setState(row.state);
        ScriptedInput in;
        in.keyword(row.typed);
        // Command codes come back through the status type of sampler, so the result is compared as
        // a plain integer.
        EXPECT_EQ(static_cast<int>(jig.sampler()), row.code);
    }
}

// Collects the ids of the entities in model space that are not erased. Entities that can't be
// opened are skipped, and the result is empty if model space itself can't be opened.
ZcDbObjectIdArray modelSpaceEntities(ZcDbDatabase* db) {
    ZcDbObjectIdArray ids;
    ZcDbBlockTableRecord* ms = nullptr;
    if (zcdbOpenObject(ms, db->modelSpaceId(), ZcDb::kForRead) != Zcad::eOk) return ids;
    for (const ZcDbObjectId& id : ms->entityIds()) {
        ZcDbEntity* e = nullptr;
        if (zcdbOpenObject(e, id, ZcDb::kForRead) != Zcad::eOk) continue;
        // Erased entities are filtered out here, so a polyline that was created and then erased
        // does not count.
        if (!e->isErased()) ids.append(id);
        e->close();
    }
    ms->close();
    return ids;
}

TEST(Jig2dPolyline, BuildsALightweightPolylineInModelSpace) {
    tqheadless::ScopedDocument doc;
    TqUtJig2dPolyline jig;
    ScriptedInput in;
    in.point(0, 0).point(10, 0).keyword(L"Дуга").point(20, 10).keyword(L"Замкнуть");
    jig.doIt();
    EXPECT_EQ(jig.result(), 5100);
    ASSERT_FALSE(jig.polylineId().isNull());
    ZcDbPolyline* pl = nullptr;
    ASSERT_EQ(zcdbOpenObject(pl, jig.polylineId(), ZcDb::kForRead), Zcad::eOk);
    // Three vertices rather than four: Close sets the closed flag and does not repeat the starting
    // point.
    EXPECT_EQ(pl->numVerts(), 3u);
    EXPECT_TRUE(pl->isClosed());
    double b = 0;
    // Index 1 is the segment from (10,0) to (20,10), the quarter circle.
    pl->getBulgeAt(1, b);
    EXPECT_NEAR(b, kQuarter, 1e-9);
    EXPECT_STREQ(pl->layer(), L"0");
    EXPECT_EQ(wcscasecmp(pl->linetype(), L"CONTINUOUS"), 0);
    pl->close();
    // The polyline must be the only entity, so nothing drawn during the drag may stay behind.
    EXPECT_EQ(modelSpaceEntities(doc.database()).length(), 1);
    tqheadless::expectInputUsedUp(in);
}

// One point makes no segment, so after the cancel the id must be null and model space must hold no
// live entity.
TEST(Jig2dPolyline, CancelAfterOnePointLeavesNothing) {
    tqheadless::ScopedDocument doc;
    TqUtJig2dPolyline jig;
    ScriptedInput in;
    in.point(3, 4).cancel();
    jig.doIt();
    EXPECT_EQ(jig.result(), -5002);
    EXPECT_TRUE(jig.polylineId().isNull());
    EXPECT_EQ(modelSpaceEntities(doc.database()).length(), 0);
    tqheadless::expectInputUsedUp(in);
}

TEST(Jig2dPolyline, UndoRemovesTheLastVertexOfThePolyline) {
    tqheadless::ScopedDocument doc;
    TqUtJig2dPolyline jig;
    ScriptedInput in;
    in.point(0, 0).point(10, 0).point(10, 10).keyword(L"Откат").enter();
    jig.doIt();
    EXPECT_EQ(jig.result(), 5000);
    ZcDbPolyline* pl = nullptr;
    ASSERT_EQ(zcdbOpenObject(pl, jig.polylineId(), ZcDb::kForRead), Zcad::eOk);
    // Enter keeps the polyline, and the undone vertex (10,10) must be gone from the database
    // entity as well as from the jig's own array.
    EXPECT_EQ(pl->numVerts(), 2u);
    EXPECT_FALSE(pl->isClosed());
    pl->close();
}

}  // namespace
