// The network label: kinds and texts, the values and anchor points of the
// five kinds, the clearance check at a crossing with its verdicts, the
// crossing followed or lost, erasing and filing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "com/colevariant.h"
#include "support/drawingtesting.h"
#include "tqnetworkobjects/tqdbcase.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbnetworklabel.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqnttexts.h"
#include "tqnttesting.h"
#include "tqstyles/tqstfeaturedata.h"
#include "wincore/codepage.h"
#include "zrx/db.h"

namespace {

using NetworkLabelTest = nttest::NetworkDrawing;
using Label = TqDbNetworkLabel;
// Stands for "no value" throughout these tests: it is what a lost crossing's parameter and
// clearance are compared with, what is written into elevations to unset them, and what points are
// filled with beforehand, so that a call that leaves its output alone can be told from one that
// writes zeros.
constexpr double kUnset = -1e20;

// Evaluates with the label and network as a drawing would, then clears.
struct Evaluation {
    // layout_data is static and shared by all labels, so one evaluation is in force at a time. It
    // is reset before the label and network go in, so nothing of an earlier drawing remains. A
    // second Evaluation made while the first still lives takes its place, and whichever is
    // destroyed first clears the data for both.
    Evaluation(Label* label, TqDbNet* net) {
        Label::layout_data = Label::LayoutData();
        Label::layout_data.label = label;
        Label::layout_data.net = net;
    }
    ~Evaluation() { Label::layout_data = Label::LayoutData(); }
    // The value, or nullopt-like: returns whether one was given.
    static bool value(const wchar_t* caption, COleVariant& v) {
        // The readers are static and go by whatever layout_data holds at the moment, so they work
        // as well between initLabelDraw and endLabelDraw, with no Evaluation object at all.
        return Label::layout_FeatureGetValue(caption, v, nullptr) != 0;
    }
    static double number(const wchar_t* caption) {
        COleVariant v;
        EXPECT_TRUE(value(caption, v)) << std::wstring(caption);
        // Whole numbers come as VT_I4 and are widened, so that a vertex number and a length can be
        // read alike. A value of another type gives kUnset, which then fails the caller's
        // comparison rather than passing as 0.
        return v.vt == VT_R8 ? v.dblVal : v.vt == VT_I4 ? v.lVal : kUnset;
    }
    static std::wstring text(const wchar_t* caption) {
        COleVariant v;
        if (!value(caption, v) || v.vt != VT_BSTR) return L"<none>";
        return std::wstring(v.bstrVal ? v.bstrVal : L"");
    }
    static bool has(const wchar_t* caption) {
        COleVariant v;
        return value(caption, v);
    }
};

TEST_F(NetworkLabelTest, EachKindHasItsStyleTypeAndTexts) {
    // The kinds take the style types 31 to 35 in turn, and the vertex label alone shows no
    // insertion grip.
    const struct {
        Label::LabelNetworkType kind;
        int styleType;
        const wchar_t* text;
        bool insertionGrip;
    } cases[] = {{Label::kVertex, 31, L"Подпись сети - Вершина", false},
                 {Label::kSegment, 32, L"Подпись сети - Участок", true},
                 {Label::kPointOn, 33, L"Подпись сети - Точка на сети", true},
                 {Label::kCase, 34, L"Подпись сети - Футляр", true},
                 {Label::kIntersection, 35, L"Подпись сети - Пересечка", true}};
    for (const auto& c : cases) {
        Label label(c.kind, ZcDbObjectId(), 0.5, ZcDbObjectId());
        EXPECT_EQ(static_cast<int>(label.styleType()), c.styleType);
        EXPECT_EQ(std::wstring(label.labelTypeString()), c.text);
        EXPECT_EQ(std::wstring(label.labeledObjectString()), L"Сеть");
        EXPECT_EQ(label.gripInsertionVisibility(), c.insertionGrip);
    }
    Label none;
    EXPECT_EQ(none.type(), Label::kNoType);
    EXPECT_EQ(static_cast<int>(none.styleType()), 0);
    // The constructors other than the crossing one start with a lost
    // crossing and no standard.
    EXPECT_EQ(none.otherNetParam(), kUnset);
    EXPECT_EQ(none.deltaStandard(), 0.0);
    // The overload is picked by the argument types: an int between two ids makes a vertex label,
    // an int and a double a casing label, and two ids followed by two doubles a crossing label.
    // Writing 3.0 for 3 here would no longer name a vertex index.
    Label vertex(ZcDbObjectId(), 3, ZcDbObjectId());
    EXPECT_EQ(vertex.type(), Label::kVertex);
    EXPECT_EQ(vertex.placement().vertexIndex(), 3);
    Label casing(ZcDbObjectId(), -2, 0.25, ZcDbObjectId());
    EXPECT_EQ(casing.type(), Label::kCase);
    EXPECT_EQ(casing.placement().elementIndex(), -2);
    EXPECT_EQ(casing.placement().elementParam(), 0.25);
    // The layer table's id serves merely as a non-null id that can be recognised again. The third
    // argument is the place on the labelled network and the fourth the place on the other one, as
    // the 1.5 and 0.75 read back below show.
    Label crossing(ZcDbObjectId(), db()->layerTableId(), 1.5, 0.75, ZcDbObjectId());
    EXPECT_EQ(crossing.type(), Label::kIntersection);
    EXPECT_EQ(crossing.otherNetId(), db()->layerTableId());
    EXPECT_EQ(crossing.otherNetParam(), 0.75);
    EXPECT_EQ(crossing.placement().param(), 1.5);
    // A copy keeps the kind but not the other network.
    Label copy(crossing);
    EXPECT_EQ(copy.type(), Label::kIntersection);
    EXPECT_TRUE(copy.otherNetId().isNull());
    CLSID id{};
    ASSERT_EQ(crossing.subGetClassID(&id), Zcad::eOk);
    // The first field and the last byte of the class id are compared, one from each end of the
    // structure.
    EXPECT_EQ(id.Data1, 0xDF34D905u);
    EXPECT_EQ(id.Data4[7], 0x1B);
}

TEST_F(NetworkLabelTest, AVertexLabelBeyondTheVerticesGivesNoValueAndNoPoint) {
    TqDbNet net;
    // Three vertices have the indices 0 to 2, so 1 lies inside and 3 is the first index beyond the
    // end, where a check off by one would show.
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 5}});
    net.setUniqueName(L"К1");
    Label inside(ZcDbObjectId(), 1, ZcDbObjectId());
    {
        Evaluation e(&inside, &net);
        EXPECT_EQ(Evaluation::number(TqNt::kFeatureVertexNumber), net.vertex(1)->vertexNumber());
        EXPECT_EQ(Evaluation::text(TqNt::kFeatureNetName), L"К1");
        ZcGePoint2d at(kUnset, kUnset);
        EXPECT_EQ(Label::layout_FeatureGetLocation(1, at, nullptr), 1);
        EXPECT_TRUE(at.isEqualTo(ZcGePoint2d(10, 0)));
        // The direction starts as (5, 5), so finding the X axis afterwards proves that the call
        // wrote it.
        ZcGeVector2d dir(5, 5);
        EXPECT_EQ(Label::layout_FeatureGetDirection(dir), 1);
        EXPECT_TRUE(dir.isEqualTo(ZcGeVector2d::kXAxis));
    }
    Label beyond(ZcDbObjectId(), 3, ZcDbObjectId());
    Evaluation e(&beyond, &net);
    for (const wchar_t* caption : {TqNt::kFeatureVertexNumber, TqNt::kFeatureVertexPrefix,
                                   TqNt::kFeatureVertexType, TqNt::kFeatureVertexWellBottom})
        EXPECT_FALSE(Evaluation::has(caption)) << std::wstring(caption);
    ZcGePoint2d at(kUnset, kUnset);
    EXPECT_EQ(Label::layout_FeatureGetLocation(1, at, nullptr), 0);
    // A refused location leaves the caller's point as it was; whoever calls must look at the
    // returned 0 or 1 before using the point.
    EXPECT_TRUE(at.isEqualTo(ZcGePoint2d(kUnset, kUnset)));
}

