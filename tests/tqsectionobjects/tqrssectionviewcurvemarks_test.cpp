// The mark of a section view's own alignment where the sample line crosses
// it on a curve: at the joints of the plan's elements, inside its clothoids
// and where a long line meets the alignment a second time, the mark stands
// at the line's own station with that station's design elevation.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqmtalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqrssectionviewalignment.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using Mark = TqRsSectionViewAlignment;

// A road whose plan the test builds, with its sections container and a
// design profile rising evenly by 10 m over its whole length.
struct CurvedRoad : sctest::LoadedSections {
    // The plan's elements, in order; the alignment takes them over.
    void build(const std::vector<TqRsPlanEntity*>& elements) {
        auto* axis = new TqDbAlignment();
        axis->setName(L"Дорога");
        for (TqRsPlanEntity* element : elements) ASSERT_EQ(axis->plan().append(element), 1);
        length = axis->plan().endStation() - axis->plan().startStation();
        for (int i = 0; i < axis->plan().count(); ++i)
            joints.push_back(axis->plan().at(i)->startStation());
        alignmentId = tqtest::addToModelSpace(db(), axis);
        auto* container = new TqDbSections();
        container->setAlignmentId(alignmentId);
        sectionsId = tqtest::addToModelSpace(db(), container);
        auto* profile = new TqDbProfile();
        profile->setName(L"Проект");
        profile->pviAppend(0, 100.0);
        profile->pviAppend(length, 110.0);
        ASSERT_TRUE(profile->calculate());
        profileId = tqtest::addToModelSpace(db(), profile);
    }
    // The design elevation the profile gives at the station.
    double designAt(double station) const { return 100.0 + 10.0 * station / length; }
    // A line square across the road at the station, reaching `width` to
    // either side, listed by the container and rebuilt.
    ZcDbObjectId addLine(double station, double width) {
        auto* line = new TqDbSampleLine();
        line->setSectionsId(sectionsId);
        line->setStation(station);
        line->setGeometryWidth(M_PI / 2, width, width);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), line);
        ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineAppend(id);
        ZcDbObjectPointer<TqDbSampleLine>(id, ZcDb::kForWrite)->updateLine();
        return id;
    }
    // The mark of the design profile over the line, updated; whether it was.
    bool markOver(const ZcDbObjectId& lineId, Mark& mark) {
        mark.setAlignmentEntityId(alignmentId);
        mark.setProfileEntityId(profileId);
        ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForRead);
        EXPECT_EQ(line.openStatus(), Zcad::eOk);
        EXPECT_TRUE(line->isValid());
        return mark.updateAlignment(line.object());
    }
    ZcDbObjectId alignmentId, sectionsId, profileId;
    double length = 0.0;
    std::vector<double> joints;  // the stations where the elements start
};

// A straight, a clothoid of 15 m, a curve of radius 60, a clothoid of 15 m
// and a straight, turning left by 60 degrees at (100, 0).
TEST_F(CurvedRoad, EveryLineAlongACurveMarksItsOwnStationsDesignElevation) {
    ZcGeLineSeg2d in(ZcGePoint2d(0, 0), ZcGePoint2d(100, 0));
    ZcGeLineSeg2d out(ZcGePoint2d(100, 0),
                      ZcGePoint2d(100 + 100 * std::cos(M_PI / 3), 100 * std::sin(M_PI / 3)));
    TqRsAlignmentPlan::PIInfo pi;
    pi.piPoint = ZcGePoint2d(100, 0);
    pi.radius = 60;
    pi.type = TqSt::kPISpiralCurve;
    pi.spiralInLength = 15;
    pi.spiralOutLength = 15;
    TqRsPlanEntitySpiral *spiralIn = nullptr, *spiralOut = nullptr;
    TqRsPlanEntityCurve* curve = nullptr;
    ASSERT_TRUE(TqMtAlignment::filletVertex(in, out, pi, spiralIn, curve, spiralOut));
    ASSERT_TRUE(spiralIn && curve && spiralOut);
    build({new TqRsPlanEntityTangent(ZcGePoint2d(0, 0), in.endPoint()), spiralIn, curve, spiralOut,
           new TqRsPlanEntityTangent(out.startPoint(), out.endPoint())});
    ASSERT_EQ(joints.size(), 5u);

    // Every joint of two elements, and stations inside every element.
    std::vector<double> stations(joints.begin() + 1, joints.end());
    for (std::size_t i = 0; i < joints.size(); ++i) {
        const double end = i + 1 < joints.size() ? joints[i + 1] : length;
        for (double part : {0.3, 0.7}) stations.push_back(joints[i] + (end - joints[i]) * part);
    }
    for (double station : stations) {
        Mark mark;
        ASSERT_TRUE(markOver(addLine(station, 15), mark)) << "station " << station;
        // The line crosses its alignment at its middle point, at its station.
        EXPECT_NEAR(mark.offset(), 0.0, 1e-6) << "station " << station;
        EXPECT_NEAR(mark.elevation(), designAt(station), 1e-6) << "station " << station;
        EXPECT_EQ(mark.name(), CString(L"Дорога"));
    }
}

// A hairpin: out along y = 0, a half turn of radius 20 and back along
// y = 40. A line 50 m to either side of a straight meets the other straight
// as well, 40 m away: the mark stays at the line's own station.
TEST_F(CurvedRoad, ALongLineMeetingItsAlignmentAgainMarksItsOwnStation) {
    build({new TqRsPlanEntityTangent(ZcGePoint2d(0, 0), ZcGePoint2d(100, 0)),
           new TqRsPlanEntityCurve(ZcGePoint2d(100, 0), ZcGePoint2d(100, 20), ZcGePoint2d(100, 40),
                                   0),
           new TqRsPlanEntityTangent(ZcGePoint2d(100, 40), ZcGePoint2d(0, 40))});
    ASSERT_NEAR(length, 200 + 20 * M_PI, 1e-6);
    for (double station : {50.0, length - 50.0}) {
        const ZcDbObjectId lineId = addLine(station, 50);
        {
            ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForRead);
            ZcDbObjectPointer<TqDbAlignment> axis(alignmentId, ZcDb::kForRead);
            ZcGePoint2dArray crossings;
            ASSERT_TRUE(line->getProjection(axis.object(), crossings));
            ASSERT_EQ(crossings.length(), 2) << "station " << station;
        }
        Mark mark;
        ASSERT_TRUE(markOver(lineId, mark)) << "station " << station;
        EXPECT_NEAR(mark.offset(), 0.0, 1e-6) << "station " << station;
        EXPECT_NEAR(mark.elevation(), designAt(station), 1e-6) << "station " << station;
    }
}

}  // namespace
