// What a network label shows: the feature data of each kind (values with
// their kinds, the anchor points), the drawing hooks that fill the
// evaluation record, and the callbacks that read it.
#include <cmath>
#include <cstdlib>

#include "com/colevariant.h"
#include "tqnetworkobjects/tqdbcase.h"
#include "tqnetworkobjects/tqdbchannel.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbnetworklabel.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqdbvertex.h"
#include "tqnetworkobjects/tqntstylemanager.h"
#include "tqnetworkobjects/tqnttexts.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/db.h"

namespace {

// Marks a value that could not be computed. It is the same number the label keeps as its
// other-network parameter once the crossing is lost, so one test covers both cases.
constexpr double kFeatureUnset = -1e20;

// The value kinds of the features.
enum FeatureKind : int {
    // The numbers go straight to tqstDefaultValue as the kind of value to create. They have gaps,
    // so a new kind needs its number written out instead of being left to the enumerator order.
    kKindInteger = 0,
    kKindText = 1,
    kKindDistance = 3,
    kKindElevation = 5,
    kKindAngle = 6,
    kKindGrade = 10,
    kKindStation = 11,
};

// One row of the tables below. The name is the same constant that the layout_FeatureGetValue
// functions compare captions with, so a new row also needs a branch there. Without it the caption
// falls through to the closing return 0 and has no value.
struct FeatureEntry {
    const wchar_t* name;
    FeatureKind kind;
};

// Offered for the vertex, segment, point and casing kinds. layout_FeatureGetValue answers these
// itself before it branches by kind, so the per-kind functions do not repeat them.
constexpr FeatureEntry kGeneralFeatures[] = {
    {TqNt::kFeatureNetType, kKindText},         {TqNt::kFeatureNetName, kKindText},
    {TqNt::kFeatureNetDescription, kKindText},  {TqNt::kFeatureNetLength2d, kKindDistance},
    {TqNt::kFeatureNetLength3d, kKindDistance}, {TqNt::kFeatureNetStatus, kKindText},
    {TqNt::kFeatureNetKind, kKindText},
};

// The user number is text although the vertex number is an integer, because a vertex can hold its
// number as a string. The callback returns either that string or the formatted integer.
constexpr FeatureEntry kVertexFeatures[] = {
    {TqNt::kFeatureVertexNumber, kKindInteger},
    {TqNt::kFeatureVertexUserNumber, kKindText},
    {TqNt::kFeatureVertexPrefix, kKindText},
    {TqNt::kFeatureVertexType, kKindText},
    {TqNt::kFeatureVertexTurnAngle, kKindAngle},
    {TqNt::kFeatureVertexTurnSide, kKindText},
    {TqNt::kFeatureVertexConnections, kKindInteger},
    {TqNt::kFeatureVertexStation, kKindStation},
    {TqNt::kFeatureVertexInlet, kKindElevation},
    {TqNt::kFeatureVertexOutlet, kKindElevation},
    {TqNt::kFeatureVertexInletJoint, kKindElevation},
    {TqNt::kFeatureVertexOutletJoint, kKindElevation},
    {TqNt::kFeatureVertexWellBottom, kKindElevation},
    {TqNt::kFeatureVertexFromStart, kKindDistance},
    {TqNt::kFeatureVertexFromPrevious, kKindDistance},
    {TqNt::kFeatureVertexBlack, kKindElevation},
    {TqNt::kFeatureVertexRed, kKindElevation},
};

// Pipe and channel rows share this table, but the channel rows get a value only when the segment
// lies in a channel. Elsewhere the callback returns 0 for them.
constexpr FeatureEntry kSegmentFeatures[] = {
    {TqNt::kFeatureSegmentLength2d, kKindDistance},
    {TqNt::kFeatureSegmentLength3d, kKindDistance},
    {TqNt::kFeatureSegmentStartElevation, kKindElevation},
    {TqNt::kFeatureSegmentEndElevation, kKindElevation},
    {TqNt::kFeatureSegmentGrade, kKindGrade},
    {TqNt::kFeaturePipeType, kKindText},
    {TqNt::kFeaturePipeInnerDiameter, kKindDistance},
    {TqNt::kFeaturePipeOuterDiameter, kKindDistance},
    {TqNt::kFeaturePipeNominalDiameter, kKindDistance},
    {TqNt::kFeaturePipeWall, kKindDistance},
    {TqNt::kFeaturePipeStandard, kKindText},
    {TqNt::kFeaturePipeDesignation, kKindText},
    {TqNt::kFeaturePipeTag1, kKindText},
    {TqNt::kFeaturePipeTag2, kKindText},
    {TqNt::kFeaturePipeTag3, kKindText},
    {TqNt::kFeatureChannelWidth, kKindDistance},
    {TqNt::kFeatureChannelHeight, kKindDistance},
    {TqNt::kFeatureChannelWall, kKindDistance},
};

// Six of these, from the elevation to the bottom, are read through the kLevels table in
// layout_FeatureGetValuePointOn. The station and the black and red elevations have branches of
// their own there.
constexpr FeatureEntry kPointOnFeatures[] = {
    {TqNt::kFeaturePointStation, kKindStation},  {TqNt::kFeaturePointElevation, kKindElevation},
    {TqNt::kFeaturePointTop, kKindElevation},    {TqNt::kFeaturePointCrown, kKindElevation},
    {TqNt::kFeaturePointAxis, kKindElevation},   {TqNt::kFeaturePointTray, kKindElevation},
    {TqNt::kFeaturePointBottom, kKindElevation}, {TqNt::kFeaturePointBlack, kKindElevation},
    {TqNt::kFeaturePointRed, kKindElevation},
};

// The values come from the casing named by the label's placement, not from the pipe inside it, so
// they keep their own names beside the similar pipe rows of the segment table.
constexpr FeatureEntry kCaseFeatures[] = {
    {TqNt::kFeatureCaseLength2d, kKindDistance},
    {TqNt::kFeatureCaseLength3d, kKindDistance},
    {TqNt::kFeatureCasePipeType, kKindText},
    {TqNt::kFeatureCaseInnerDiameter, kKindDistance},
    {TqNt::kFeatureCaseOuterDiameter, kKindDistance},
    {TqNt::kFeatureCaseNominalDiameter, kKindDistance},
    {TqNt::kFeatureCaseWall, kKindDistance},
    {TqNt::kFeatureCaseStandard, kKindText},
    {TqNt::kFeatureCaseDesignation, kKindText},
    {TqNt::kFeatureCaseTag1, kKindText},
    {TqNt::kFeatureCaseTag2, kKindText},
    {TqNt::kFeatureCaseTag3, kKindText},
};

// The clearance row carries the standard distance stored in the label, while the difference row
// carries the clearance measured between the two networks. Mixing them up would swap the required
// and the actual figure in the drawing.
constexpr FeatureEntry kIntersectionFeatures[] = {
    {TqNt::kFeatureCrossingClearance, kKindElevation},
    {TqNt::kFeatureCrossingDifference, kKindElevation},
    {TqNt::kFeatureCrossingMessageOk, kKindText},
    {TqNt::kFeatureCrossingMessageViolation, kKindText},
    {TqNt::kFeatureUpperType, kKindText},
    {TqNt::kFeatureUpperName, kKindText},
    {TqNt::kFeatureUpperTop, kKindElevation},
    {TqNt::kFeatureUpperBottom, kKindElevation},
    {TqNt::kFeatureLowerType, kKindText},
    {TqNt::kFeatureLowerName, kKindText},
    {TqNt::kFeatureLowerTop, kKindElevation},
    {TqNt::kFeatureLowerBottom, kKindElevation},
};

// Taking the table by reference lets the compiler deduce its length, so rows can be added to a
// table without touching a count. Rows are appended in table order.
template <std::size_t N>
void appendFeatures(TqStFeatureData& data, const FeatureEntry (&entries)[N]) {
    for (const FeatureEntry& e : entries) {
        // An entry for which no default value can be made is skipped, and the rest of the table is
        // still appended.
        if (TqStValue* value = tqstDefaultValue(e.kind, e.name)) data.valueAppend(value, 1, 0, 0);
    }
}

// The callbacks are static and receive no label, so they find their subject in layout_data.
// Whoever evaluates the features must fill that record first, as initLabelDraw does.
void installCallbacks(TqStFeatureData& data) {
    data.setFeatureGetValueFunc(&TqDbNetworkLabel::layout_FeatureGetValue);
    data.setFeatureGetDataObjectInfoFunc(&TqDbNetworkLabel::layout_FeatureGetDataObjectInfo);
    data.setFeatureGetLocationFunc(&TqDbNetworkLabel::layout_FeatureGetLocation);
    data.setFeatureGetDirectionFunc(&TqDbNetworkLabel::layout_FeatureGetDirection);
}

// The insertion point, then the expressions of the kind's label styles.
void finishFeatures(TqStFeatureData& data, TqNt::StyleType kind) {
    // The insertion point has number 1, which layout_FeatureGetLocation tests for. The two places
    // must change together.
    data.locationAppend(TqNt::kLocationInsertion, 1, true);
    // Numbers 20, 21 and 22 are the start, middle and end that layout_FeatureGetLocation serves
    // for segment labels only. Another kind given these locations would have nothing computed for
    // them.
    if (kind == TqNt::kStyleLabelSegment) {
        data.locationAppend(TqNt::kLocationSegmentStart, 20, false);
        data.locationAppend(TqNt::kLocationSegmentMiddle, 21, false);
        data.locationAppend(TqNt::kLocationSegmentEnd, 22, false);
    }
    // The expressions live in the working database. Without host services or an open database only
    // they are left out: the values and locations appended so far stay usable.
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    ZcDbDatabase* db = services ? services->workingDatabase() : nullptr;
    if (!db) return;
    const ZcDbObjectId storage = TqNtStyleManager::styleExpressionStorage(kind, db);
    if (!storage.isNull()) data.expressionStorageAttach(storage);
}

// Exact comparison is enough because the marker is assigned and passed on, never computed. Any
// arithmetic on an unset value would hide it from this test, so test before calculating.
bool labelUnset(double value) {
    return value == kFeatureUnset;
}

// A number, or no value when it is unset.
int labelSetChecked(COleVariant& value, double number) {
    // Returning 0 leaves the variant as the caller passed it, so the caller has to look at the
    // result before using the value.
    if (labelUnset(number)) return 0;
    value = number;
    return 1;
}

int labelSetText(COleVariant& value, const CString& text) {
    value = text;
    return 1;
}

// Makes no test for the unset marker: -1e20 given here would be handed on as a real number. A
// source that can answer "unknown" needs labelSetChecked.
int labelSetNumber(COleVariant& value, double number) {
    value = number;
    return 1;
}

bool labelIs(const CString& caption, const wchar_t* name) {
    return caption == name;
}

// The segment of a label at a network parameter: the parameter's integer
// part, the end of the network belonging to the last segment; -1 for none.
int labelSegmentIndex(const TqDbNet* net, double param) {
    // With 4 vertices the segments are 0 to 2. Parameter 1.7 gives 1; parameter 3, the end of the
    // network, gives 3 and is stepped back to 2; parameter 4 is past the end and gives -1. A
    // network with a single vertex has no segment, so parameter 0 gives -1.
    const int count = net->numVerts();
    int index = static_cast<int>(param);
    if (index == count - 1) --index;
    return index >= 0 && index <= count - 2 ? index : -1;
}

}  // namespace