TEST_F(NetworkLabelTest, ASegmentLabelAtTheEndReportsTheLastSegmentAndTheGradeFalling) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}, {40, 0}});
    nttest::setRunElevations(net, 0, 100, 99);
    nttest::setRunElevations(net, 1, 99, 98.4);
    // The second run falls from 99 to 98.4 over 30 units, and 0.6 / 30 = 0.02. The bias is stored
    // positive for this fall, while the label reports the grade as -0.02.
    net.segmentInfo(1)->setBias(0.02);
    // The whole part of the parameter picks the segment: 1.0 and 1.5 lie in segment 1. At 2.0, the
    // end of the network, it would pick a segment 2 that does not exist, so the end has to count
    // as part of the last segment.
    for (const double param : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(param);
        Label label(Label::kSegment, ZcDbObjectId(), param, ZcDbObjectId());
        Evaluation e(&label, &net);
        EXPECT_NEAR(Evaluation::number(TqNt::kFeatureSegmentLength2d), 30, 1e-9);
        EXPECT_NEAR(Evaluation::number(TqNt::kFeatureSegmentStartElevation), 99, 1e-12);
        EXPECT_NEAR(Evaluation::number(TqNt::kFeatureSegmentEndElevation), 98.4, 1e-12);
        EXPECT_NEAR(Evaluation::number(TqNt::kFeatureSegmentGrade), -net.segmentInfo(1)->bias(),
                    1e-12);
        // The segment's own anchors: its start, middle and end.
        for (const auto& [number, x] : {std::pair{20u, 10.0}, {21u, 25.0}, {22u, 40.0}}) {
            // These anchors belong to the segment and not to the label's place on it: x is 10, 25
            // and 40 for all three parameters.
            ZcGePoint2d at(kUnset, kUnset);
            EXPECT_EQ(Label::layout_FeatureGetLocation(number, at, nullptr), 1);
            EXPECT_TRUE(at.isEqualTo(ZcGePoint2d(x, 0))) << number;
        }
    }
    // Outside the segments: nothing.
    Label outside(Label::kSegment, ZcDbObjectId(), 3.5, ZcDbObjectId());
    Evaluation e(&outside, &net);
    EXPECT_FALSE(Evaluation::has(TqNt::kFeatureSegmentLength2d));
    // Not in a channel: no channel sizes.
    Label first(Label::kSegment, ZcDbObjectId(), 0.5, ZcDbObjectId());
    // This takes over layout_data from the evaluation above, which is still in scope, so the
    // channel width is asked of the label in segment 0.
    Evaluation f(&first, &net);
    EXPECT_FALSE(Evaluation::has(TqNt::kFeatureChannelWidth));
}

