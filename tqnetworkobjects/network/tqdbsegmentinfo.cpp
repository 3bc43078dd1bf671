/*
 * Keeps the data of one network segment: pipe sizes and texts, end elevations, channel and
 * casings. The record relies on its owning net for access checks and finds its geometry by asking
 * the net for its own index. Without a net the checks are skipped and the lengths answer the unset
 * value. Whether the segment is a pipe or a cable run follows from two texts, and that decides
 * whether the dimension getters give stored numbers or the unset value. Filing writes the newest
 * layout and reads the older ones too, so the net must know its own version before its segments
 * are read.
 */
#include "tqnetworkobjects/tqdbsegmentinfo.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "../internal/tqntfiling.h"
#include "../internal/tqntrecordpool.h"
#include "tqbase/tqbslibrarypool.h"
#include "tqnetworkobjects/tqdbcase.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbnetworklabel.h"
#include "tqstyles/tqstcontent.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqobjects/tqdb3dpolyline.h"

namespace {

void writeSegmentText(ZcDbDwgFiler* filer, const CString& text) {
    filer->writeString(static_cast<const wchar_t*>(text));
}

// A count filed as one bit in the oldest layouts.
Zcad::ErrorStatus readSegmentBitCount(ZcDbDwgFiler* filer, std::int32_t& count) {
    // One bit can only say none or one, so a set bit gives 1 and a clear bit 0. If the read fails,
    // the count keeps its former value.
    bool bit = false;
    const Zcad::ErrorStatus es = filer->readBool(&bit);
    if (es == Zcad::eOk) count = bit ? 1 : 0;
    return es;
}

}  // namespace

TqDbSegmentInfo::TqDbSegmentInfo(TqDbNet* net)
    : m_channel(this), m_pNet(net), m_foundationName(L"Естественное") {
    // The net supplies the starting diameter and bias; a record without a net keeps the initial
    // values of its members.
    if (net) {
        m_pipeDiam = net->pipeDiamDefault();
        m_bias = net->minBias();
    }
}

TqDbSegmentInfo::~TqDbSegmentInfo() {
    // The record owns the casings in its list. One that removeCase has taken out is no longer
    // reached here.
    for (int i = 0; i < m_cases.length(); ++i) delete m_cases[i];
}

namespace {

// A network held until the program ends still gives its records back.
TqBsLibraryPool<TqNtRecordPool> g_segmentInfoPool;

// The pool hands out blocks of exactly this class's size, which is why both operators below test
// the size first.
TqNtRecordPool& segmentInfoPool() {
    return g_segmentInfoPool.get(sizeof(TqDbSegmentInfo));
}

}  // namespace

void* TqDbSegmentInfo::operator new(std::size_t size) {
    // An object of another size, such as a larger derived one, goes to the general heap.
    if (size != sizeof(TqDbSegmentInfo)) return ::operator new(size);
    return segmentInfoPool().take();
}

void TqDbSegmentInfo::operator delete(void* record, std::size_t size) noexcept {
    // This test must mirror the one in operator new, so that a pool block returns to the pool and
    // a heap block to the heap.
    if (size != sizeof(TqDbSegmentInfo)) return ::operator delete(record);
    segmentInfoPool().give(record);
}

void TqDbSegmentInfo::assertRead() const {
    // The segment has no open state of its own, so the net's state stands for it. A record without
    // a net can be read freely.
    if (m_pNet) m_pNet->assertReadEnabled();
}

void TqDbSegmentInfo::assertWrite() const {
    // The two flags ask the net to record undo state and to mark itself modified. Setters
    // therefore have to call this before they change a member, or undo would keep the new value.
    if (m_pNet) m_pNet->assertWriteEnabled(true, true);
}