// ---- Feature data

void TqDbNetworkLabel::connectToLabelDataGeneral(TqStFeatureData& data) {
    // Clearing comes first, so a per-kind function has to call this one before it appends its own
    // rows; called afterwards, it would drop them.
    data.clearData();
    installCallbacks(data);
    appendFeatures(data, kGeneralFeatures);
}

void TqDbNetworkLabel::connectToLabelStyleDataVertex(TqStFeatureData& data) {
    connectToLabelDataGeneral(data);
    appendFeatures(data, kVertexFeatures);
    finishFeatures(data, TqNt::kStyleLabelVertex);
}

void TqDbNetworkLabel::connectToLabelStyleDataSegment(TqStFeatureData& data) {
    connectToLabelDataGeneral(data);
    appendFeatures(data, kSegmentFeatures);
    finishFeatures(data, TqNt::kStyleLabelSegment);
}

void TqDbNetworkLabel::connectToLabelStyleDataPointOn(TqStFeatureData& data) {
    connectToLabelDataGeneral(data);
    appendFeatures(data, kPointOnFeatures);
    finishFeatures(data, TqNt::kStyleLabelPointOn);
}

void TqDbNetworkLabel::connectToLabelStyleDataCase(TqStFeatureData& data) {
    connectToLabelDataGeneral(data);
    appendFeatures(data, kCaseFeatures);
    finishFeatures(data, TqNt::kStyleLabelCase);
}

