// The read-only labels the network's grips show while hovered or dragged:
// span lengths (with slopes in a pipe network) and pipe elevations at a
// vertex, a well's diameter, a casing's length; and their refresh after a
// drag step.
#include "tqnetworkobjects/tqdbcase.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "tqobjects/tqobfunctions.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ed/zdbdimdata.h"
#include "zrx/ed/zdbdimension.h"
#include "zrx/ge/zcgecontext.h"

namespace {

constexpr const wchar_t* kNetDimLength = L"Длина: ";
constexpr const wchar_t* kNetDimSlope = L"\n Уклон: ";
constexpr const wchar_t* kNetDimElevation = L"Отметка: ";
constexpr const wchar_t* kNetDimDiameter = L"D=";
constexpr double kNetDimElevationOffset = 5.0;

// Every number in the labels passes through here, so a label built on hover and one rewritten
// during a drag show values in the same format.
CString netDimNumber(double value) {
    return tqutDoubleToStr(value, 2, true);
}

// A zero-length vector has no direction and is returned unchanged. An offset built from it is then
// zero too, and the label lands on its base point.
ZcGeVector3d netDimUnit(const ZcGeVector3d& v) {
    return v.isZeroLength(ZcGeContext::gTol) ? v : v.normal(ZcGeContext::gTol);
}

// A missing vertex yields the origin, so callers can do their arithmetic without a null test.
ZcGePoint3d netDimVertexPoint(const TqDbNet& net, int index) {
    const TqDbVertex* node = net.vertex(index);
    return node ? node->coordinate3d() : ZcGePoint3d(0.0, 0.0, 0.0);
}

// The length is the difference of the distances at the span's two end parameters: with 10 at
// parameter 2 and 35 at parameter 3, span 2 is 25 long. If either lookup fails the result is 0.0,
// which the label then shows as a length.
double netDimSpanLength(const TqDbNet& net, int span) {
    double from = 0.0, to = 0.0;
    if (net.getDistAtParam(span, from) != Zcad::eOk ||
        net.getDistAtParam(span + 1, to) != Zcad::eOk)
        return 0.0;
    return to - from;
}

// All three definition points coincide, so the dimension measures nothing and merely carries its
// text to the given point. A null entry or a dimension of another class is left alone.
void netDimPlace(ZcDbDimData* data, const ZcGePoint3d& at) {
    auto* dim = data ? ZcDbAlignedDimension::cast(data->dimension()) : nullptr;
    if (!dim) return;
    dim->setXLine1Point(at);
    dim->setXLine2Point(at);
    dim->setDimLinePoint(at);
    dim->setElevation(at.z);
}

// Moves the label first and then replaces its text. The text is set on whatever dimension the data
// holds, while the move needs an aligned one.
void netDimRewrite(ZcDbDimData* data, const ZcGePoint3d& at, const CString& text) {
    netDimPlace(data, at);
    if (ZcDbDimension* dim = data ? data->dimension() : nullptr)
        dim->setDimensionText(static_cast<const wchar_t*>(text));
}

// The label is made invisible rather than removed, so the positions of the others in the record's
// list stay valid.
void netDimHide(ZcDbDimData* data) {
    if (data) data->setDimInvisible(true);
}

// Makes one label and hands it to both lists.
struct NetDimMaker {
    // The maker only borrows the id, the record and the host's array, so it must not outlive the
    // call that built it.
    const ZcDbObjectId& owner;
    TqDbNet::GripRecord& record;
    ZcArray<ZcDbDimData*>& out;

    // The order of calls matters: refreshGripDimensions finds a label again by its position in the
    // record's dims.
    void add(const ZcGePoint3d& at, double elevation, const CString& text) const {
        auto* dim = new ZcDbAlignedDimension(at, at, at);
        dim->setNormal(ZcGeVector3d::kZAxis);
        dim->setElevation(elevation);
        dim->setDimensionText(static_cast<const wchar_t*>(text));
        dim->setDatabaseDefaults(owner.database());
        dim->setDynamicDimension(true);
        auto* data = new ZcDbDimData(dim);
        data->setOwnerId(owner);
        data->setBitFlags(ZcDbDimData::kDimFocal);
        data->setDimSetFunc(&TqDbNet::dim_setDimValueFunc);
        // The label keeps a bare pointer to its record, so the record must outlive it. The
        // record's destructor deletes the labels, which keeps that order.
        data->setAppData(&record);
        out.append(data);
        record.dims.append(data);
        // The same pointer now sits in three lists. Only madeDims is used for deletion, so each
        // label is deleted once.
        record.madeDims.append(data);
    }
};

}  // namespace