// Takes over the source's stored values, its net included. The casings are not shared: they are
// owned pointers, and two records holding the same ones would both delete them.
void TqDbSegmentInfo::copy(const TqDbSegmentInfo* source) {
    if (!source || source == this) return;
    // The net is taken over first, so the read check on the next line falls on the source's net.
    m_pNet = source->m_pNet;
    if (m_pNet) m_pNet->assertReadEnabled();
    // Stored values, not the getters' answers: a cable run's diameters stay
    // what they were instead of turning into the unset value.
    m_pipeDiam = source->m_pipeDiam;
    m_bias = source->m_bias;
    m_materialPipe = source->m_materialPipe;
    m_typePipe = source->m_typePipe;
    m_zStart = source->m_zStart;
    m_zEnd = source->m_zEnd;
    m_inChannel = source->m_inChannel;
    m_channel.copyFrom(&source->m_channel);
    m_pipeCount = source->m_pipeCount;
    m_cableCount = source->m_cableCount;
    m_foundationNatural = source->m_foundationNatural;
    m_foundationName = source->m_foundationName;
    m_foundationWidth = source->m_foundationWidth;
    m_pipeDiameterConditional = source->m_pipeDiameterConditional;
    m_wallWidth = source->m_wallWidth;
    m_pipeGost = source->m_pipeGost;
    m_pipeName = source->m_pipeName;
    m_pipeIsolation = source->m_pipeIsolation;
    m_pipeTag1 = source->m_pipeTag1;
    m_pipeTag2 = source->m_pipeTag2;
    m_pipeTag3 = source->m_pipeTag3;
    m_isolationType = source->m_isolationType;
    m_isolationGost = source->m_isolationGost;
    m_isolationName = source->m_isolationName;
}

// ---- Texts

#define TQNT_SEGMENT_TEXT(GETTER, SETTER, ARG, MEMBER) \
    CString TqDbSegmentInfo::GETTER() const {          \
        assertRead();                                  \
        return MEMBER;                                 \
    }                                                  \
    void TqDbSegmentInfo::SETTER(ARG text) {           \
        assertWrite();                                 \
        MEMBER = text;                                 \
    }

// Setting the pipe type or the pipe name does more than store a text: hasPipe looks at both, so
// clearing the two turns the segment into a cable run for the dimension getters.
TQNT_SEGMENT_TEXT(materialPipe, setMaterialPipe, CString, m_materialPipe)
TQNT_SEGMENT_TEXT(typePipe, setTypePipe, const CString&, m_typePipe)
TQNT_SEGMENT_TEXT(pipeName, setPipeName, const CString&, m_pipeName)
TQNT_SEGMENT_TEXT(pipeGost, setPipeGost, const CString&, m_pipeGost)
TQNT_SEGMENT_TEXT(pipeIsolation, setPipeIsolation, const CString&, m_pipeIsolation)
TQNT_SEGMENT_TEXT(isolationName, setIsolationName, const CString&, m_isolationName)
TQNT_SEGMENT_TEXT(isolationType, setIsolationType, const CString&, m_isolationType)
TQNT_SEGMENT_TEXT(isolationGost, setIsolationGost, const CString&, m_isolationGost)
TQNT_SEGMENT_TEXT(foundationName, setFoundationName, CString, m_foundationName)
TQNT_SEGMENT_TEXT(pipeTag1, setPipeTag1, const CString&, m_pipeTag1)
TQNT_SEGMENT_TEXT(pipeTag2, setPipeTag2, const CString&, m_pipeTag2)
TQNT_SEGMENT_TEXT(pipeTag3, setPipeTag3, const CString&, m_pipeTag3)

#undef TQNT_SEGMENT_TEXT

// ---- Dimensions

bool TqDbSegmentInfo::hasPipe() const {
    // Either text is enough to make the segment a pipe. The answer is worked out on each call, so
    // there is no flag to keep in step with the texts.
    return !m_typePipe.IsEmpty() || !m_pipeName.IsEmpty();
}

int TqDbSegmentInfo::isCable() const {
    return hasPipe() ? 0 : 1;
}

double TqDbSegmentInfo::pipeDiam() const {
    assertRead();
    // The stored diameter is hidden for a cable run, not lost: it is answered again once a type or
    // name is set.
    return hasPipe() ? m_pipeDiam : TqNt::kNoValue;
}

void TqDbSegmentInfo::setPipeDiam(double diameter) {
    assertWrite();
    m_pipeDiam = diameter;
}

double TqDbSegmentInfo::wallWidth() const {
    assertRead();
    return hasPipe() ? m_wallWidth : TqNt::kNoValue;
}