void TqDbNetworkLabel::connectToLabelStyleDataIntersection(TqStFeatureData& data) {
    // The crossing shows its two networks, not the general values of one.
    data.clearData();
    // This kind bypasses connectToLabelDataGeneral, which installs the callbacks for the other
    // kinds, so it has to install them itself.
    installCallbacks(data);
    appendFeatures(data, kIntersectionFeatures);
    finishFeatures(data, TqNt::kStyleLabelIntersection);
}

// The set of features follows the kind of the style, while layout_FeatureGetValue later branches
// on the kind of the label. A label shows its per-kind values only when the two agree.
void TqDbNetworkLabel::connectToLabelStyle(TqDbLabelStyle* style) {
    if (!style) return;
    // A copy of the style made for this label's overrides is not in the
    // drawing; its node tells the kind.
    const ZcDbObjectId id = style->objectId().isNull() ? style->ownerId() : style->objectId();
    // The reference points at the style's own feature data, so the functions below change the
    // style in place.
    TqStFeatureData& data = style->featureData();
    switch (TqNtStyleManager::styleType(id)) {
        case TqNt::kStyleLabelVertex:
            connectToLabelStyleDataVertex(data);
            break;
        case TqNt::kStyleLabelSegment:
            connectToLabelStyleDataSegment(data);
            break;
        case TqNt::kStyleLabelPointOn:
            connectToLabelStyleDataPointOn(data);
            break;
        case TqNt::kStyleLabelCase:
            connectToLabelStyleDataCase(data);
            break;
        case TqNt::kStyleLabelIntersection:
            connectToLabelStyleDataIntersection(data);
            break;
        // A style of some other kind keeps the feature data it already has; nothing is cleared or
        // installed.
        default:
            break;
    }
}

