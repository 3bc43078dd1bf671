// What an alignment label entity shows: its drawing context filled from its
// placement, the feature table of the style drawn and the callbacks.
#include "../internal/tqaglabelfeatures.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmentlabel.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqstyles/tqstfeaturedata.h"
#include "zrx/db.h"

namespace {

// Gives null while no host services are set; labelEntityConnect passes the answer on to the style
// manager.
ZcDbDatabase* labelEntityWorkingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// Shared body of the connectToLabelStyleData functions. A full connection empties the data,
// installs the four callbacks and records the kind. With valuesOnly none of this happens, so the
// features are added to whatever the caller has already set up.
void labelEntityConnect(TqStFeatureData& data, TqAg::StyleType kind, bool valuesOnly) {
    if (!valuesOnly) {
        // Starts from an empty table, so connecting the same style again does not add its features
        // a second time.
        data.clearData();
        data.setFeatureGetLocationFunc(&TqDbAlignmentLabel::layout_FeatureGetLocation);
        data.setFeatureGetValueFunc(&TqDbAlignmentLabel::layout_FeatureGetValue);
        data.setFeatureGetDataObjectInfoFunc(&TqDbAlignmentLabel::layout_FeatureGetDataObjectInfo);
        data.setFeatureGetDirectionFunc(&TqDbAlignmentLabel::layout_FeatureGetDirection);
        // layout_FeatureGetDirection falls back on this kind when the record holds no label.
        TqDbAlignmentLabel::layout_data.kind = kind;
    }
    tqag::appendLabelFeatures(data, kind, !valuesOnly, true);
    const ZcDbObjectId storage =
        TqAgStyleManager::styleExpressionStorage(kind, labelEntityWorkingDatabase());
    // A kind without an expression storage in the drawing keeps just the features appended above.
    if (!storage.isNull()) data.expressionStorageAttach(storage);
}

// The profile is returned open for read and the caller has to see it closed: initLabelDraw puts it
// in the record and endLabelDraw closes it. A null id, or an object that does not open as a styled
// entity, gives null.
TqDbStyleEntity* labelEntityOpenProfile(const ZcDbObjectId& id) {
    TqDbStyleEntity* profile = nullptr;
    if (id.isNull() || zcdbOpenObject(profile, id, ZcDb::kForRead) != Zcad::eOk) return nullptr;
    return profile;
}

}  // namespace

// The callbacks are static functions that get no label, so the label being drawn reaches them
// through this one record. Draws must not overlap: a second initLabelDraw would overwrite the
// pointers that the first endLabelDraw still has to close.
TqDbAlignmentLabel::LayoutData TqDbAlignmentLabel::layout_data;

void TqDbAlignmentLabel::connectToLabelStyleDataPI(TqStFeatureData& data) {
    labelEntityConnect(data, TqAg::kStyleLabelPI, false);
}

void TqDbAlignmentLabel::connectToLabelStyleDataSO(TqStFeatureData& data) {
    labelEntityConnect(data, TqAg::kStyleLabelSO, false);
}

void TqDbAlignmentLabel::connectToLabelStyleDataPointOn(TqStFeatureData& data) {
    labelEntityConnect(data, TqAg::kStyleLabelPointOn, false);
}

void TqDbAlignmentLabel::connectToLabelStyleDataTangent(TqStFeatureData& data, bool valuesOnly) {
    labelEntityConnect(data, TqAg::kStyleLabelTangent, valuesOnly);
}

void TqDbAlignmentLabel::connectToLabelStyleDataCurve(TqStFeatureData& data, bool valuesOnly) {
    labelEntityConnect(data, TqAg::kStyleLabelCurve, valuesOnly);
}

void TqDbAlignmentLabel::connectToLabelStyleDataSpiral(TqStFeatureData& data, bool valuesOnly) {
    labelEntityConnect(data, TqAg::kStyleLabelSpiral, valuesOnly);
}

void TqDbAlignmentLabel::connectToLabelStyleDataBreak(TqStFeatureData& data, bool valuesOnly) {
    labelEntityConnect(data, TqAg::kStyleLabelBreak, valuesOnly);
}