void TqDbSegmentInfo::setWallWidth(double width) {
    assertWrite();
    m_wallWidth = width;
}

double TqDbSegmentInfo::pipeDiameterOuter() const {
    assertRead();
    // The stored diameter is the inner one, so the wall counts twice: a diameter of 100 with a
    // wall of 5 gives 110. The unset value is answered as it is and never enters the sum.
    return hasPipe() ? m_pipeDiam + 2 * m_wallWidth : TqNt::kNoValue;
}

double TqDbSegmentInfo::pipeDiameterConditional() const {
    assertRead();
    return hasPipe() ? m_pipeDiameterConditional : TqNt::kNoValue;
}

void TqDbSegmentInfo::setPipeDiameterConditional(double diameter) {
    assertWrite();
    m_pipeDiameterConditional = diameter;
}

double TqDbSegmentInfo::foundationWidth() const {
    assertRead();
    return m_foundationWidth;
}

void TqDbSegmentInfo::setFoundationWidth(double width) {
    assertWrite();
    m_foundationWidth = width;
}

bool TqDbSegmentInfo::isFoundationNatural() const {
    return m_foundationNatural;
}

void TqDbSegmentInfo::setIsFoundationNatural(bool natural) {
    assertWrite();
    m_foundationNatural = natural;
}

int TqDbSegmentInfo::pipeCount() const {
    assertRead();
    return m_pipeCount;
}

void TqDbSegmentInfo::setPipeCount(int count) {
    assertWrite();
    m_pipeCount = count;
}

int TqDbSegmentInfo::cableCount() const {
    assertRead();
    return m_cableCount;
}

void TqDbSegmentInfo::setCableCount(int count) {
    assertWrite();
    m_cableCount = count;
}

int TqDbSegmentInfo::isInChannel() const {
    assertRead();
    return m_inChannel ? 1 : 0;
}

void TqDbSegmentInfo::setInChannel(int inChannel) {
    assertWrite();
    // Any number other than zero counts as true, so isInChannel answers just 0 or 1.
    m_inChannel = inChannel != 0;
}

TqDbChannel* TqDbSegmentInfo::getChannel() {
    assertRead();
    // The channel is a member of the record, so the pointer is good only as long as the record
    // lives and must not be deleted.
    return &m_channel;
}

const TqDbChannel* TqDbSegmentInfo::getChannel() const {
    assertRead();
    return &m_channel;
}

// ---- Elevations

void TqDbSegmentInfo::setZInStartOfSegment(double z) {
    assertWrite();
    m_zStart = z;
}

void TqDbSegmentInfo::setZInEndOfSegment(double z) {
    assertWrite();
    m_zEnd = z;
}

void TqDbSegmentInfo::setBias(double bias) {
    assertWrite();
    m_bias = bias;
}

// Turns the elevation z of the pipe's outer bottom into that of another level of the pipe. With
// withSlope set, the bias is used as an angle in radians; otherwise the pipe is taken as level.
double TqDbSegmentInfo::elevationByType(double z, TqNt::ElevationType type, int withSlope) const {
    // The bottom is z itself, so it is answered before the pipe test and is available for cable
    // runs too.
    if (type == TqNt::kElevationBottom) return z;
    // A type outside the known range is treated like the bottom.
    if (type < TqNt::kElevationDefault || type > TqNt::kElevationBottom) return z;
    assertRead();
    const bool gravity = m_pNet && m_pNet->isSelfFlowing();
    // The default level depends on the net: the outer bottom in a pressure network, the tray,
    // which is the inner bottom, in a self-flowing one.
    if (type == TqNt::kElevationDefault && !gravity) return z;
    const double angle = withSlope ? m_bias : 0.0;
    // For a vertical pipe the cosine is practically zero and the divisions below would give huge
    // numbers, so the higher of the two ends is answered instead.
    if (std::abs(angle - TqNt::kHalfPi) <= DBL_EPSILON) return std::max(m_zStart, m_zEnd);
    // A cable run has no pipe levels: the unset value itself, not arithmetic
    // on it.
    if (!hasPipe()) return TqNt::kNoValue;
    // Wall and diameter are measured across the pipe, and dividing by the cosine gives their
    // vertical extent. With z 10, diameter 0.4, wall 0.05 and a level pipe, the tray is 10.05, the
    // axis 10.25, the crown 10.45 and the top 10.5. At a slope of 60 degrees the cosine is 0.5 and
    // the top becomes 11.
    const double c = std::cos(angle);
    switch (type) {
        case TqNt::kElevationDefault:
        case TqNt::kElevationTray:
            return z + m_wallWidth / c;
        case TqNt::kElevationCrown:
            return z + (m_pipeDiam + m_wallWidth) / c;
        case TqNt::kElevationTop:
            return z + (m_pipeDiam + 2 * m_wallWidth) / c;
        case TqNt::kElevationAxis:
            return z + (m_pipeDiam / 2 + m_wallWidth) / c;
        default:
            return z;
    }
}