TEST_F(NetworkLabelTest, APointOnLabelWithoutElevationsShowsOnlyTheGeneralValues) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    net.setUniqueName(L"В1");
    net.setTypeNet(L"Водопровод");
    // Both the pipe's elevations and the ground levels at the two vertices have to be unset, since
    // the captions checked below cover the pipe's levels as well as the black and red ones.
    net.segmentInfo(0)->setZInStartOfSegment(kUnset);
    net.segmentInfo(0)->setZInEndOfSegment(kUnset);
    for (int i = 0; i < 2; ++i) {
        net.vertex(i)->setZBlackTop(kUnset);
        net.vertex(i)->setZRedTop(kUnset);
    }
    Label label(Label::kPointOn, ZcDbObjectId(), 0.5, ZcDbObjectId());
    Evaluation e(&label, &net);
    EXPECT_EQ(Evaluation::text(TqNt::kFeatureNetType), L"Водопровод");
    EXPECT_EQ(Evaluation::text(TqNt::kFeatureNetName), L"В1");
    EXPECT_NEAR(Evaluation::number(TqNt::kFeatureNetLength2d), 10, 1e-9);
    EXPECT_NEAR(Evaluation::number(TqNt::kFeatureNetParam), 0.5, 1e-12);
    for (const wchar_t* caption :
         {TqNt::kFeaturePointElevation, TqNt::kFeaturePointTop, TqNt::kFeaturePointCrown,
          TqNt::kFeaturePointAxis, TqNt::kFeaturePointTray, TqNt::kFeaturePointBottom,
          TqNt::kFeaturePointBlack, TqNt::kFeaturePointRed})
        EXPECT_FALSE(Evaluation::has(caption)) << std::wstring(caption);
    // Through the network's tooltip the unset values stay empty.
    const CString shown = net.tooltip(L"<[Сеть.Имя]> <[Точка.Отметка лотка]>.", 0.5);
    // The text must begin with the network's name. What stands in place of the unset elevation is
    // not compared.
    EXPECT_EQ(std::wstring(shown.GetString()).find(L"В1"), 0u);
    // The tooltip uses the same layout_data and leaves it cleared, so the evaluation made before
    // it is no longer in force. This is why a new one is made before values are read again.
    EXPECT_TRUE(Label::layout_data.label == nullptr && Label::layout_data.net == nullptr);

    // With elevations the levels are the network's at the point.
    nttest::setRunElevations(net, 0, 100, 99);
    net.segmentInfo(0)->setTypePipe(L"ПЭ");
    net.segmentInfo(0)->setPipeDiam(0.2);
    Evaluation again(&label, &net);
    // Parameter 0.5 on a span 10 long is the point x = 5, so the label's levels can be compared
    // with those the network itself gives there.
    EXPECT_NEAR(Evaluation::number(TqNt::kFeaturePointBottom),
                net.elevation(ZcGePoint3d(5, 0, 0), TqNt::kElevationBottom), 1e-12);
    EXPECT_NEAR(Evaluation::number(TqNt::kFeaturePointTop),
                net.elevation(ZcGePoint3d(5, 0, 0), TqNt::kElevationTop), 1e-12);
}

