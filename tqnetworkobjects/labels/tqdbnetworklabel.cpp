/*
 * Implements a label tied to a network at a vertex, segment, point, case or crossing with a second
 * network. A crossing label stores the other network's id and parameter; two update methods, one
 * for each network, find the crossing again and refresh both parameters. The clearance is worked
 * out through the static `layout_data`, which is filled, read and reset within one call while both
 * networks are open, so evaluations must not overlap. Unknown values travel as one sentinel that
 * must be tested before any arithmetic. Erasing takes the label off the lists of both networks.
 */
#include "tqnetworkobjects/tqdbnetworklabel.h"

#include <cmath>

#include "com/colevariant.h"
#include "tqbase/tqbsfiling.h"
#include "tqbase/tqbsopenlink.h"
#include "tqnetworkobjects/tqdbcase.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqntglobals.h"
#include "tqnetworkobjects/tqntstylemanager.h"
#include "tqnetworkobjects/tqnttexts.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db.h"
#include "zrx/rx/zrxerrorstatus.h"

TQBS_DEFINE_RX_CLASS(TqDbNetworkLabel, L"TqDbLabel", 0, L"TQDBNETWORKLABEL",
                     (TqNt::kClassRegistrations[TqNt::kRegistrationNetworkLabel].text))

TqDbNetworkLabel::LayoutData TqDbNetworkLabel::layout_data;

namespace {

constexpr double kLabelUnset = -1e20;
constexpr const wchar_t* kLabelSource = L"tqnetworkobjects/tqdbnetworklabel";

bool labelIsUnset(double value) {
    // Exact comparison holds because the sentinel is assigned and copied as it is; a value that
    // has been through arithmetic would no longer match.
    return value == kLabelUnset;
}

}  // namespace

TqDbNetworkLabel::TqDbNetworkLabel() = default;

// The caller chooses the type here, while the constructors below fix it by the kind of position
// they take.
TqDbNetworkLabel::TqDbNetworkLabel(LabelNetworkType type, const ZcDbObjectId& labelStyle,
                                   double param, const ZcDbObjectId& net)
    : TqDbLabel(labelStyle, net), m_type(type) {
    placement().initParam(param);
}

TqDbNetworkLabel::TqDbNetworkLabel(const ZcDbObjectId& labelStyle, int vertexIndex,
                                   const ZcDbObjectId& net)
    : TqDbLabel(labelStyle, net), m_type(kVertex) {
    placement().initVertexIndex(vertexIndex);
}

TqDbNetworkLabel::TqDbNetworkLabel(const ZcDbObjectId& labelStyle, int caseNumber, double caseParam,
                                   const ZcDbObjectId& net)
    : TqDbLabel(labelStyle, net), m_type(kCase) {
    placement().initNetworkCase(caseNumber, caseParam);
}

// A crossing is one point with two parameters: `param` on the labelled network goes to the
// placement, `otherParam` on the second network stays in the label.
TqDbNetworkLabel::TqDbNetworkLabel(const ZcDbObjectId& labelStyle, const ZcDbObjectId& otherNet,
                                   double param, double otherParam, const ZcDbObjectId& net)
    : TqDbLabel(labelStyle, net),
      m_type(kIntersection),
      m_otherNetId(otherNet),
      m_otherNetParam(otherParam),
      m_deltaStandard(0.0) {
    placement().initParam(param);
}

TqDbNetworkLabel::TqDbNetworkLabel(const TqDbNetworkLabel& other) : TqDbNetworkLabel() {
    *this = other;
}

TqDbNetworkLabel& TqDbNetworkLabel::operator=(const TqDbNetworkLabel& other) {
    if (this == &other) return *this;
    TqDbLabel::operator=(other);
    m_type = other.m_type;
    return *this;
}

TqDbNetworkLabel::~TqDbNetworkLabel() = default;

TqDbNetworkLabel::LabelNetworkType TqDbNetworkLabel::type() const {
    assertReadEnabled();
    return m_type;
}