void TqDbNetworkLabel::initLabelDraw(TqDbLabelStyle*, ZcDbEntity* labelled) {
    // Starting from an empty record keeps networks and parameters of an earlier evaluation out of
    // this one, which matters because only a crossing label fills the crossing members.
    layout_data = LayoutData();
    layout_data.label = this;
    // The cast gives null when the labelled entity is not a network. The label is then still
    // recorded, but the value callbacks find no network and return 0.
    layout_data.net = TqDbNet::cast(labelled);
    // This step opens the other network and leaves it in the record, so each call must be paired
    // with endLabelDraw, which closes it.
    if (m_type == kIntersection) initIntersectionLayoutData(layout_data.net);
}

void TqDbNetworkLabel::endLabelDraw(TqDbLabelStyle*, ZcDbEntity*) {
    // The close has to come before the reset, since the reset wipes the pointer and the network
    // would stay open.
    if (layout_data.otherNetObject) layout_data.otherNetObject->close();
    layout_data = LayoutData();
}

// ---- Values

int TqDbNetworkLabel::layout_FeatureGetValue(const CString& caption, COleVariant& value,
                                             const TqStValue* format) {
    // A reference, not a copy: the per-kind functions called below read the same record again by
    // themselves, so it must stay unchanged until they return.
    const LayoutData& c = layout_data;
    TqDbNet* net = nullptr;
    LabelNetworkType kind = kNoType;
    // With a node set, its owner supplies the network and the kind is forced to vertex. The label
    // and network of the record may then both be null, which is why later code tests the label
    // again before using it.
    if (c.vertex) {
        net = c.vertex->ownerNet();
        kind = kVertex;
    } else {
        if (!c.label || !c.net) return 0;
        net = c.net;
        kind = c.label->m_type;
    }
    if (!net) return 0;
    // The general captions are compared before the switch, so they are answered alike for each
    // kind, a crossing label included, where they describe the labelled network.
    if (labelIs(caption, TqNt::kFeatureNetType)) return labelSetText(value, net->typeNet());
    if (labelIs(caption, TqNt::kFeatureNetName)) return labelSetText(value, net->uniqueName());
    if (labelIs(caption, TqNt::kFeatureNetDescription))
        return labelSetText(value, net->description());
    if (labelIs(caption, TqNt::kFeatureNetLength2d)) return labelSetNumber(value, net->length2d());
    if (labelIs(caption, TqNt::kFeatureNetLength3d)) return labelSetNumber(value, net->length3d());
    if (labelIs(caption, TqNt::kFeatureNetStatus))
        return labelSetText(value, net->isDesigned() ? L"проектируемая" : L"существующая");
    if (labelIs(caption, TqNt::kFeatureNetKind))
        return labelSetText(value, net->isNetTrack() ? L"трасса" : L"подключение");
    if (labelIs(caption, TqNt::kFeatureNetParam)) {
        // When a node's own texts are converted there may be no label, and without a label there
        // is no placement to take the parameter from.
        if (!c.label) return 0;
        return labelSetNumber(value, c.label->placement().param());
    }
    switch (kind) {
        case kVertex:
            return layout_FeatureGetValueVertex(caption, value, format);
        case kSegment:
            return layout_FeatureGetValueSegment(caption, value, format);
        case kPointOn:
            return layout_FeatureGetValuePointOn(caption, value, format);
        case kCase:
            return layout_FeatureGetValueCase(caption, value, format);
        case kIntersection:
            return layout_FeatureGetValueIntersection(caption, value, format);
        default:
            // A label of no kind shows its texts as they are.
            return 1;
    }
}