TEST_F(NetworkLabelTest, ACasingLabelWithANegativeNumberReadsThatCasingBySide1) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {100, 0}});
    nttest::setRunElevations(net, 0, 100, 100);
    TqDbSegmentInfo* run = net.segmentInfo(0);
    // The casing is made for its run and then handed over by addCase; the test does not delete it.
    // It covers the run from 10 to 30, and its id, not its position in a list, is what the label's
    // number refers to.
    auto* casing = new TqDbCase(run);
    casing->setId(2);
    casing->setStartDist(10);
    casing->setEndDist(30);
    casing->setDiameterOuter(0.5);
    casing->setTypePipe(L"Сталь");
    run->addCase(casing);
    // Both -2 and 2 must find the casing with id 2: the size of the number names the casing and
    // the sign picks the side. The side shows in the direction, where a negative number goes with
    // true as the second argument of directionAtParam.
    for (const int number : {-2, 2}) {
        SCOPED_TRACE(number);
        Label label(ZcDbObjectId(), number, 0.5, ZcDbObjectId());
        Evaluation e(&label, &net);
        EXPECT_EQ(Evaluation::text(TqNt::kFeatureCasePipeType), L"Сталь");
        EXPECT_NEAR(Evaluation::number(TqNt::kFeatureCaseOuterDiameter), 0.5, 1e-12);
        EXPECT_NEAR(Evaluation::number(TqNt::kFeatureCaseLength2d), casing->length2d(), 1e-12);
        ZcGeVector2d dir;
        EXPECT_EQ(Label::layout_FeatureGetDirection(dir), 1);
        EXPECT_TRUE(dir.isEqualTo(casing->directionAtParam(0.5, number < 0)));
    }
    // No casing has the id 3, so the label gives no value, rather than falling back on the casing
    // that is there.
    Label missing(ZcDbObjectId(), -3, 0.5, ZcDbObjectId());
    Evaluation e(&missing, &net);
    EXPECT_FALSE(Evaluation::has(TqNt::kFeatureCasePipeType));
}

// A network of one straight span between the points, its pipe 0.2 across
// at the elevation throughout.
TqDbNet* crossingNet(const wchar_t* name, nttest::NetPoint a, nttest::NetPoint b,
                     double elevation) {
    // The network is returned as a bare pointer outside any drawing. The tests pass it to
    // addToModelSpace and from then on reach it by its id, opening it for reading or writing as
    // needed.
    auto* net = new TqDbNet();
    nttest::buildNet(*net, {{a.x, a.y}, {b.x, b.y}});
    net->setUniqueName(name);
    net->setTypeNet(name);
    net->segmentInfo(0)->setTypePipe(L"ПЭ");
    net->segmentInfo(0)->setPipeDiam(0.2);
    nttest::setRunElevations(*net, 0, elevation, elevation);
    return net;
}