double TqDbSegmentInfo::startElevation(TqNt::ElevationType type) const {
    // The zero leaves the slope out, so wall and diameter are added at their plain size whatever
    // the bias is.
    return elevationByType(m_zStart, type, 0);
}

double TqDbSegmentInfo::endElevation(TqNt::ElevationType type) const {
    return elevationByType(m_zEnd, type, 0);
}

// ---- Geometry through the owner

int TqDbSegmentInfo::ownIndex() const {
    // Gives -1 without a net. The methods below test for a negative index before they use m_pNet,
    // and that test also covers the missing net.
    return m_pNet ? m_pNet->segmentIndex(this) : -1;
}

double TqDbSegmentInfo::bulge() const {
    const int i = ownIndex();
    // The last vertex starts no span: with 4 vertices the valid indexes are 0 to 2, and others
    // count as straight.
    if (i < 0 || i >= m_pNet->numVerts() - 1) return 0.0;
    return m_pNet->bulgeAt(i);
}

int TqDbSegmentInfo::setBulge(double bulge) {
    assertWrite();
    const int i = ownIndex();
    // Answers 0 when there is no net to hold the bulge, and 1 once it has been passed on.
    if (i < 0) return 0;
    m_pNet->setBulgeAt(i, bulge);
    return 1;
}

double TqDbSegmentInfo::length2d() const {
    ZcGePoint3d p1, p2;
    double b = 0.0;
    const int i = ownIndex();
    // The index is tested first, so the net is not touched when there is none.
    if (i < 0 || !m_pNet->getSegment(i, p1, p2, b)) return TqNt::kNoValue;
    // Only x and y go into the chord, which makes this the length in plan.
    const double chord = ZcGePoint2d(p1.x, p1.y).distanceTo(ZcGePoint2d(p2.x, p2.y));
    // A straight span has to leave here, because with a zero bulge the formula below would divide
    // zero by zero.
    if (std::abs(b) < 1e-10) return chord;
    // The arc of included angle 4·atan(bulge) over the chord.
    const double angle = 4 * std::atan(std::abs(b));
    // For a chord of 10 and a bulge of 1 the angle is pi, a half circle, and the length is 10 * pi
    // / 2, about 15.71. The sign of the bulge gives just the direction of the turn, so its
    // absolute value is enough.
    return chord * angle / (2 * std::sin(angle / 2));
}

double TqDbSegmentInfo::length3d() const {
    ZcGePoint3d p1, p2;
    double b = 0.0;
    const int i = ownIndex();
    if (i < 0 || !m_pNet->getSegment(i, p1, p2, b)) return TqNt::kNoValue;
    if (std::abs(b) < 1e-10) return p1.distanceTo(p2);
    // An arc whose ends differ in height has no simple length formula here, so a temporary
    // polyline of one span is sampled and the distances between the points are added up.
    TqDb3dPolyline path(1.0);
    // A bulge belongs to the vertex where its span starts, so the second vertex carries zero.
    path.addVertexAt(0, p1, b);
    path.addVertexAt(1, p2, 0.0);
    ZcGePoint3dArray points;
    if (path.getSamplePointsAt(0, points) != Zcad::eOk) return TqNt::kNoValue;
    double length = 0.0;
    // The sum of straight pieces comes close to the curve's length but does not exceed it when the
    // points lie on the curve.
    for (int k = 1; k < points.length(); ++k) length += points[k - 1].distanceTo(points[k]);
    return length;
}

