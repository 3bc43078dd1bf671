/*
 * Two small jigs are dragged with scripted input to check how ZcEdJig turns samples into statuses,
 * updates and pictures. LineJig stretches a line to the sampled point; ValueJig just acquires a
 * distance or an angle. During a drag the sampler reads the next input, a changed point leads to
 * an update and a picture, and an accepted point, keyword, cancel or empty answer ends the drag
 * with its status. Drags in a row take their answers from one script, so the order of the queued
 * input matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "headless/recordingworlddraw.h"
#include "headless/scriptedsession.h"
#include "zrx/db/zdbline.h"
#include "zrx/ed.h"

using tqheadless::ScriptedInput;

namespace {

// A rubber-band line from a base point, as the system's point jigs drag.
class LineJig : public ZcEdJig {
public:
    // The line starts with zero length at the base. In the keyword list the words after the
    // underscore are the global names of those before it, paired by position.
    explicit LineJig(const ZcGePoint3d& base) : m_line(base, base) {
        setDispPrompt(L"\nКонечная точка или [Дуга/Линия]: ");
        setKeywordList(L"Дуга Линия _ Arc Line");
    }
    DragStatus sampler() override {
        // Set again on each sample, so a change of m_extraControls between drags takes effect.
        setUserInputControls(UserInputControls(kAccept3dCoordinates | m_extraControls));
        ZcGePoint3d p;
        DragStatus s = acquirePoint(p, m_line.startPoint());
        if (s != kNormal) return s;
        // Reporting kNoChange keeps the update and the redraw from running for a repeated point.
        if (p.isEqualTo(m_current)) return kNoChange;
        m_current = p;
        return kNormal;
    }
    bool update() override {
        ++updates;
        m_line.setEndPoint(m_current);
        return true;
    }
    // The line is a member of the jig, so the caller must not delete what it gets.
    ZcDbEntity* entity() const override { return const_cast<ZcDbLine*>(&m_line); }
    const ZcGePoint3d& current() const { return m_current; }
    int updates = 0;
    int m_extraControls = 0;

private:
    ZcDbLine m_line;
    ZcGePoint3d m_current;
};

class ValueJig : public ZcEdJig {
public:
    bool angle = false;
    double value = -1;
    DragStatus sampler() override {
        return angle ? acquireAngle(value, ZcGePoint3d(0, 0, 0))
                     : acquireDist(value, ZcGePoint3d(1, 1, 0));
    }
};

}  // namespace

TEST(ZcEdJig, DragsThroughSamplesToTheAcceptedPoint) {
    tqheadless::ScopedDocument doc;
    ScriptedInput in;
    in.drag(1, 0).drag(1, 0).drag(2, 0).point(3, 0);
    tqheadless::RecordingWorldDraw seen;
    seen.setDragging(true);
    // The observer holds a reference to seen, so it is taken off again right after the drag.
    zcedCommandLine().setDragObserver([&](ZcDbEntity* e) { seen.drawEntity(e); });
    LineJig jig(ZcGePoint3d(0, 0, 0));
    EXPECT_EQ(jig.drag(), ZcEdJig::kNormal);
    zcedCommandLine().setDragObserver(nullptr);
    // The repeated sample changed nothing: three updates, three pictures.
    EXPECT_EQ(jig.updates, 3);
    ASSERT_EQ(seen.primitives().size(), 3u);
    EXPECT_TRUE(seen.primitives()[1].points[1].isEqualTo(ZcGePoint3d(2, 0, 0)));
    EXPECT_TRUE(seen.primitives()[2].points[1].isEqualTo(ZcGePoint3d(3, 0, 0)));
    EXPECT_TRUE(jig.current().isEqualTo(ZcGePoint3d(3, 0, 0)));
    tqheadless::expectInputUsedUp(in);
    // The dragged samples leave nothing in the transcript; the prompt stands there once, with the
    // accepted point.
    EXPECT_EQ(in.transcript(), L"\nКонечная точка или [Дуга/Линия]: 3,0,0\n");
}

TEST(ZcEdJig, EndsOnKeywordsCancelAndEmptyAnswers) {
    tqheadless::ScopedDocument doc;
    ScriptedInput in;
    in.drag(5, 5).keyword(L"Линия");
    // Matched through the global name Arc in any case, which gives the first position, kKW1.
    in.drag(1, 1).keyword(L"_arc");
    in.drag(1, 1).cancel();
    in.enter();
    in.enter();
    LineJig jig(ZcGePoint3d(0, 0, 0));
    EXPECT_EQ(jig.drag(), ZcEdJig::kKW2);
    EXPECT_EQ(jig.drag(), ZcEdJig::kKW1);
    EXPECT_EQ(jig.drag(), ZcEdJig::kCancel);
    EXPECT_TRUE(in.errors().empty());
    jig.m_extraControls = ZcEdJig::kNullResponseAccepted;
    EXPECT_EQ(jig.drag(), ZcEdJig::kNull);
    jig.m_extraControls = 0;
    // An empty answer the jig does not accept is an input error and cancels.
    EXPECT_EQ(jig.drag(), ZcEdJig::kCancel);
    ASSERT_EQ(in.errors().size(), 1u);
    EXPECT_NE(in.errors()[0].find(L"unexpected enter"), std::wstring::npos);
    // With no answers left the drag cancels too.
    EXPECT_EQ(jig.drag(), ZcEdJig::kCancel);
    EXPECT_EQ(in.errors().size(), 2u);
}

TEST(ZcEdJig, AcquiresDistancesAndAnglesFromPointsOrNumbers) {
    tqheadless::ScopedDocument doc;
    ScriptedInput in;
    in.drag(4, 5).point(1, 4);  // distance from (1, 1)
    in.real(30);                // an angle typed in degrees
    in.point(0, -2);            // an angle from the origin
    ValueJig jig;
    EXPECT_EQ(jig.drag(), ZcEdJig::kNormal);
    EXPECT_DOUBLE_EQ(jig.value, 3.0);
    jig.angle = true;
    EXPECT_EQ(jig.drag(), ZcEdJig::kNormal);
    EXPECT_DOUBLE_EQ(jig.value, std::numbers::pi / 6);
    EXPECT_EQ(jig.drag(), ZcEdJig::kNormal);
    // (0, -2) lies straight down from the origin: the angle comes out as 270 degrees, not as -90.
    EXPECT_DOUBLE_EQ(jig.value, 1.5 * std::numbers::pi);
    tqheadless::expectInputUsedUp(in);
}