TEST_F(NetworkLabelTest, TheClearanceIsTheUpperBottomLessTheLowerTopWithItsVerdict) {
    // The sewer runs along the x axis from 0 to 100 and the water pipe crosses it at x = 50, half
    // way along its own length. The crossing is therefore at parameter 0.5 on both, the two values
    // given to the label.
    const ZcDbObjectId sewer =
        tqtest::addToModelSpace(db(), crossingNet(L"К1", {0, 0}, {100, 0}, 98.0));
    const ZcDbObjectId water =
        tqtest::addToModelSpace(db(), crossingNet(L"В1", {50, -50}, {50, 50}, 99.5));
    double expected = 0;
    {
        ZcDbObjectPointer<TqDbNet> s(sewer, ZcDb::kForRead), w(water, ZcDb::kForRead);
        ASSERT_EQ(s.openStatus(), Zcad::eOk);
        expected =
            w->elevation(0.5, TqNt::kElevationBottom) - s->elevation(0.5, TqNt::kElevationTop);
    }
    ASSERT_GT(expected, 0);
    // Labelled on the sewer (the lower) and on the water pipe (the upper):
    // the same clearance either way.
    for (const auto& [labelled, other] : {std::pair{sewer, water}, {water, sewer}}) {
        Label label(ZcDbObjectId(), other, 0.5, 0.5, labelled);
        // The standard met exactly: the clearance as the label measures it.
        const double exact = label.deltaCurrent();
        ASSERT_NEAR(exact, expected, 1e-9);
        // A clearance above the standard is OK, one below it a violation, and one equal to it gets
        // neither message, though isDeltaError calls it no error. The two messages are thus not
        // opposites: both may be absent, and code reading them must allow for that.
        const struct {
            double standard;
            bool error;
            const wchar_t* ok;
            const wchar_t* violation;
        } cases[] = {{expected - 0.5, false, L"ОК", L"<none>"},
                     {exact, false, L"<none>", L"<none>"},
                     {expected + 0.1, true, L"<none>", L"НАРУШЕНИЕ!"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.standard);
            label.setDeltaStandard(c.standard);
            EXPECT_NEAR(label.deltaCurrent(), expected, 1e-9);
            EXPECT_EQ(label.isDeltaError(), c.error);
            ZcDbObjectPointer<TqDbNet> net(labelled, ZcDb::kForRead);
            // Fills layout_data with the label's two networks, sorted into upper and lower, for
            // the readers below. endLabelDraw is its counterpart and lets go of the other network,
            // so the two calls go in pairs, here both while the labelled network is still open.
            label.initLabelDraw(nullptr, net.object());
            // Which pipe is upper is decided by the elevations, so the water pipe is the upper one
            // even when it is the labelled network.
            EXPECT_EQ(Label::layout_data.upperNet->objectId(), water);
            EXPECT_EQ(Label::layout_data.lowerNet->objectId(), sewer);
            EXPECT_NEAR(Evaluation::number(TqNt::kFeatureCrossingDifference), expected, 1e-9);
            EXPECT_EQ(Evaluation::text(TqNt::kFeatureCrossingMessageOk), c.ok);
            EXPECT_EQ(Evaluation::text(TqNt::kFeatureCrossingMessageViolation), c.violation);
            EXPECT_EQ(Evaluation::text(TqNt::kFeatureUpperName), L"В1");
            EXPECT_EQ(Evaluation::text(TqNt::kFeatureLowerName), L"К1");
            label.endLabelDraw(nullptr, net.object());
            EXPECT_EQ(Label::layout_data.otherNetObject, nullptr);
        }
    }
}

TEST_F(NetworkLabelTest, ANegativeClearanceViolatesEvenANegativeStandard) {
    // The water pipe lies below the sewer's top: the pipes overlap.
    const ZcDbObjectId sewer =
        tqtest::addToModelSpace(db(), crossingNet(L"К1", {0, 0}, {100, 0}, 98.0));
    const ZcDbObjectId water =
        tqtest::addToModelSpace(db(), crossingNet(L"В1", {50, -50}, {50, 50}, 98.1));
    Label label(ZcDbObjectId(), water, 0.5, 0.5, sewer);
    // With a standard of -5, comparing the clearance with the standard alone would find no fault.
    // The two checks that follow make sure the clearance does lie between -5 and 0, so that the
    // violation can come from nothing but its being negative.
    label.setDeltaStandard(-5);
    EXPECT_LT(label.deltaCurrent(), 0);
    EXPECT_GT(label.deltaCurrent(), -5);
    EXPECT_TRUE(label.isDeltaError());
    ZcDbObjectPointer<TqDbNet> net(sewer, ZcDb::kForRead);
    label.initLabelDraw(nullptr, net.object());
    EXPECT_EQ(Evaluation::text(TqNt::kFeatureCrossingMessageOk), L"<none>");
    EXPECT_EQ(Evaluation::text(TqNt::kFeatureCrossingMessageViolation), L"НАРУШЕНИЕ!");
    label.endLabelDraw(nullptr, net.object());
}

TEST_F(NetworkLabelTest, PipesThatJustTouchShowNoVerdictAgainstANegativeStandard) {
    // The water pipe's bottom lies on the sewer's top: a clearance of 0,
    // no violation of a standard of 0 or below, and no room to spare either.
    const ZcDbObjectId sewer =
        tqtest::addToModelSpace(db(), crossingNet(L"К1", {0, 0}, {100, 0}, 98.0));
    const ZcDbObjectId water =
        tqtest::addToModelSpace(db(), crossingNet(L"В1", {50, -50}, {50, 50}, 99.0));
    Label label(ZcDbObjectId(), water, 0.5, 0.5, sewer);
    double elevation = 99.0;
    // Each pass lowers the water pipe by the clearance still measured: if 0.3 were left, 99.0
    // would become 98.7. Rounding can leave a tiny remainder, so up to four passes are allowed.
    // The network opened for writing is closed at the end of a pass, before the condition measures
    // again.
    for (int step = 0; step < 4 && label.deltaCurrent() != 0.0; ++step) {
        elevation -= label.deltaCurrent();
        ZcDbObjectPointer<TqDbNet> w(water, ZcDb::kForWrite);
        ASSERT_EQ(w.openStatus(), Zcad::eOk);
        nttest::setRunElevations(*w, 0, elevation, elevation);
    }
    // The clearance must be exactly 0 here, not nearly so: a remainder of either sign, however
    // small, could change the verdicts tested below.
    ASSERT_EQ(label.deltaCurrent(), 0.0);
    // Against -0.5 a clearance of 0 is above the standard and would be OK by that comparison
    // alone. That the message stays away shows that it also needs a clearance greater than 0.
    for (double standard : {-0.5, 0.0}) {
        SCOPED_TRACE(standard);
        label.setDeltaStandard(standard);
        EXPECT_FALSE(label.isDeltaError());
        ZcDbObjectPointer<TqDbNet> net(sewer, ZcDb::kForRead);
        label.initLabelDraw(nullptr, net.object());
        EXPECT_EQ(Evaluation::text(TqNt::kFeatureCrossingMessageOk), L"<none>");
        EXPECT_EQ(Evaluation::text(TqNt::kFeatureCrossingMessageViolation), L"<none>");
        label.endLabelDraw(nullptr, net.object());
    }
}