TqNt::StyleType TqDbNetworkLabel::styleType() const {
    switch (type()) {
        case kVertex:
            return TqNt::kStyleLabelVertex;
        case kSegment:
            return TqNt::kStyleLabelSegment;
        case kPointOn:
            return TqNt::kStyleLabelPointOn;
        case kCase:
            return TqNt::kStyleLabelCase;
        case kIntersection:
            return TqNt::kStyleLabelIntersection;
        default:
            return static_cast<TqNt::StyleType>(0);
    }
}

ZcDbObjectId TqDbNetworkLabel::otherNetId() const {
    assertReadEnabled();
    return m_otherNetId;
}

void TqDbNetworkLabel::setOtherNetId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_otherNetId = id;
}

double TqDbNetworkLabel::otherNetParam() const {
    assertReadEnabled();
    return m_otherNetParam;
}

void TqDbNetworkLabel::setOtherNetParam(const double& param) {
    assertWriteEnabled();
    m_otherNetParam = param;
}

double TqDbNetworkLabel::deltaStandard() const {
    assertReadEnabled();
    return m_deltaStandard;
}

void TqDbNetworkLabel::setDeltaStandard(const double& distance) {
    assertWriteEnabled();
    m_deltaStandard = distance;
}

CString TqDbNetworkLabel::labelTypeString() const {
    switch (type()) {
        case kVertex:
            return L"Подпись сети - Вершина";
        case kSegment:
            return L"Подпись сети - Участок";
        case kPointOn:
            return L"Подпись сети - Точка на сети";
        case kCase:
            return L"Подпись сети - Футляр";
        case kIntersection:
            return L"Подпись сети - Пересечка";
        default:
            return TqDbLabel::labelTypeString();
    }
}

CString TqDbNetworkLabel::labeledObjectString() const {
    return L"Сеть";
}

bool TqDbNetworkLabel::gripInsertionVisibility() const {
    return type() != kVertex;
}

Zcad::ErrorStatus TqDbNetworkLabel::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {DF34D905-98E3-405E-9E6F-23062691851B}
    *classId = CLSID{0xDF34D905, 0x98E3, 0x405E, {0x9E, 0x6F, 0x23, 0x06, 0x26, 0x91, 0x85, 0x1B}};
    return Zcad::eOk;
}

// ---- The crossing

void TqDbNetworkLabel::initIntersectionLayoutData(TqDbNet* net) const {
    // Decides which network passes above and records both in the shared context. The other network
    // may still be open on return, so the caller must finish with labelEndEvaluation.
    LayoutData& c = layout_data;
    TqDbNet* other = nullptr;
    if (m_otherNetId.isNull() || zcdbOpenObject(other, m_otherNetId, ZcDb::kForRead) != Zcad::eOk) {
        c.upperNet = nullptr;
        c.lowerNet = nullptr;
        return;
    }
    // Recorded before the branches below, so that the network gets closed whichever of them is
    // taken.
    c.otherNetObject = other;
    const double param = placement().param();
    // Without a parameter on the other network its height is unknown. The labelled network is put
    // on top by default, and the unset lower parameter makes clearanceOf stop.
    if (labelIsUnset(m_otherNetParam)) {
        c.upperNet = net;
        c.upperParam = param;
        c.lowerNet = other;
        c.lowerParam = kLabelUnset;
        return;
    }
    // A null `net` gets the sentinel as its height; whichever side it then lands on, clearanceOf
    // finds the null and answers unset.
    const double mine = net ? net->elevationBottom(param, true) : kLabelUnset;
    const double theirs = other->elevationBottom(m_otherNetParam, true);
    // The higher bottom decides: 98.0 here against 100.5 there puts the other network on top.
    // Equal bottoms leave the labelled one there.
    if (mine < theirs) {
        c.upperNet = other;
        c.upperParam = m_otherNetParam;
        c.lowerNet = net;
        c.lowerParam = param;
    } else {
        c.upperNet = net;
        c.upperParam = param;
        c.lowerNet = other;
        c.lowerParam = m_otherNetParam;
    }
}

namespace {

bool labelClearanceViolated(double clearance, double standard) {
    // An unknown clearance counts as a violation. The last test matters for a negative standard:
    // -0.1 against -0.5 passes the second test, yet the pipes overlap in height.
    return labelIsUnset(clearance) || clearance < standard || clearance < 0;
}

void labelEndEvaluation() {
    TqDbNetworkLabel::LayoutData& c = TqDbNetworkLabel::layout_data;
    // Closing must come before the reset, which drops the pointer to the open network.
    if (c.otherNetObject) c.otherNetObject->close();
    c = TqDbNetworkLabel::LayoutData();
}

}  // namespace

