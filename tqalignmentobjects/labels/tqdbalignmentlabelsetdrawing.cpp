// How an alignment's label set draws: the generators' labels, and single
// label records of the seven kinds with the set's feature callbacks.
#include <cmath>
#include <initializer_list>

#include "../internal/tqaglabelfeatures.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmentlabelset.h"
#include "tqalignmentobjects/tqrsalignmentlabel.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqstyles/tqstfeaturedata.h"
#include "zrx/db.h"

namespace {

// Connects a style's feature data to the set's callbacks and the kind's table.
void labelSetConnect(TqDbLabelStyle* style, TqAg::StyleType kind) {
    // Connecting replaces the style's table and callbacks and also records the kind in the shared
    // record. Since layout_FeatureGetDirection branches on that kind, a connect for a second style
    // changes the answers for the first one too. A null style leaves both untouched.
    if (!style) return;
    TqStFeatureData& data = style->layout().featureData();
    // Emptied first, so that connecting the same style again does not pile a second table on top
    // of the first.
    data.removeAll();
    data.setFeatureGetLocationFunc(&TqDbAlignmentLabelSet::layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&TqDbAlignmentLabelSet::layout_FeatureGetValue);
    data.setFeatureGetDirectionFunc(&TqDbAlignmentLabelSet::layout_FeatureGetDirection);
    tqag::appendLabelFeatures(data, kind, true, false);
    TqDbAlignmentLabelSet::layout_data.kind = kind;
}

// The profile of a record opened for read as a styled entity, or null.
TqDbStyleEntity* labelSetOpenProfile(const ZcDbObjectId& id) {
    TqDbStyleEntity* profile = nullptr;
    // The typed open also fails when the id names an object of another class, so a non-null result
    // is a styled entity that the caller has to close.
    if (id.isNull() || zcdbOpenObject(profile, id, ZcDb::kForRead) != Zcad::eOk) return nullptr;
    return profile;
}

// Closes whichever profiles are open and nulls both pointers, so calling it again, or with only
// one profile open, does no harm.
void labelSetCloseProfiles(tqag::LabelDrawContext& c) {
    for (TqDbStyleEntity** profile : {&c.profile1, &c.profile2}) {
        if (*profile) (*profile)->close();
        *profile = nullptr;
    }
}

}  // namespace

// One record shared by all label sets: the callbacks are static and get no context argument, so
// this is how they learn which label is being drawn. Only one label can be drawn at a time, and
// the record must be filled before drawLabel runs.
TqDbAlignmentLabelSet::LayoutData TqDbAlignmentLabelSet::layout_data;

// The value -1e20 marks a measure as having no value. The element pointers are only dropped,
// nothing is closed or deleted through them.
void TqDbAlignmentLabelSet::LayoutData::clearPIMeasures() {
    for (double* measure : {&piRadius, &piLength, &piCurvature, &piTangent, &piTangentIn,
                            &piTangentOut, &piChord, &piDomer, &piBisector, &piShift})
        *measure = -1e20;
    piSpiral1 = nullptr;
    piCurve = nullptr;
    piSpiral2 = nullptr;
    // Sets the count to zero but keeps the allocated buffer for the next label.
    piRadii.setLogicalLength(0);
}

void TqDbAlignmentLabelSet::LayoutData::clearValues() {
    station = offset = -1e20;
    point.set(-1e20, -1e20);
    otherStation = otherOffset = -1e20;
    otherPoint.set(-1e20, -1e20);
    piNumber = 0;
    // The point goes back to the origin, as in its initialiser, not to the -1e20 marker; the same
    // holds for the zero PI number and turn flag.
    piPoint.set(0.0, 0.0);
    piStation = piAzimuthIn = piAzimuthOut = piTurnAngle = -1e20;
    piTurnsLeft = 0;
    piAlignment = nullptr;
    piDescription.Empty();
    clearPIMeasures();
}