TEST_F(NetworkLabelTest, EqualBottomsMakeTheLabelledNetworkTheUpperOne) {
    const ZcDbObjectId sewer =
        tqtest::addToModelSpace(db(), crossingNet(L"К1", {0, 0}, {100, 0}, 98.0));
    const ZcDbObjectId water =
        tqtest::addToModelSpace(db(), crossingNet(L"В1", {50, -50}, {50, 50}, 98.0));
    // Both pipes have the same diameter, type and elevation, so the heights cannot decide.
    // Swapping the labelled and the other network must then swap upper and lower too.
    for (const auto& [labelled, other] : {std::pair{sewer, water}, {water, sewer}}) {
        Label label(ZcDbObjectId(), other, 0.5, 0.5, labelled);
        ZcDbObjectPointer<TqDbNet> net(labelled, ZcDb::kForRead);
        label.initLabelDraw(nullptr, net.object());
        EXPECT_EQ(Label::layout_data.upperNet->objectId(), labelled);
        EXPECT_EQ(Label::layout_data.lowerNet->objectId(), other);
        label.endLabelDraw(nullptr, net.object());
    }
}

TEST_F(NetworkLabelTest, ALostCrossingIsUnsetAndAnError) {
    const ZcDbObjectId sewer =
        tqtest::addToModelSpace(db(), crossingNet(L"К1", {0, 0}, {100, 0}, 98.0));
    // Parallel to the sewer: no crossing.
    const ZcDbObjectId water =
        tqtest::addToModelSpace(db(), crossingNet(L"В1", {0, 10}, {100, 10}, 99.5));
    // The label is made claiming a crossing at 0.5 on both networks, which the parallel pipes do
    // not have; the update has to find that out.
    Label label(ZcDbObjectId(), water, 0.5, 0.5, sewer);
    {
        ZcDbObjectPointer<TqDbNet> net(sewer, ZcDb::kForRead);
        label.updateLabelByObject(net.object());
    }
    // Losing the crossing unsets the parameter on the other network, while the label keeps its own
    // place at 0.5. An unset parameter is therefore the sign of a lost crossing, and the clearance
    // follows it to kUnset.
    EXPECT_EQ(label.otherNetParam(), kUnset);
    EXPECT_EQ(label.placement().param(), 0.5);
    EXPECT_EQ(label.deltaCurrent(), kUnset);
    EXPECT_TRUE(label.isDeltaError());
    ZcDbObjectPointer<TqDbNet> net(sewer, ZcDb::kForRead);
    label.initLabelDraw(nullptr, net.object());
    // The violation is still announced although there is no clearance to show: the difference and
    // the lower pipe's top give no value at all, rather than the unset number.
    EXPECT_EQ(Evaluation::text(TqNt::kFeatureCrossingMessageViolation), L"НАРУШЕНИЕ!");
    EXPECT_FALSE(Evaluation::has(TqNt::kFeatureCrossingDifference));
    EXPECT_FALSE(Evaluation::has(TqNt::kFeatureLowerTop));
    label.endLabelDraw(nullptr, net.object());
    // A label whose network is gone has no clearance, and the host goes on.
    Label orphan(ZcDbObjectId(), water, 0.5, 0.5, ZcDbObjectId());
    EXPECT_EQ(orphan.deltaCurrent(), kUnset);
}