int TqDbNetworkLabel::layout_FeatureGetValueVertex(const CString& caption, COleVariant& value,
                                                   const TqStValue*) {
    const LayoutData& c = layout_data;
    const TqDbVertex* v = c.vertex;
    // No node in the record means a drawn label: its placement holds the vertex index, which is
    // looked up in the labelled network. An index that finds no vertex ends in the return 0 below.
    if (!v) {
        if (!c.label || !c.net) return 0;
        v = c.net->vertex(c.label->placement().vertexIndex());
    }
    if (!v) return 0;
    if (labelIs(caption, TqNt::kFeatureVertexNumber)) {
        // Assigned directly, because labelSetNumber takes a double and would turn the integer into
        // a floating-point value.
        value = v->vertexNumber();
        return 1;
    }
    if (labelIs(caption, TqNt::kFeatureVertexUserNumber))
        return labelSetText(value, v->isVertexNumberAsString()
                                       ? v->textVertexNumberString()
                                       : tqutIntToStr(v->vertexNumber(), 0));
    if (labelIs(caption, TqNt::kFeatureVertexPrefix)) return labelSetText(value, v->prefix());
    if (labelIs(caption, TqNt::kFeatureVertexType))
        return labelSetText(value, TqDbVertex::textTypeVertexNumber(v->typeVertexNumber()));
    if (labelIs(caption, TqNt::kFeatureVertexTurnAngle))
        return labelSetChecked(value, v->rotationAngle());
    if (labelIs(caption, TqNt::kFeatureVertexTurnSide)) return labelSetText(value, v->turnSide());
    if (labelIs(caption, TqNt::kFeatureVertexConnections)) {
        value = v->numJoinNet();
        return 1;
    }
    if (labelIs(caption, TqNt::kFeatureVertexStation)) return labelSetChecked(value, v->station());
    if (labelIs(caption, TqNt::kFeatureVertexInlet))
        return labelSetChecked(value, v->elevationIn(0));
    if (labelIs(caption, TqNt::kFeatureVertexOutlet))
        return labelSetChecked(value, v->elevationOut(0));
    // The inlet and outlet functions are asked twice each: argument 0 gives the plain elevation
    // and argument 1 the joint elevation. Each of the four may be unset and then shows nothing.
    if (labelIs(caption, TqNt::kFeatureVertexInletJoint))
        return labelSetChecked(value, v->elevationIn(1));
    if (labelIs(caption, TqNt::kFeatureVertexOutletJoint))
        return labelSetChecked(value, v->elevationOut(1));
    if (labelIs(caption, TqNt::kFeatureVertexWellBottom))
        return labelSetNumber(value, v->zBottom(0));
    if (labelIs(caption, TqNt::kFeatureVertexFromStart))
        return labelSetNumber(value, v->distanceFromStart());
    if (labelIs(caption, TqNt::kFeatureVertexFromPrevious))
        return labelSetNumber(value, v->distanceFromPrevious());
    if (labelIs(caption, TqNt::kFeatureVertexBlack)) return labelSetNumber(value, v->zBlackTop());
    if (labelIs(caption, TqNt::kFeatureVertexRed)) return labelSetNumber(value, v->zRedTop());
    return 0;
}