// ---- Tooltip

CString TqDbSegmentInfo::tooltip(const CString& content, double param) const {
    // Without a net there is no segment data to offer, so the content is resolved on its own.
    if (!m_pNet) return tqstContentToDisplay(content, nullptr);
    TqStFeatureData data;
    TqDbNetworkLabel label(TqDbNetworkLabel::kSegment, ZcDbObjectId(), param, m_pNet->objectId());
    // The layout data is static and shared, so it is filled with this label and net before the
    // text is resolved.
    TqDbNetworkLabel::layout_data.label = &label;
    TqDbNetworkLabel::layout_data.net = m_pNet;
    TqDbNetworkLabel::connectToLabelStyleDataSegment(data);
    const CString text = tqstContentToDisplay(content, &data);
    // The shared data still points at the local label, which ends with this method. It has to be
    // cleared after the text is made and before the return.
    TqDbNetworkLabel::layout_data = TqDbNetworkLabel::LayoutData();
    return text;
}

// ---- Casings

void TqDbSegmentInfo::addCase(TqDbCase* casing) {
    if (!casing) return;
    assertWrite();
    // From here the record owns the casing and deletes it in its destructor, so the caller must
    // not.
    m_cases.append(casing);
    casing->setOwnerSegment(this);
}

int TqDbSegmentInfo::numberCases() const {
    assertRead();
    return m_cases.length();
}

void TqDbSegmentInfo::removeCase(int index) {
    assertWrite();
    if (index < 0 || index >= m_cases.length()) return;
    // The pointer leaves the list without being deleted, so a caller who wants to keep or delete
    // the casing must fetch it with getCase first. Later casings move down: after removing index 1
    // of three, the former index 2 is 1.
    m_cases.removeAt(index);
}

TqDbCase* TqDbSegmentInfo::getCase(int index) const {
    // An index out of range answers null. A casing returned from here still belongs to the record.
    return index >= 0 && index < m_cases.length() ? m_cases[index] : nullptr;
}

// ---- Filing