void TqDbAlignmentLabel::connectToLabelStyle(TqDbLabelStyle* style) {
    if (!style) return;
    // A copy of the style made for this label's overrides is not in the
    // drawing; its node tells the kind.
    const ZcDbObjectId id = style->objectId().isNull() ? style->ownerId() : style->objectId();
    TqStFeatureData& data = style->featureData();
    // The kind is asked of the style and not of m_type, as the two can differ. A style of a kind
    // not listed here leaves the feature data untouched.
    switch (TqAgStyleManager::styleType(id)) {
        case TqAg::kStyleLabelPI:
            connectToLabelStyleDataPI(data);
            break;
        case TqAg::kStyleLabelSO:
            connectToLabelStyleDataSO(data);
            break;
        case TqAg::kStyleLabelPointOn:
            connectToLabelStyleDataPointOn(data);
            break;
        case TqAg::kStyleLabelTangent:
            connectToLabelStyleDataTangent(data, false);
            break;
        case TqAg::kStyleLabelCurve:
            connectToLabelStyleDataCurve(data, false);
            break;
        case TqAg::kStyleLabelSpiral:
            connectToLabelStyleDataSpiral(data, false);
            break;
        case TqAg::kStyleLabelBreak:
            connectToLabelStyleDataBreak(data, false);
            break;
        default:
            break;
    }
}

// Fills the shared record in three steps: reset it, copy the label's own texts and parameter, then
// derive points and stations by kind. endLabelDraw must follow even when nothing can be shown,
// because profiles and a second alignment may already be open. A null c.alignment is the signal
// for nothing to show; the location and direction callbacks then return 0.
void TqDbAlignmentLabel::initLabelDraw(TqDbLabelStyle*, ZcDbEntity* labelledEntity) {
    tqag::LabelDrawContext& c = TqDbAlignmentLabel::layout_data;
    TqDbAlignment* labelled = TqDbAlignment::cast(labelledEntity);
    c.alignment = labelled;
    c.piSpiral1 = nullptr;
    c.piCurve = nullptr;
    c.piSpiral2 = nullptr;
    c.profile1 = c.profile2 = nullptr;
    c.otherAlignment = nullptr;
    c.element = nullptr;
    // By default a second alignment counts as opened here and to be closed. The PI case clears the
    // flag when it borrows the labelled alignment instead.
    c.closeOtherAlignment = 1;
    c.label = this;
    // Nothing of the label drawn before stays: a label that finds nothing
    // to show gives no value for any key.
    c.clearValues();
    c.labelName = m_name;
    c.labelDescription = m_description;
    c.elementParam = placement().elementParam();
    // The cast gives null for an entity that is not an alignment. The texts are in the record by
    // then, but no object has been opened.
    if (!labelled) return;
    const TqStPlacement& where = placement();
    const TqRsAlignmentPlan& plan = labelled->plan();
    // Called by the PI, station-offset and point-on cases; labels of plan elements leave both
    // profiles null.
    auto openProfiles = [&]() {
        c.profile1 = labelEntityOpenProfile(profile1());
        c.profile2 = labelEntityOpenProfile(profile2());
    };
    switch (type()) {
        case TqAg::kStyleLabelPI: {
            openProfiles();
            const ZcDbObjectId other = alignment();
            // Without a second alignment the PI is sought on the labelled one. That one was opened
            // by the caller, so the flag is cleared to keep endLabelDraw from closing it.
            if (other.isNull() || other == labelled->objectId()) {
                c.otherAlignment = labelled;
                c.closeOtherAlignment = 0;
            } else {
                TqDbAlignment* opened = nullptr;
                if (zcdbOpenObject(opened, other, ZcDb::kForRead) == Zcad::eOk && opened) {
                    c.otherAlignment = opened;
                } else {
                    // An alignment that cannot be opened is treated like none, and the same index
                    // is then looked up among the labelled alignment's PIs.
                    c.otherAlignment = labelled;
                    c.closeOtherAlignment = 0;
                }
            }
            ZcArray<TqRsAlignmentPlan::PIInfo> records;
            c.otherAlignment->plan().getTangentIntersectionPoints(records, 1, 0, 0);
            const int index = where.vertexIndex();
            // The stored index can outlive its PI when the alignment is edited: with three PIs, 0
            // to 2 are valid and 3 ends here. Whatever was opened above stays in the record for
            // endLabelDraw to close.
            if (index < 0 || index >= records.length()) {
                // No PI to show: no key of this label gives a value.
                c.alignment = nullptr;
                return;
            }
            c.point = records[index].piPoint;
            // The PI may belong to the second alignment, yet its station and offset are measured
            // along the labelled one.
            labelled->stationOffset(c.point, c.station, c.offset);
            tqag::computePIData(c, c.otherAlignment, records, index, false);
            break;
        }
        case TqAg::kStyleLabelSO:
            openProfiles();
            // What is stored stays and the rest is derived. A pinned coordinate gets a new station
            // and offset at each draw; a stored station and offset get a new point, which is how
            // the label follows its alignment.
            if (where.placementType() == TqSt::kPlacementCoordinate) {
                c.point = where.coordinate();
                plan.stationOffset(c.point, c.station, c.offset);
            } else {
                c.station = where.station();
                c.offset = where.offset();
                c.point = plan.pointLocation(c.station, c.offset);
            }
            break;
        case TqAg::kStyleLabelPointOn: {
            openProfiles();
            TqDbAlignment* other = nullptr;
            const ZcDbObjectId otherId = alignment();
            if (!otherId.isNull() && zcdbOpenObject(other, otherId, ZcDb::kForRead) == Zcad::eOk)
                c.otherAlignment = other;
            // The placement's distance serves as the station, and the offset is zero because the
            // point lies on the alignment itself. The second alignment is optional.
            c.station = where.distance();
            c.offset = 0.0;
            c.point = labelled->pointLocation(c.station, 0.0);
            if (c.otherAlignment) {
                // -1e20 marks a station that does not exist: where the labelled alignment has no
                // point, there is nothing to measure on the other one. Otherwise the x part is the
                // station there, and otherPoint is the place on that alignment at this station
                // with zero offset.
                c.otherStation = tqag::isNoLabelPoint(c.point)
                                     ? -1e20
                                     : c.otherAlignment->plan().stationOffset(c.point).x;
                c.otherOffset = 0.0;
                c.otherPoint = c.otherAlignment->pointLocation(c.otherStation, 0.0);
            }
            break;
        }
        case TqAg::kStyleLabelTangent:
        case TqAg::kStyleLabelCurve:
        case TqAg::kStyleLabelSpiral:
        case TqAg::kStyleLabelBreak:
            // The element belongs to the alignment's plan, so it is borrowed and never closed
            // here. A number with no element clears c.alignment. A curve also gets its PI values
            // now, as layout_FeatureGetValueCurve reads from this record.
            c.element = plan.atNumber(where.elementIndex());
            if (!c.element)
                c.alignment = nullptr;
            else if (c.element->asCurve())
                tqag::computeCurveLabelPIData(c);
            break;
        default:
            break;
    }
}