int TqDbNetworkLabel::layout_FeatureGetValueSegment(const CString& caption, COleVariant& value,
                                                    const TqStValue*) {
    const LayoutData& c = layout_data;
    if (!c.label || !c.net) return 0;
    // A parameter that falls on no segment gives -1. It becomes a null segment on the next line,
    // so that each caption returns 0.
    const int index = labelSegmentIndex(c.net, c.label->placement().param());
    const TqDbSegmentInfo* s = index >= 0 ? c.net->segmentInfo(index) : nullptr;
    if (!s) return 0;
    if (labelIs(caption, TqNt::kFeatureSegmentLength2d))
        return labelSetNumber(value, s->length2d());
    if (labelIs(caption, TqNt::kFeatureSegmentLength3d))
        return labelSetNumber(value, s->length3d());
    if (labelIs(caption, TqNt::kFeatureSegmentStartElevation))
        return labelSetNumber(value, s->zInStartOfSegment());
    if (labelIs(caption, TqNt::kFeatureSegmentEndElevation))
        return labelSetNumber(value, s->zInEndOfSegment());
    // The network keeps a falling pipe's grade positive; a label shows it
    // falling.
    if (labelIs(caption, TqNt::kFeatureSegmentGrade)) return labelSetNumber(value, -s->bias());
    if (labelIs(caption, TqNt::kFeaturePipeType)) return labelSetText(value, s->typePipe());
    if (labelIs(caption, TqNt::kFeaturePipeInnerDiameter))
        return labelSetChecked(value, s->pipeDiam());
    if (labelIs(caption, TqNt::kFeaturePipeOuterDiameter))
        return labelSetChecked(value, s->pipeDiameterOuter());
    if (labelIs(caption, TqNt::kFeaturePipeNominalDiameter))
        return labelSetChecked(value, s->pipeDiameterConditional());
    if (labelIs(caption, TqNt::kFeaturePipeWall)) return labelSetChecked(value, s->wallWidth());
    if (labelIs(caption, TqNt::kFeaturePipeStandard)) return labelSetText(value, s->pipeGost());
    if (labelIs(caption, TqNt::kFeaturePipeDesignation)) return labelSetText(value, s->pipeName());
    if (labelIs(caption, TqNt::kFeaturePipeInsulation))
        return labelSetText(value, s->pipeIsolation());
    if (labelIs(caption, TqNt::kFeaturePipeTag1)) return labelSetText(value, s->pipeTag1());
    if (labelIs(caption, TqNt::kFeaturePipeTag2)) return labelSetText(value, s->pipeTag2());
    if (labelIs(caption, TqNt::kFeaturePipeTag3)) return labelSetText(value, s->pipeTag3());
    // The three channel captions share one lookup of the channel, so they are recognised first.
    // Whichever is not width or height in the choice below must be the wall.
    const bool width = labelIs(caption, TqNt::kFeatureChannelWidth);
    const bool height = labelIs(caption, TqNt::kFeatureChannelHeight);
    const bool wall = labelIs(caption, TqNt::kFeatureChannelWall);
    if (width || height || wall) {
        // The channel is asked for only when the segment lies in one. A segment outside a channel,
        // or one whose channel is not found, has no value for these captions.
        const TqDbChannel* channel = s->isInChannel() ? s->getChannel() : nullptr;
        if (!channel) return 0;
        return labelSetNumber(value, width    ? channel->width()
                                     : height ? channel->height()
                                              : channel->thickness());
    }
    return 0;
}

int TqDbNetworkLabel::layout_FeatureGetValuePointOn(const CString& caption, COleVariant& value,
                                                    const TqStValue*) {
    const LayoutData& c = layout_data;
    if (!c.label || !c.net) return 0;
    const double p = c.label->placement().param();
    if (labelIs(caption, TqNt::kFeaturePointStation)) {
        // The station is reached in two steps: the parameter gives the distance along the network,
        // and the distance gives the station. If either step fails there is no value, and a
        // station that comes back unset shows nothing either.
        double distance = 0, station = 0;
        if (c.net->getDistAtParam(p, distance) != Zcad::eOk ||
            !c.net->getStationAtDist(distance, station))
            return 0;
        return labelSetChecked(value, station);
    }
    // Pairs each caption with the elevation type that TqDbNet::elevation expects. The types are
    // written as the numbers 0 to 5, so renumbering that enumeration would silently change which
    // level a caption shows.
    static const struct {
        const wchar_t* name;
        TqNt::ElevationType type;
    } kLevels[] = {{TqNt::kFeaturePointElevation, TqNt::ElevationType(0)},
                   {TqNt::kFeaturePointTop, TqNt::ElevationType(1)},
                   {TqNt::kFeaturePointCrown, TqNt::ElevationType(2)},
                   {TqNt::kFeaturePointAxis, TqNt::ElevationType(3)},
                   {TqNt::kFeaturePointTray, TqNt::ElevationType(4)},
                   {TqNt::kFeaturePointBottom, TqNt::ElevationType(5)}};
    for (const auto& level : kLevels) {
        if (!labelIs(caption, level.name)) continue;
        // These levels are read at a point, so the parameter is first converted to one. The black
        // and red elevations further down take the parameter itself.
        ZcGePoint3d at;
        if (c.net->getPointAtParam(p, at) != Zcad::eOk) return 0;
        return labelSetChecked(value, c.net->elevation(at, level.type));
    }
    if (labelIs(caption, TqNt::kFeaturePointBlack))
        return labelSetChecked(value, c.net->elevationBlack(p));
    if (labelIs(caption, TqNt::kFeaturePointRed))
        return labelSetChecked(value, c.net->elevationRed(p));
    return 0;
}