void TqDbNet::dim_gripDimensionFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId, double,
                                    ZcArray<ZcDbDimData*>& dims) {
    auto* record = grip ? static_cast<GripRecord*>(grip->appData()) : nullptr;
    if (!record) return;
    // What an earlier request made is the host's no longer.
    record->freeDimensions();
    TqDbNet* net = nullptr;
    // From here on the network is open for reading, and every path must reach the close at the
    // end. That is why the cases below leave with break and not with return.
    if (zcdbOpenObject(net, entityId, ZcDb::kForRead) != Zcad::eOk || !net) return;
    const NetDimMaker maker{entityId, *record, dims};
    const double k = tqobGetOutputScale();
    const int last = net->numVerts() - 1;
    // Written by spanLabel and read by elevationLabel, so a span label has to be made before the
    // elevation labels. When two spans are labelled, the value of the second one remains.
    double spanElevation = 0.0;
    auto spanLabel = [&](int i) {
        const ZcGePoint3d a = netDimVertexPoint(*net, i), b = netDimVertexPoint(*net, i + 1);
        // This is the middle of the straight line between the two vertices; on a curved span the
        // label therefore sits on the chord, while the length in its text comes from distances
        // along the network.
        const ZcGePoint3d at = a + (b - a) / 2.0;
        CString text;
        if (net->isPipe()) {
            const TqDbSegmentInfo* run = net->segmentInfo(i);
            text = CString(kNetDimLength) + netDimNumber(netDimSpanLength(*net, i)) + kNetDimSlope +
                   netDimNumber(run ? run->bias() : 0.0);
        } else {
            text = netDimNumber(netDimSpanLength(*net, i));
        }
        spanElevation = at.z;
        maker.add(at, at.z, text);
    };
    // Labels one end of a span, shifted from the vertex towards the span's other vertex by 5 times
    // the output scale. For span 3 with atStart false, the vertex is 4 and the shift points to
    // vertex 3. The text shows the pipe elevation stored for that end, while the label itself is
    // placed at the height of the last span label.
    auto elevationLabel = [&](int span, bool atStart) {
        const TqDbSegmentInfo* run = net->segmentInfo(span);
        const int v = atStart ? span : span + 1;
        const ZcGePoint3d p = netDimVertexPoint(*net, v);
        const ZcGePoint3d toward = netDimVertexPoint(*net, atStart ? v + 1 : v - 1);
        const ZcGePoint3d at = p + netDimUnit(toward - p) * (kNetDimElevationOffset * k);
        const double z = run ? (atStart ? run->zInStartOfSegment() : run->zInEndOfSegment()) : 0.0;
        maker.add(at, spanElevation, CString(kNetDimElevation) + netDimNumber(z));
    };
    switch (record->kind) {
        case 1: {
            int e = -1;
            // The record names its vertex by id, so the index is looked up anew each time. A
            // network with fewer than two vertices has no span to label.
            if (last < 1 || !net->getVertexIndex(record->id, e)) break;
            if (e == 0) {
                spanLabel(0);
                elevationLabel(0, true);
            } else if (e == last) {
                spanLabel(last - 1);
                elevationLabel(last - 1, false);
            } else {
                // At an inner vertex the outgoing span comes first. For vertex 2 the positions
                // are: 0 for span 2, 1 for span 1, 2 for the start of span 2 and 3 for the end of
                // span 1. Changing this order means changing refreshGripDimensions as well.
                spanLabel(e);
                spanLabel(e - 1);
                elevationLabel(e, true);
                elevationLabel(e - 1, false);
            }
            break;
        }
        case 2: {
            const auto* well = record->id != 0
                                   ? dynamic_cast<const TqDbShaft*>(net->vertexById(record->id))
                                   : nullptr;
            ZcGePoint3dArray grips;
            // The comma operator fills the grip array before it is tested, and only when the well
            // was found.
            if (!well || (well->getGripPoints(grips), grips.isEmpty())) break;
            const ZcGePoint3d c = well->coordinate3d();
            // Halfway between the well's first grip and its centre.
            const ZcGePoint3d at = grips[0] + (c - grips[0]) / 2.0;
            // The diameter is multiplied by 1000 for display, so a stored 1.5 is formatted as
            // 1500.
            maker.add(at, at.z,
                      CString(kNetDimDiameter) + netDimNumber(well->shaftDiameter() * 1000));
            break;
        }
        case 3:
        case 4: {
            const TqDbCase* casing = record->id != 0 ? net->findCase(record->id) : nullptr;
            if (!casing) break;
            ZcGePoint3dArray grips;
            casing->getGripPoints(grips);
            const ZcGePoint3d at = grips[2] + netDimUnit(grips[0] - grips[1]) * k;
            maker.add(
                at, at.z,
                CString(kNetDimLength) + netDimNumber(casing->endDist() - casing->startDist()));
            break;
        }
        default:
            break;
    }
    net->close();
}