// Only forgets the pointers. Anything opened for a label must be closed before this runs, or the
// handle is lost.
void TqDbAlignmentLabelSet::LayoutData::reset() {
    alignment = nullptr;
    label = nullptr;
    otherAlignment = nullptr;
    profile1 = profile2 = nullptr;
    element = nullptr;
    kind = TqAg::kStyleUnknown;
    labelName.Empty();
    labelDescription.Empty();
    elementParam = 0.0;
    labelRotation = 0.0;
    closeOtherAlignment = 1;
    clearValues();
    piRadii.setGrowLength(8);
}

double piInfoTurnAngle(const TqRsAlignmentPlan::PIInfo& info) {
    // Example: start (0,0), PI (10,0), end (10,10) gives the vectors (10,0) and (0,10) and so an
    // angle of pi/2; three points on one straight line in order give 0.
    return (info.piPoint - info.startPoint).angleTo(info.endPoint - info.piPoint);
}

double piInfoAzimuthIn(const TqRsAlignmentPlan::PIInfo& info) {
    // A temporary tangent is built so that the azimuth follows the same convention as the plan's
    // own tangent elements. The order of the points matters: swapping them would reverse the
    // direction.
    return TqRsPlanEntityTangent(info.startPoint, info.piPoint).azimuth();
}

double piInfoAzimuthOut(const TqRsAlignmentPlan::PIInfo& info) {
    return TqRsPlanEntityTangent(info.piPoint, info.endPoint).azimuth();
}

void TqDbAlignmentLabelSet::drawAll(ZcGiWorldDraw* draw, TqDbAlignment* alignment) const {
    assertReadEnabled();
    for (int i = 0; i < m_generators.length(); ++i)
        m_generators[i]->generateLabels(draw, alignment);
}

void TqDbAlignmentLabelSet::generateLabels(ZcGiWorldDraw*, TqDbAlignment* alignment,
                                           const ZcArray<int>&) const {
    assertReadEnabled();
    tqag::LabelDrawContext& c = TqDbAlignmentLabelSet::layout_data;
    c.alignment = alignment;
    // Element pointers left by an earlier label may belong to another alignment's plan, so they
    // are dropped when the alignment changes.
    c.piSpiral1 = nullptr;
    c.piCurve = nullptr;
    c.piSpiral2 = nullptr;
}