double TqDbNetworkLabel::deltaCurrent() const {
    assertReadEnabled();
    // Without its network (of another class, or after the fault, as the host
    // goes on) the label's clearance is not known.
    TqDbNet* net = tqbsOpenLink<TqDbNet>(labeledObject(), ZcDb::kForRead, [](Zcad::ErrorStatus es) {
        zcrx_abort(L"!%s@%d: %s", kLabelSource, __LINE__, zcadErrorStatusText(es));
    });
    if (!net) return kLabelUnset;
    // A fresh context keeps values of an earlier evaluation out of this one.
    layout_data = LayoutData();
    layout_data.label = const_cast<TqDbNetworkLabel*>(this);
    layout_data.net = net;
    initIntersectionLayoutData(net);
    // Measured while both networks are still open, since clearanceOf asks them for elevations.
    const double d = clearanceOf(layout_data);
    net->close();
    labelEndEvaluation();
    return d;
}

bool TqDbNetworkLabel::isDeltaError() const {
    // Each call measures afresh and opens both networks. A label without a second network has an
    // unset clearance and answers true as well, so the result means something only for a crossing.
    return labelClearanceViolated(deltaCurrent(), deltaStandard());
}

bool TqDbNetworkLabel::findIntesectionPoint(TqDbNet* net, TqDbNet* other, double param, double,
                                            ZcGePoint2d& point, double& netParam,
                                            double& otherNetParam) {
    // Of all crossings, the one nearest in plan to the point at `param` on `net` is chosen. The
    // three outputs are written only on success, so after false they hold what the caller put
    // there.
    if (!net || !other) return false;
    ZcGePoint3d reference;
    // A parameter that gives no point makes the origin the reference for the search.
    if (net->getPointAtParam(param, reference) != Zcad::eOk) reference = ZcGePoint3d::kOrigin;
    ZcGePoint3dArray points;
    net->intersectWith(other, ZcDb::kOnBothOperands, points);
    ZcGePoint2d chosen(kLabelUnset, kLabelUnset);
    // A single crossing is accepted however far it lies from the reference. Among several the
    // nearest wins, and the first of equals: from (10, 0), the crossing at (13, 0) beats the one
    // at (4, 0). With no crossings the loop leaves `chosen` unset.
    if (points.length() == 1) {
        chosen = ZcGePoint2d(points[0].x, points[0].y);
    } else {
        double best = 1e10;
        const ZcGePoint2d from(reference.x, reference.y);
        for (const ZcGePoint3d& p : points) {
            const ZcGePoint2d at(p.x, p.y);
            const double d = at.distanceTo(from);
            if (d < best) {
                best = d;
                chosen = at;
            }
        }
    }
    if (chosen.isEqualTo(ZcGePoint2d(kLabelUnset, kLabelUnset))) return false;
    // The search was in plan, so both networks are asked for the parameter of the point at height
    // 0.
    const ZcGePoint3d flat(chosen.x, chosen.y, 0.0);
    double a = 0, b = 0;
    if (net->getParamAtPoint(flat, a) != Zcad::eOk || other->getParamAtPoint(flat, b) != Zcad::eOk)
        return false;
    point = chosen;
    netParam = a;
    otherNetParam = b;
    return true;
}

void TqDbNetworkLabel::followIntersection(TqDbNet* net, TqDbNet* other) {
    ZcGePoint2d point;
    double netParam = 0, otherParam = 0;
    if (findIntesectionPoint(net, other, placement().param(), m_otherNetParam, point, netParam,
                             otherParam)) {
        // Both parameters change together, so that they keep describing the same point.
        placement().setParam(netParam);
        m_otherNetParam = otherParam;
    } else {
        // Only the other parameter is unset. The placement keeps its last value, so a later update
        // searches from the last known crossing and can restore the label.
        m_otherNetParam = kLabelUnset;
    }
}