// Hands the offset back unchanged and reads neither the label nor the entity, so the network is
// not altered through a label.
ZcGeVector3d TqDbNet::dim_setDimValueFunc(ZcDbDimData*, ZcDbEntity*, double,
                                          const ZcGeVector3d& offset) {
    return offset;
}

// Works on the labels that the hover function left in each record and creates none. Records
// without labels are skipped, and a label is addressed by the position at which it was added.
void TqDbNet::refreshGripDimensions(const ZcArray<GripRecord*>& records) const {
    const double k = tqobGetOutputScale();
    const int last = numVerts() - 1;
    auto spanAt = [&](GripRecord& record, int position, int span) {
        // A record may hold fewer labels than its kind would suggest, so the position is tested
        // before use.
        if (position >= record.dims.length()) return;
        const ZcGePoint3d a = netDimVertexPoint(*this, span),
                          b = netDimVertexPoint(*this, span + 1);
        netDimRewrite(record.dims[position], a + (b - a) / 2.0,
                      CString(kNetDimLength) + netDimNumber(netDimSpanLength(*this, span)));
    };
    auto hideAt = [&](GripRecord& record, int position) {
        if (position < record.dims.length()) netDimHide(record.dims[position]);
    };
    for (GripRecord* record : records) {
        if (!record || record->dims.isEmpty()) continue;
        switch (record->kind) {
            case 1: {
                int e = -1;
                if (last < 1 || !getVertexIndex(record->id, e)) break;
                // An end vertex has one span label at position 0 and one elevation label at
                // position 1. With five vertices last is 4, so vertex 4 uses span 3.
                if (e == 0 || e == last) {
                    spanAt(*record, 0, e == 0 ? 0 : last - 1);
                    hideAt(*record, 1);
                } else {
                    // Same order as on creation: outgoing span, incoming span, then the two
                    // elevations, which are hidden during the drag instead of being recalculated.
                    spanAt(*record, 0, e);
                    spanAt(*record, 1, e - 1);
                    hideAt(*record, 2);
                    hideAt(*record, 3);
                }
                break;
            }
            case 2: {
                const auto* well = record->id != 0
                                       ? dynamic_cast<const TqDbShaft*>(vertexById(record->id))
                                       : nullptr;
                ZcGePoint3dArray grips;
                if (!well || (well->getGripPoints(grips), grips.isEmpty())) break;
                const ZcGePoint3d c = well->coordinate3d();
                netDimRewrite(
                    record->dims[0], grips[0] + (c - grips[0]) / 2.0,
                    CString(kNetDimDiameter) + netDimNumber(well->shaftDiameter() * 1000));
                break;
            }
            case 3: {
                const TqDbCase* casing = record->id != 0 ? findCase(record->id) : nullptr;
                if (!casing) break;
                ZcGePoint3dArray grips;
                casing->getGripPoints(grips);
                const ZcGeVector3d across = netDimUnit(grips[0] - grips[1]).perpVector();
                netDimRewrite(
                    record->dims[0], grips[2] + across * k,
                    CString(kNetDimLength) + netDimNumber(casing->endDist() - casing->startDist()));
                break;
            }
            case 4:
                // For this kind the length label is hidden during the drag, not rewritten.
                if (record->id != 0) hideAt(*record, 0);
                break;
            default:
                break;
        }
    }
}