// A label whose network the drawing holds as another class (kept as a proxy
// after a damaged record, or of another class) has no clearance, and that
// is no fault.
TEST_F(NetworkLabelTest, ALabelWhoseNetworkIsOfAnotherClassHasNoClearanceAndNoFault) {
    const ZcDbObjectId water =
        tqtest::addToModelSpace(db(), crossingNet(L"В1", {0, 10}, {100, 10}, 99.5));
    for (const tqtest::ForeignLink& link : tqtest::foreignLinks(db())) {
        SCOPED_TRACE(link.what);
        // The log is emptied for each link, so that a message found below belongs to the link
        // named in the trace.
        zrx::clearAbortLog();
        Label label(ZcDbObjectId(), water, 0.5, 0.5, link.id);
        EXPECT_EQ(label.deltaCurrent(), kUnset);
        // Returning the unset clearance is not enough: one message in the abort log also fails the
        // test.
        for (const std::wstring& message : zrx::abortLog()) ADD_FAILURE() << wc::toUtf8(message);
    }
}

TEST_F(NetworkLabelTest, ACrossingLabelFollowsTheCrossingOfEitherNetwork) {
    const ZcDbObjectId sewer =
        tqtest::addToModelSpace(db(), crossingNet(L"К1", {0, 0}, {100, 0}, 98.0));
    const ZcDbObjectId water =
        tqtest::addToModelSpace(db(), crossingNet(L"В1", {70, -50}, {70, 50}, 99.5));
    Label label(ZcDbObjectId(), water, 0.5, 0.5, sewer);
    {
        ZcDbObjectPointer<TqDbNet> net(sewer, ZcDb::kForRead);
        label.updateLabelByObject(net.object());
    }
    // The water pipe crosses at x = 70 of the sewer's 100, hence 0.7, and at the middle of its own
    // length, hence 0.5.
    EXPECT_NEAR(label.placement().param(), 0.7, 1e-9);
    EXPECT_NEAR(label.otherNetParam(), 0.5, 1e-9);
    // The water pipe moved along its course: the label follows from its side.
    {
        ZcDbObjectPointer<TqDbNet> net(water, ZcDb::kForWrite);
        // The move takes the water pipe to x = 30, running from y = -25 to 75. It now meets the
        // sewer at 0.3 of the sewer's length and, 25 from its start out of 100, at 0.25 of its
        // own.
        ASSERT_EQ(net->transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(-40, 25, 0))), Zcad::eOk);
    }
    ZcDbObjectPointer<TqDbNet> net(water, ZcDb::kForRead);
    // The network passed in is now the other one, not the labelled one as in updateLabelByObject.
    // Both ways must set the two parameters the right way round, with the label's own place on the
    // sewer.
    label.updateLabelByReference(net.object());
    EXPECT_NEAR(label.placement().param(), 0.3, 1e-9);
    EXPECT_NEAR(label.otherNetParam(), 0.25, 1e-9);
    // Other kinds follow nothing.
    Label point(Label::kPointOn, ZcDbObjectId(), 0.1, sewer);
    point.updateLabelByReference(net.object());
    EXPECT_EQ(point.placement().param(), 0.1);
}

TEST_F(NetworkLabelTest, TheCrossingNearestTheLabelIsFollowedTheFirstOnATie) {
    TqDbNet sewer;
    nttest::buildNet(sewer, {{0, 0}, {100, 0}});
    // A water pipe crossing twice, at x 40 and 60.
    TqDbNet water;
    nttest::buildNet(water, {{40, -10}, {40, 10}, {60, 10}, {60, -10}});
    ZcGePoint2d at;
    double mine = 0, theirs = 0;
    // Parameter 0.58 is x = 58 on the sewer, 2 from the crossing at 60 and 18 from the one at 40.
    ASSERT_TRUE(Label::findIntesectionPoint(&sewer, &water, 0.58, 0, at, mine, theirs));
    EXPECT_TRUE(at.isEqualTo(ZcGePoint2d(60, 0)));
    EXPECT_NEAR(mine, 0.6, 1e-9);
    // The crossing at x = 60 lies on the water pipe's third span, number 2, half way from y = 10
    // down to -10, hence 2.5.
    EXPECT_NEAR(theirs, 2.5, 1e-9);
    // Halfway between: the first the host gives.
    ZcGePoint3dArray points;
    // The order in which the host lists the crossings is not assumed; it is asked for here, and
    // the tie is expected to go to the first point of that list. Parameter 0.5 is x = 50, 10 away
    // from either crossing.
    sewer.intersectWith(&water, ZcDb::kOnBothOperands, points);
    ASSERT_EQ(points.length(), 2);
    ASSERT_TRUE(Label::findIntesectionPoint(&sewer, &water, 0.5, 0, at, mine, theirs));
    EXPECT_TRUE(at.isEqualTo(ZcGePoint2d(points[0].x, points[0].y)));
    EXPECT_FALSE(Label::findIntesectionPoint(&sewer, nullptr, 0.5, 0, at, mine, theirs));
}