void TqDbAlignmentLabelSet::generateLabel(TqRsAlignmentLabel* label, ZcGiWorldDraw* draw,
                                          TqDbAlignment* alignment) const {
    assertReadEnabled();
    if (!label || !alignment || !label->visibility()) return;
    // A record whose style no longer opens is left out: aborting here would
    // stop every regeneration of the drawing.
    TqDbLabelStyle* style = nullptr;
    if (zcdbOpenObject(style, label->styleId(), ZcDb::kForRead) != Zcad::eOk || !style) return;
    if (!style->visibility().value()) {
        // The finish lambda does not exist yet at this point, so this early exit closes the style
        // itself.
        style->close();
        return;
    }
    // A reference to the shared record, not a copy: what is written through it is what the feature
    // callbacks read during drawLabel.
    tqag::LabelDrawContext& c = TqDbAlignmentLabelSet::layout_data;
    c.alignment = alignment;
    c.label = label;
    c.otherAlignment = nullptr;
    c.profile1 = c.profile2 = nullptr;
    c.element = nullptr;
    // Has to come before the cases below, which fill in only the values of their own kind; the
    // rest must read as having no value and not as those of the previous label.
    c.clearValues();
    c.labelName = label->name();
    c.labelDescription = label->description();
    c.labelRotation = label->rotation();
    c.elementParam = label->entityParam();
    // Tells an alignment opened here from the one passed in. In the PI case otherAlignment may be
    // the caller's own alignment, which must stay open.
    bool otherOpened = false;
    // Every exit from here on must go through this, or the style and the opened objects stay open
    // for read.
    auto finish = [&]() {
        if (otherOpened && c.otherAlignment) c.otherAlignment->close();
        c.otherAlignment = nullptr;
        labelSetCloseProfiles(c);
        style->close();
    };
    const TqRsAlignmentPlan& plan = alignment->plan();
    const TqAg::StyleType kind = label->type();
    switch (kind) {
        case TqAg::kStyleLabelPI: {
            // The label's own alignment is the default and stays in place when the record's id is
            // null or does not open.
            c.otherAlignment = alignment;
            const ZcDbObjectId other = label->alignment();
            if (other != alignment->objectId()) {
                TqDbAlignment* opened = nullptr;
                if (!other.isNull() && zcdbOpenObject(opened, other, ZcDb::kForRead) == Zcad::eOk &&
                    opened) {
                    c.otherAlignment = opened;
                    otherOpened = true;
                }
            }
            ZcArray<TqRsAlignmentPlan::PIInfo> records;
            c.otherAlignment->plan().getTangentIntersectionPoints(records, 1, 0, 0);
            const int index = label->indexPI();
            // With three PIs the valid indexes are 0 to 2; an index of 3, left behind when the
            // alignment lost a PI, ends here without drawing.
            if (index < 0 || index >= records.length()) {
                finish();
                return;
            }
            c.point = records[index].piPoint;
            // Station and offset are measured on the alignment being drawn, while the PI and its
            // data come from the other alignment when one was opened.
            alignment->stationOffset(c.point, c.station, c.offset);
            tqag::computePIData(c, c.otherAlignment, records, index, false);
            connectToLabelStylePI(style);
            break;
        }
        case TqAg::kStyleLabelSO:
        case TqAg::kStyleLabelPointOn: {
            c.profile1 = labelSetOpenProfile(label->profile1());
            c.profile2 = labelSetOpenProfile(label->profile2());
            if (kind == TqAg::kStyleLabelSO) {
                // A fixed label keeps its drawing point and has station and offset derived from
                // it. Otherwise the position holds station and offset: (120, 5) means station 120,
                // offset 5, and the point is computed, so the label moves with the alignment.
                if (label->isFixedXY()) {
                    c.point = label->position();
                    plan.stationOffset(c.point, c.station, c.offset);
                } else {
                    c.station = label->position().x;
                    c.offset = label->position().y;
                    c.point = plan.pointLocation(c.station, c.offset);
                }
                connectToLabelStyleSO(style);
                break;
            }
            TqDbAlignment* other = nullptr;
            const ZcDbObjectId otherId = label->alignment();
            // Unlike the PI case there is no fallback: without another alignment the pointer stays
            // null and the other station, offset and point keep -1e20.
            if (!otherId.isNull() && zcdbOpenObject(other, otherId, ZcDb::kForRead) == Zcad::eOk &&
                other) {
                c.otherAlignment = other;
                otherOpened = true;
            }
            c.station = label->station();
            c.offset = 0.0;
            c.point = alignment->pointLocation(c.station, 0.0);
            if (c.otherAlignment) {
                // The label's point is projected onto the other alignment, and the resulting
                // station gives the matching point there, at offset 0.
                c.otherStation = tqag::isNoLabelPoint(c.point)
                                     ? -1e20
                                     : c.otherAlignment->plan().stationOffset(c.point).x;
                c.otherOffset = 0.0;
                c.otherPoint = c.otherAlignment->pointLocation(c.otherStation, 0.0);
            }
            connectToLabelStylePointOn(style);
            break;
        }
        case TqAg::kStyleLabelTangent:
        case TqAg::kStyleLabelCurve:
        case TqAg::kStyleLabelSpiral:
        case TqAg::kStyleLabelBreak: {
            // The element belongs to the plan and is only borrowed, so finish does not close it.
            c.element = plan.atNumber(label->entityNumber());
            if (!c.element) {
                finish();
                return;
            }
            if (kind == TqAg::kStyleLabelTangent) connectToLabelStyleTangent(style);
            if (kind == TqAg::kStyleLabelSpiral) connectToLabelStyleSpiral(style);
            if (kind == TqAg::kStyleLabelBreak) connectToLabelStyleBreak(style);
            if (kind == TqAg::kStyleLabelCurve) {
                // Curve labels also show PI measures; these are computed from the element set
                // above, so it must be known first.
                tqag::computeCurveLabelPIData(c);
                connectToLabelStyleCurve(style);
            }
            break;
        }
        default:
            // A kind without a table draws nothing.
            finish();
            return;
    }
    label->drawLabel(draw, style, alignment);
    // The callbacks are detached while the style is still open, after drawLabel has used them and
    // before finish closes it.
    style->disconnectFeatureData();
    finish();
}