int TqDbNetworkLabel::layout_FeatureGetValueCase(const CString& caption, COleVariant& value,
                                                 const TqStValue*) {
    const LayoutData& c = layout_data;
    if (!c.label || !c.net) return 0;
    // The number's sign only tells which chord the label stands on, so it is dropped here: -3 and
    // 3 both read casing 3. layout_FeatureGetDirection is where the sign counts.
    const TqDbCase* casing = c.net->findCase(std::abs(c.label->placement().elementIndex()));
    if (!casing) return 0;
    if (labelIs(caption, TqNt::kFeatureCaseLength2d))
        return labelSetNumber(value, casing->length2d());
    if (labelIs(caption, TqNt::kFeatureCaseLength3d))
        return labelSetNumber(value, casing->length3d());
    if (labelIs(caption, TqNt::kFeatureCasePipeType))
        return labelSetText(value, casing->typePipe());
    if (labelIs(caption, TqNt::kFeatureCaseInnerDiameter))
        return labelSetNumber(value, casing->diameterInner());
    if (labelIs(caption, TqNt::kFeatureCaseOuterDiameter))
        return labelSetNumber(value, casing->diameterOuter());
    if (labelIs(caption, TqNt::kFeatureCaseNominalDiameter))
        return labelSetNumber(value, casing->diameterConditional());
    if (labelIs(caption, TqNt::kFeatureCaseWall)) return labelSetNumber(value, casing->wallWidth());
    if (labelIs(caption, TqNt::kFeatureCaseStandard))
        return labelSetText(value, casing->pipeGost());
    if (labelIs(caption, TqNt::kFeatureCaseDesignation))
        return labelSetText(value, casing->pipeName());
    if (labelIs(caption, TqNt::kFeatureCaseTag1)) return labelSetText(value, casing->tag1());
    if (labelIs(caption, TqNt::kFeatureCaseTag2)) return labelSetText(value, casing->tag2());
    if (labelIs(caption, TqNt::kFeatureCaseTag3)) return labelSetText(value, casing->tag3());
    return 0;
}

int TqDbNetworkLabel::layout_FeatureGetValueIntersection(const CString& caption, COleVariant& value,
                                                         const TqStValue*) {
    const LayoutData& c = layout_data;
    // Both networks are needed even for captions that concern just one of them, so a crossing
    // whose other network is missing from the record shows no values.
    if (!c.label || !c.upperNet || !c.lowerNet) return 0;
    const double standard = c.label->m_deltaStandard;
    // Answered before the clearance is computed, since the standard is stored in the label and
    // does not depend on the elevations.
    if (labelIs(caption, TqNt::kFeatureCrossingClearance)) return labelSetNumber(value, standard);
    const double d = clearanceOf(c);
    // A clearance exactly at the standard (or 0 against a negative one) is
    // neither kept with room nor broken: it shows no verdict at all.
    const bool violated = labelUnset(d) || d < standard || d < 0;
    // With a standard of 0.5, a clearance of 0.7 is kept and 0.3 is violated, while exactly 0.5 is
    // neither. With a standard of -1, a clearance of -0.5 is above the standard but still
    // violated, because the pipes overlap.
    const bool ok = !labelUnset(d) && d > standard && d > 0;
    // An unknown clearance gives no number here, yet it counts as violated, so the violation
    // message still appears without a figure beside it.
    if (labelIs(caption, TqNt::kFeatureCrossingDifference)) return labelSetChecked(value, d);
    if (labelIs(caption, TqNt::kFeatureCrossingMessageOk))
        return ok ? labelSetText(value, TqNt::kVerdictOk) : 0;
    if (labelIs(caption, TqNt::kFeatureCrossingMessageViolation))
        return violated ? labelSetText(value, TqNt::kVerdictViolation) : 0;
    if (labelIs(caption, TqNt::kFeatureUpperType))
        return labelSetText(value, c.upperNet->typeNet());
    if (labelIs(caption, TqNt::kFeatureUpperName))
        return labelSetText(value, c.upperNet->uniqueName());
    if (labelIs(caption, TqNt::kFeatureUpperTop))
        return labelSetChecked(value, c.upperNet->elevationTop(c.upperParam, true));
    if (labelIs(caption, TqNt::kFeatureUpperBottom))
        return labelSetChecked(value, c.upperNet->elevationBottom(c.upperParam, true));
    if (labelIs(caption, TqNt::kFeatureUpperParam)) return labelSetNumber(value, c.upperParam);
    if (labelIs(caption, TqNt::kFeatureLowerType))
        return labelSetText(value, c.lowerNet->typeNet());
    if (labelIs(caption, TqNt::kFeatureLowerName))
        return labelSetText(value, c.lowerNet->uniqueName());
    // The three lower captions are collected first so that one test of the lower parameter covers
    // them all. The type and name above do not depend on a parameter and need no such test.
    const bool top = labelIs(caption, TqNt::kFeatureLowerTop);
    const bool bottom = labelIs(caption, TqNt::kFeatureLowerBottom);
    const bool param = labelIs(caption, TqNt::kFeatureLowerParam);
    if (top || bottom || param) {
        // An unset parameter gives no place on the lower network to read from, so its elevations
        // are not asked for.
        if (labelUnset(c.lowerParam)) return 0;
        if (param) return labelSetNumber(value, c.lowerParam);
        return labelSetChecked(value, top ? c.lowerNet->elevationTop(c.lowerParam, true)
                                          : c.lowerNet->elevationBottom(c.lowerParam, true));
    }
    return 0;
}