void TqDbAlignmentLabel::endLabelDraw(TqDbLabelStyle*, ZcDbEntity*) {
    tqag::LabelDrawContext& c = TqDbAlignmentLabel::layout_data;
    c.alignment = nullptr;
    // With the flag at 0 the second alignment is just the labelled one, which remains the caller's
    // to close.
    if (c.closeOtherAlignment && c.otherAlignment) c.otherAlignment->close();
    c.otherAlignment = nullptr;
    // Going over the addresses lets the loop clear each pointer after closing its profile, so a
    // repeated call finds nothing left to close.
    for (TqDbStyleEntity** profile : {&c.profile1, &c.profile2}) {
        if (*profile) (*profile)->close();
        *profile = nullptr;
    }
    c.closeOtherAlignment = 1;
    c.label = nullptr;
    c.element = nullptr;
}

int TqDbAlignmentLabel::layout_FeatureGetValue(const CString& key, COleVariant& value,
                                               const TqStValue* format) {
    return tqag::labelFeatureValue(TqDbAlignmentLabel::layout_data, key, value, format);
}

int TqDbAlignmentLabel::layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                                  const TqRsLabelEntity*) {
    const tqag::LabelDrawContext& c = TqDbAlignmentLabel::layout_data;
    if (!c.alignment) return 0;
    // initLabelDraw stores this in c.label, so the cast leads back to the same type. endLabelDraw
    // sets it to null, hence the tests before use.
    const auto* label = static_cast<const TqDbAlignmentLabel*>(c.label);
    switch (number) {
        case 10:
        case 20:
        case 50:
            // Numbers 10, 20 and 50 ask the placement afresh, while 40 and 41 give the point
            // initLabelDraw stored. 11 and 21 lie on the alignment in c.otherAlignment, which for
            // a PI label can be the labelled one.
            point = label ? label->placement().locationFromPlacement(c.alignment)
                          : ZcGePoint2d(-1e20, -1e20);
            break;
        case 11:
            point = c.otherPoint;
            break;
        case 21:
            point = c.otherAlignment ? c.otherAlignment->pointLocation(c.piStation, 0.0)
                                     : ZcGePoint2d(-1e20, -1e20);
            break;
        case 40:
        case 41:
            point = c.point;
            break;
        default:
            break;
    }
    // The point (-1e20, -1e20) stands for no location. It becomes a return of 0 here, so a caller
    // need not look at the coordinates.
    return tqag::isNoLabelPoint(point) ? 0 : 1;
}