TEST_F(NetworkLabelTest, ErasingLeavesTheListsOrIsRefusedOnALockedLayer) {
    TqDbNet* sewerNet = crossingNet(L"К1", {0, 0}, {100, 0}, 98.0);
    const ZcDbObjectId layer = tqtest::addLayer(db(), L"СЕТИ");
    sewerNet->setLayer(L"СЕТИ");
    const ZcDbObjectId sewer = tqtest::addToModelSpace(db(), sewerNet);
    const ZcDbObjectId water =
        tqtest::addToModelSpace(db(), crossingNet(L"В1", {50, -50}, {50, 50}, 99.5));
    const ZcDbObjectId labelId =
        tqtest::addToModelSpace(db(), new Label(ZcDbObjectId(), water, 0.5, 0.5, sewer));
    {
        // The label has to be filed by hand on both sides, as a label of the network it stands on
        // and as a reference of the one it crosses. Without this the lists would be empty from the
        // start and the counts at the end would prove nothing.
        ZcDbObjectPointer<TqDbNet> s(sewer, ZcDb::kForWrite), w(water, ZcDb::kForWrite);
        s->labelSet().labelAppend(labelId);
        w->labelSet().referenceAppend(labelId);
    }
    {
        ZcDbObjectPointer<ZcDbLayerTableRecord> record(layer, ZcDb::kForWrite);
        record->setIsLocked(true);
    }
    {
        ZcDbObjectPointer<Label> label(labelId, ZcDb::kForWrite);
        // The layer locked is the one the sewer was put on; the test does not put the label itself
        // there. The refusal comes back as a status, and the label must remain unerased, so that
        // it can be erased once the layer is unlocked.
        EXPECT_EQ(static_cast<int>(label->erase(true)), 87);
        EXPECT_FALSE(label->isErased());
    }
    {
        ZcDbObjectPointer<ZcDbLayerTableRecord> record(layer, ZcDb::kForWrite);
        record->setIsLocked(false);
    }
    {
        ZcDbObjectPointer<Label> label(labelId, ZcDb::kForWrite);
        EXPECT_EQ(label->erase(true), Zcad::eOk);
    }
    // The networks are opened after the label is erased and closed again, so the counts show what
    // the erasing itself did to both lists.
    ZcDbObjectPointer<TqDbNet> s(sewer, ZcDb::kForRead), w(water, ZcDb::kForRead);
    EXPECT_EQ(s->labelSet().labelCount(), 0);
    EXPECT_EQ(w->labelSet().referenceCount(), 0);
}

TEST_F(NetworkLabelTest, ARoundTripKeepsTheFourFieldsAndANewerVersionIsRefused) {
    // The ids of two different tables are used so that a mix-up of the labelled and the other
    // network would show, and the numbers 1.25, 0.75 and 0.4 differ for the same reason.
    Label out(ZcDbObjectId(), db()->layerTableId(), 1.25, 0.75, db()->blockTableId());
    out.setDeltaStandard(0.4);
    ZcDbDwgFiler filer;
    ASSERT_EQ(out.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    Label in;
    ASSERT_EQ(in.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(in.type(), Label::kIntersection);
    EXPECT_EQ(in.otherNetId(), db()->layerTableId());
    EXPECT_EQ(in.otherNetParam(), 0.75);
    EXPECT_EQ(in.deltaStandard(), 0.4);
    EXPECT_EQ(in.placement().param(), 1.25);

    // The version follows the base label's fields: find it by writing the
    // base alone.
    ZcDbDwgFiler base;
    // The qualified name calls the base's function itself. A plain call through the reference
    // would go to the label's own version, if it is virtual, and write all the fields, which would
    // put the offset below in the wrong place.
    ASSERT_EQ(static_cast<const TqDbLabel&>(out).TqDbLabel::dwgOutFields(&base), Zcad::eOk);
    std::vector<std::uint8_t> bytes = filer.bytes();
    // The version stands one byte past the end of the base's fields. A change to what either class
    // writes before the version moves this offset, and the test would then overwrite something
    // else.
    const std::size_t versionAt = base.bytes().size() + 1;
    const std::uint32_t two = 2;
    std::memcpy(bytes.data() + versionAt, &two, sizeof two);
    ZcDbDwgFiler newer;
    newer.setBytes(bytes);
    Label refused;
    EXPECT_EQ(static_cast<int>(refused.dwgInFields(&newer)), 301);
    // After a refusal the label must still have no kind: it is not left as a half-read crossing
    // label.
    EXPECT_EQ(refused.type(), Label::kNoType);
}

}  // namespace