void TqDbNetworkLabel::updateLabelByObject(TqDbNet* net) {
    assertWriteEnabled();
    // The other types store nothing about a second network, so there is nothing to follow.
    if (m_type != kIntersection) return;
    TqDbNet* other = nullptr;
    // If the other network cannot be opened, the stored parameters stay as they were.
    if (zcdbOpenObject(other, m_otherNetId, ZcDb::kForRead) != Zcad::eOk) return;
    followIntersection(net, other);
    other->close();
}

void TqDbNetworkLabel::updateLabelByReference(TqDbNet* otherNet) {
    // The mirror of updateLabelByObject: here the second network is passed in and the labelled one
    // is opened. The one passed in is left open for the caller.
    assertWriteEnabled();
    if (m_type != kIntersection) return;
    TqDbNet* net = nullptr;
    if (zcdbOpenObject(net, labeledObject(), ZcDb::kForRead) != Zcad::eOk) return;
    followIntersection(net, otherNet);
    net->close();
}

double TqDbNetworkLabel::clearanceOf(const LayoutData& c) {
    // The lower parameter is the one that initIntersectionLayoutData marks as unset when the
    // crossing is lost.
    if (!c.upperNet || !c.lowerNet || labelIsUnset(c.lowerParam)) return kLabelUnset;
    const double bottom = c.upperNet->elevationBottom(c.upperParam, true);
    const double top = c.lowerNet->elevationTop(c.lowerParam, true);
    // Subtracting a sentinel would give a huge number that labelIsUnset no longer recognises, so
    // both heights are tested first.
    if (labelIsUnset(bottom) || labelIsUnset(top)) return kLabelUnset;
    // An upper bottom of 100.50 over a lower top of 100.20 gives 0.30; a negative result means
    // that the pipes overlap in height.
    return bottom - top;
}

// ---- Erasing and filing

Zcad::ErrorStatus TqDbNetworkLabel::subErase(bool erasing) {
    if (isUndoing()) return Zcad::eOk;
    // Refused before the base erase takes what the label owns along with it.
    if (tqdbIsEntityLayerLocked(labeledObject())) return Zcad::eOnLockedLayer;
    // The lists below are touched only after the base erase succeeded, so a refused erase leaves
    // the label on both of them.
    const Zcad::ErrorStatus es = TqDbLabel::subErase(erasing);
    if (es != Zcad::eOk) return es;
    // The network erasing its own labels keeps its list itself.
    if (isEraseByOwner()) return Zcad::eOk;
    TqDbNet* net = nullptr;
    // A network that cannot be opened for writing is passed over, and the erase still succeeds.
    if (zcdbOpenObject(net, labeledObject(), ZcDb::kForWrite) == Zcad::eOk) {
        net->labelSet().labelRemove(objectId());
        net->close();
    }
    // The second network holds this label as a reference, not among its own labels, hence the
    // different removal. `net` can be reused because the first network is closed by now.
    if (!m_otherNetId.isNull() && zcdbOpenObject(net, m_otherNetId, ZcDb::kForWrite) == Zcad::eOk) {
        net->labelSet().referenceRemove(objectId());
        net->close();
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbNetworkLabel::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbLabel::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    // dwgInFields reads in exactly this order; a field added or moved here needs the same change
    // there and a new version number.
    filer->writeUInt8(m_type);
    filer->writeSoftPointerId(m_otherNetId);
    filer->writeDouble(m_otherNetParam);
    filer->writeDouble(m_deltaStandard);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbNetworkLabel::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbLabel::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // The fields below belong to version 1; with another accepted version the members keep their
    // values.
    if (version != 1) return filer->filerStatus();
    // Reading into locals keeps this class's members unchanged when the stream fails midway,
    // though the base part has been read by then.
    std::uint8_t type = kNoType;
    ZcDbSoftPointerId other;
    double otherParam = kLabelUnset, standard = 0;
    filer->readUInt8(&type);
    filer->readSoftPointerId(&other);
    filer->readDouble(&otherParam);
    filer->readDouble(&standard);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_type = static_cast<LabelNetworkType>(type);
    m_otherNetId = other;
    m_otherNetParam = otherParam;
    m_deltaStandard = standard;
    return Zcad::eOk;
}