int TqDbAlignmentLabel::layout_FeatureGetDirection(ZcGeVector2d& direction) {
    const tqag::LabelDrawContext& c = TqDbAlignmentLabel::layout_data;
    if (!c.alignment) return 0;
    const auto* label = static_cast<const TqDbAlignmentLabel*>(c.label);
    // The label's own kind wins; the kind recorded when the style was connected serves only when
    // the record holds no label.
    const TqAg::StyleType kind = label ? label->type() : c.kind;
    switch (kind) {
        case TqAg::kStyleLabelPI:
            if (label) direction = label->placement().directionFromPlacement(c.alignment);
            return 1;
        case TqAg::kStyleLabelSO:
        case TqAg::kStyleLabelPointOn:
            // Both kinds take the direction of the alignment at the station initLabelDraw stored,
            // so a station-offset label turns with the alignment beside it.
            direction = c.alignment->direction(c.station);
            return 1;
        default:
            // The remaining kinds sit on a plan element, and the direction is that of the element
            // at the parameter copied from the placement.
            if (!c.element) return 0;
            direction = c.element->directionAtParam(c.elementParam);
            return 1;
    }
}

int TqDbAlignmentLabel::layout_FeatureGetDataObjectInfo(ZcDbObjectId& id) {
    const tqag::LabelDrawContext& c = TqDbAlignmentLabel::layout_data;
    // With nothing drawn this still returns 1 and hands out a null id, unlike the location and
    // direction callbacks, which return 0.
    id = c.alignment ? c.alignment->objectId() : ZcDbObjectId();
    return 1;
}

int TqDbAlignmentLabel::layout_FeatureGetValueTangent(TqRsPlanEntity* element,
                                                      TqDbAlignment* alignment, const CString& key,
                                                      COleVariant& value, const TqStValue* format) {
    return tqag::tangentFeatureValue(element, alignment, key, value, format);
}

int TqDbAlignmentLabel::layout_FeatureGetValueCurve(TqRsPlanEntity* element,
                                                    TqDbAlignment* alignment, const CString& key,
                                                    COleVariant& value, const TqStValue* format) {
    // Of the four element functions only this one passes the shared record on, because PI values
    // of a curve are computed in initLabelDraw. The others work from the element and alignment
    // they are given.
    return tqag::curveFeatureValue(TqDbAlignmentLabel::layout_data, element, alignment, key, value,
                                   format);
}

int TqDbAlignmentLabel::layout_FeatureGetValueSpiral(TqRsPlanEntity* element,
                                                     TqDbAlignment* alignment, const CString& key,
                                                     COleVariant& value, const TqStValue* format) {
    return tqag::spiralFeatureValue(element, alignment, key, value, format);
}

int TqDbAlignmentLabel::layout_FeatureGetValueBreak(TqRsPlanEntity* element,
                                                    TqDbAlignment* alignment, const CString& key,
                                                    COleVariant& value, const TqStValue* format) {
    return tqag::breakFeatureValue(element, alignment, key, value, format);
}