void TqDbAlignmentLabelSet::connectToLabelStylePI(TqDbLabelStyle* style) {
    labelSetConnect(style, TqAg::kStyleLabelPI);
}

void TqDbAlignmentLabelSet::connectToLabelStyleSO(TqDbLabelStyle* style) {
    labelSetConnect(style, TqAg::kStyleLabelSO);
}

void TqDbAlignmentLabelSet::connectToLabelStylePointOn(TqDbLabelStyle* style) {
    labelSetConnect(style, TqAg::kStyleLabelPointOn);
}

void TqDbAlignmentLabelSet::connectToLabelStyleTangent(TqDbLabelStyle* style) {
    labelSetConnect(style, TqAg::kStyleLabelTangent);
}

void TqDbAlignmentLabelSet::connectToLabelStyleCurve(TqDbLabelStyle* style) {
    labelSetConnect(style, TqAg::kStyleLabelCurve);
}

void TqDbAlignmentLabelSet::connectToLabelStyleSpiral(TqDbLabelStyle* style) {
    labelSetConnect(style, TqAg::kStyleLabelSpiral);
}

void TqDbAlignmentLabelSet::connectToLabelStyleBreak(TqDbLabelStyle* style) {
    labelSetConnect(style, TqAg::kStyleLabelBreak);
}

void TqDbAlignmentLabelSet::disconnectFromLabelStyle(TqDbLabelStyle* style) {
    if (style) style->disconnectFeatureData();
}

int TqDbAlignmentLabelSet::layout_FeatureGetValue(const CString& key, COleVariant& value,
                                                  const TqStValue* format) {
    return tqag::labelFeatureValue(TqDbAlignmentLabelSet::layout_data, key, value, format);
}

int TqDbAlignmentLabelSet::layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                                     const TqRsLabelEntity*) {
    // Each number picks a point already in the record or computes one from it: 21 turns the PI's
    // station into a point on the other alignment, 50 evaluates the element at the label's
    // parameter. Without that alignment or element the point gets the no-value marker.
    const tqag::LabelDrawContext& c = TqDbAlignmentLabelSet::layout_data;
    if (!c.alignment) return 0;
    switch (number) {
        case 10:
        case 40:
        case 41:
            point = c.point;
            break;
        case 11:
            point = c.otherPoint;
            break;
        case 20:
            point = c.piPoint;
            break;
        case 21:
            point = c.otherAlignment ? c.otherAlignment->pointLocation(c.piStation, 0.0)
                                     : ZcGePoint2d(-1e20, -1e20);
            break;
        case 50:
            point = c.element ? c.element->pointAtParam(c.elementParam) : ZcGePoint2d(-1e20, -1e20);
            break;
        default:
            break;
    }
    return tqag::isNoLabelPoint(point) ? 0 : 1;
}

int TqDbAlignmentLabelSet::layout_FeatureGetDirection(ZcGeVector2d& direction) {
    const tqag::LabelDrawContext& c = TqDbAlignmentLabelSet::layout_data;
    if (!c.alignment) return 0;
    switch (c.kind) {
        case TqAg::kStyleLabelPI:
            // A PI label takes its direction from the record's rotation alone, not from the
            // alignment: a rotation of pi/2 turns (1,0) into (0,1).
            direction = ZcGeVector2d::kXAxis;
            direction.rotateBy(c.labelRotation);
            break;
        case TqAg::kStyleLabelSO:
        case TqAg::kStyleLabelPointOn:
            // Here the direction is the alignment's at the label's station, so the station must be
            // filled in before drawing.
            direction = c.alignment->direction(c.station);
            break;
        default:
            if (c.element) direction = c.element->directionAtParam(c.elementParam);
            break;
    }
    return 1;
}