Zcad::ErrorStatus TqDbSegmentInfo::dwgOutFields(ZcDbDwgFiler* filer) const {
    // The version stands first because it decides how dwgInFields reads all that follows. Any
    // change to the order or types below needs a new version number and a matching branch there.
    filer->writeInt16(kCurrentVersion);
    filer->writeDouble(m_wallWidth);
    filer->writeDouble(m_pipeDiameterConditional);
    // The order of this list is the file order and must match the list in dwgInFields; the
    // isolation name comes before its standard text in both.
    for (const CString* text :
         {&m_pipeName, &m_pipeGost, &m_pipeIsolation, &m_pipeTag1, &m_pipeTag2, &m_pipeTag3,
          &m_isolationType, &m_isolationName, &m_isolationGost})
        writeSegmentText(filer, *text);
    filer->writeBoolean(m_foundationNatural);
    writeSegmentText(filer, m_foundationName);
    filer->writeDouble(m_foundationWidth);
    filer->writeBoolean(m_inChannel);
    m_channel.dwgOutFields(filer);
    filer->writeInt32(m_pipeCount);
    filer->writeInt32(m_cableCount);
    filer->writeDouble(m_pipeDiam);
    filer->writeDouble(m_zStart);
    filer->writeDouble(m_zEnd);
    filer->writeDouble(m_bias);
    writeSegmentText(filer, m_materialPipe);
    writeSegmentText(filer, m_typePipe);
    filer->writeDouble(m_water);
    // The count is filed in 16 bits, which holds up to 32767 casings, and stands before them so
    // that the reader knows how many to expect.
    filer->writeInt16(static_cast<std::int16_t>(m_cases.length()));
    for (int i = 0; i < m_cases.length(); ++i) m_cases[i]->dwgOutFields(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSegmentInfo::dwgInFields(ZcDbDwgFiler* filer) {
    std::int16_t version = 0;
    // Nets before version 6 filed their segments without a version number. Reading one there would
    // consume the first bytes of real data, so the version stays 0.
    if (m_pNet && m_pNet->versionTqDbNet() >= 6) {
        if (Zcad::ErrorStatus es = filer->readInt16(&version); es != Zcad::eOk) return es;
    }
    // An unknown layout is refused before any field is read.
    if (version < 0 || version > kCurrentVersion) return Zcad::eMakeMeProxy;
    m_version = version;
    // Later layouts put their fields in front of the older ones, so the blocks run from newest to
    // oldest. A version 3 record skips this block, reads the foundation, the channel and the two
    // counts as bits, and then the tail. Fields of skipped blocks keep their values.
    if (version >= 5) {
        filer->readDouble(&m_wallWidth);
        filer->readDouble(&m_pipeDiameterConditional);
        for (CString* text : {&m_pipeName, &m_pipeGost, &m_pipeIsolation, &m_pipeTag1, &m_pipeTag2,
                              &m_pipeTag3, &m_isolationType, &m_isolationName, &m_isolationGost})
            if (Zcad::ErrorStatus es = tqntReadText(filer, *text); es != Zcad::eOk) return es;
    }
    if (version >= 3) {
        filer->readBoolean(&m_foundationNatural);
        if (Zcad::ErrorStatus es = tqntReadText(filer, m_foundationName); es != Zcad::eOk)
            return es;
        filer->readDouble(&m_foundationWidth);
    }
    if (version >= 2) {
        filer->readBoolean(&m_inChannel);
        // The channel is read only from a stream that is still in order.
        if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
        if (Zcad::ErrorStatus es = m_channel.dwgInFields(filer); es != Zcad::eOk) return es;
        // The counts became full integers in version 4; versions 2 and 3 hold one bit for each.
        if (version >= 4) {
            filer->readInt32(&m_pipeCount);
            filer->readInt32(&m_cableCount);
        } else {
            readSegmentBitCount(filer, m_pipeCount);
            readSegmentBitCount(filer, m_cableCount);
        }
    }
    // Catches the failures of the plain reads above, whose own results are not looked at.
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    return readTail(filer, version);
}

// Items 20 to 26 of every layout, then the casings from version 1.
Zcad::ErrorStatus TqDbSegmentInfo::readTail(ZcDbDwgFiler* filer, int version) {
    filer->readDouble(&m_pipeDiam);
    filer->readDouble(&m_zStart);
    filer->readDouble(&m_zEnd);
    filer->readDouble(&m_bias);
    if (Zcad::ErrorStatus es = tqntReadText(filer, m_materialPipe); es != Zcad::eOk) return es;
    if (Zcad::ErrorStatus es = tqntReadText(filer, m_typePipe); es != Zcad::eOk) return es;
    filer->readDouble(&m_water);
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    // Version 0 ends with the value just read. Looking for a casing count there would run into
    // whatever follows the segment.
    return version >= 1 ? readCases(filer) : Zcad::eOk;
}

Zcad::ErrorStatus TqDbSegmentInfo::readCases(ZcDbDwgFiler* filer) {
    std::int16_t count = 0;
    if (Zcad::ErrorStatus es = filer->readInt16(&count); es != Zcad::eOk) return es;
    // Read aside: a count the stream cannot hold fails on its first missing
    // casing, and the casings the record already has stay as they were.
    ZcArray<TqDbCase*> read;
    Zcad::ErrorStatus es = Zcad::eOk;
    // A count of zero or less runs no pass and adds nothing.
    for (int i = 0; i < count && es == Zcad::eOk; ++i) {
        auto* casing = new TqDbCase(this);
        es = casing->dwgInFields(filer);
        if (es == Zcad::eOk) es = filer->filerStatus();
        // The casing is appended even when its read failed, so the cleanup below deletes that one
        // as well.
        read.append(casing);
    }
    if (es != Zcad::eOk) {
        for (int i = 0; i < read.length(); ++i) delete read[i];
        return es;
    }
    // Ownership passes from the local array to the record here, after every casing has been read
    // successfully.
    for (int i = 0; i < read.length(); ++i) m_cases.append(read[i]);
    return Zcad::eOk;
}