// ---- Locations, direction, data object

int TqDbNetworkLabel::layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                                const TqRsLabelEntity*) {
    const LayoutData& c = layout_data;
    // A record that holds only a node has no placement, so no location is computed for it.
    if (!c.label) return 0;
    TqDbNet* net = c.net;
    const TqStPlacement& placement = c.label->placement();
    if (number == 1 && net) {
        if (c.label->m_type == kVertex) {
            // The placement's index leads to the vertex, and the vertex's id leads to its index in
            // the polyline, which is what the point is read with.
            if (const TqDbVertex* v = net->vertex(placement.vertexIndex())) {
                int index = 0;
                point = ZcGePoint2d(0, 0);
                if (net->getVertexIndex(v->id(), index)) net->polyline()->getPointAt(index, point);
            }
        } else {
            point = placement.locationFromPlacement(net);
        }
    } else if (number >= 20 && number <= 22 && net && c.label->m_type == kSegment) {
        // The start, middle and end of the label's segment.
        const int index = labelSegmentIndex(net, placement.param());
        // The ends of segment i lie at the parameters i and i + 1. Both are turned into distances,
        // and the point is written only if each step succeeds.
        double from = 0, to = 0;
        if (index >= 0 && net->getDistAtParam(index, from) == Zcad::eOk &&
            net->getDistAtParam(index + 1, to) == Zcad::eOk) {
            // For a segment running from distance 10 to 30, the three numbers give 10, 20 and 30.
            // The middle is half the length along the network, so on an arc it lies on the curve
            // and not on the chord.
            const double at = number == 20 ? from : number == 21 ? (from + to) / 2 : to;
            ZcGePoint3d p;
            if (net->getPointAtDist(at, p) == Zcad::eOk) point = ZcGePoint2d(p.x, p.y);
        }
    }
    // If no branch above wrote a point, the caller's own value is what gets tested here. It counts
    // as "no location" only when both coordinates hold the unset marker.
    return point.isEqualTo(ZcGePoint2d(kFeatureUnset, kFeatureUnset)) ? 0 : 1;
}

int TqDbNetworkLabel::layout_FeatureGetDirection(ZcGeVector2d& direction) {
    const LayoutData& c = layout_data;
    // Only a record with neither label nor network fails. With just one of them the X axis is
    // returned as a valid direction, so texts stay horizontal.
    if (!c.label && !c.net) return 0;
    direction = ZcGeVector2d::kXAxis;
    if (!c.label || !c.net) return 1;
    const TqStPlacement& placement = c.label->placement();
    switch (c.label->m_type) {
        case kCase: {
            // The side of the casing goes with the number's sign: negative
            // for the chord of side 1.
            const int index = placement.elementIndex();
            // For casing number -3 this finds casing 3 and passes true for side 1; for 3 it passes
            // false. A casing that is not found leaves the X axis.
            if (const TqDbCase* casing = c.net->findCase(std::abs(index)))
                direction = casing->directionAtParam(placement.elementParam(), index < 0);
            break;
        }
        case kSegment:
        case kPointOn:
        case kIntersection:
            direction = placement.directionFromPlacement(c.net);
            break;
        // Vertex labels and labels of no kind keep the X axis set above, since they do not follow
        // the direction of the network.
        default:
            break;
    }
    return 1;
}

int TqDbNetworkLabel::layout_FeatureGetDataObjectInfo(ZcDbObjectId& id) {
    // Without a network the id is null but the result is still 1, so a caller must test the id
    // itself. Only the record's network is used: a node set without it does not supply its owner
    // here.
    id = layout_data.net ? layout_data.net->objectId() : ZcDbObjectId();
    return 1;
}
