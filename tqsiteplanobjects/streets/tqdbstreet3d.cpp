/*
 * Keeps the record of a 3D street entity: what it joins at each end, the junction points and
 * vertex indices there, the vertices it owns, its cross sections and its offset colours. Most of
 * this sits in m_f, whose write() hands out the fields for change, while a few values sit in
 * m_beside and are changed directly. Filing writes both groups in one fixed sequence, and
 * dwgInFields() reads that sequence through readFields() into separate objects before moving them
 * into the street. When a changed or erased street closes, subClose() reports it to the drawing's
 * street bookkeeping through tqcvStreetChanged(). AddWidth() and ClearAddedWidth() work as a pair
 * through addedWidthCount.
 */
#include "tqsiteplanobjects/tqdbstreet3d.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "tqbase/tqbsfiling.h"
#include "tqsiteplanobjects/tqcvglobals.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/ed/zedprompts.h"

namespace {

// The stream width of the items that counts bound: tag byte and payload.
constexpr std::size_t k3dIdBytes = 1 + 8;
constexpr std::size_t k3dInt32Bytes = 1 + 4;
constexpr std::size_t k3dPoint3dBytes = 1 + 24;
// A vertex record takes at least its point, radius, join type, three counts,
// its section index and two more counts.
constexpr std::size_t k3dVertexBytes = (1 + 24) + (1 + 8) + 7 * k3dInt32Bytes;
// A colour block: the bytes item's length and its bytes.
constexpr std::size_t k3dColorItemBytes = 1 + 4 + TqDbStreet3D::kColorBlockBytes;
// The colour block holds a marker, the packed colour value (method in the
// top byte, then the index or RGB) and zeros; a colour-book name is not
// kept, the colour itself is.
constexpr std::uint32_t k3dColorBlockMarker = 0x3143'5154;  // "TQC1"
// The value follows the four marker bytes directly, so it fills bytes 4 to 7 of the block.
constexpr std::size_t k3dColorValueOffset = 4;

int street3dMagnitude(int index) {
    return index < 0 ? -index : index;
}

// The size is cast to int so that a negative index is compared as signed and refused. An empty
// list refuses any index.
template <class T>
bool street3dWithin(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size());
}

// An index past the end repeats the last entry: with the list {4, 7}, index 1 and index 5 both
// give 7. An empty list or a negative index gives none.
template <class T>
T street3dEntryOrLast(const std::vector<T>& list, int index, T none) {
    if (list.empty() || index < 0) return none;
    return index < static_cast<int>(list.size()) ? list[index] : list.back();
}

// An index out of range gives the origin, which a caller cannot tell from a real point at the
// origin. Check the index first where that matters.
ZcGePoint3d street3dPointAt(const std::vector<ZcGePoint3d>& list, int index) {
    return street3dWithin(list, index) ? list[index] : ZcGePoint3d();
}

// The whole block is cleared first, so the bytes behind the marker and value are written as zeros
// and not as leftover stack contents.
void street3dColorToBlock(const ZcCmColor& color, unsigned char* block) {
    std::memset(block, 0, TqDbStreet3D::kColorBlockBytes);
    const std::uint32_t value = color.color();
    std::memcpy(block, &k3dColorBlockMarker, sizeof k3dColorBlockMarker);
    std::memcpy(block + k3dColorValueOffset, &value, sizeof value);
}

// The result goes into a local colour first, so the caller's colour stays as it was when the
// marker differs or setColor() refuses the value.
bool street3dColorFromBlock(const unsigned char* block, ZcCmColor& color) {
    std::uint32_t marker = 0, value = 0;
    std::memcpy(&marker, block, sizeof marker);
    std::memcpy(&value, block + k3dColorValueOffset, sizeof value);
    if (marker != k3dColorBlockMarker) return false;
    ZcCmColor read;
    if (read.setColor(value) != Zcad::eOk) return false;
    color = read;
    return true;
}

// Reads a count and then that many items through readItem. An item joins the list only when both
// its own read and the filer's status are good, so a failure at the third item leaves two in the
// list and returns the error. Callers must go by the status, not by the list's length.
template <class T, class Read>
Zcad::ErrorStatus street3dReadCounted(ZcDbDwgFiler* filer, std::size_t itemBytes,
                                      std::vector<T>& list, Read&& readItem) {
    std::int32_t count = 0;
    Zcad::ErrorStatus es = tqbsReadCount(filer, count, itemBytes);
    list.clear();
    for (std::int32_t i = 0; i < count && es == Zcad::eOk; ++i) {
        T item{};
        es = readItem(item);
        if (es == Zcad::eOk) es = filer->filerStatus();
        if (es == Zcad::eOk) list.push_back(std::move(item));
    }
    return es;
}

Zcad::ErrorStatus street3dReadSoftId(ZcDbDwgFiler* filer, ZcDbObjectId& id) {
    ZcDbSoftPointerId read;
    const Zcad::ErrorStatus es = filer->readSoftPointerId(&read);
    id = read;
    return es;
}

// NaN and infinite coordinates are refused. The error is also set on the filer, so code that looks
// only at filerStatus() sees the failure too.
Zcad::ErrorStatus street3dReadPoint(ZcDbDwgFiler* filer, ZcGePoint3d& point) {
    const Zcad::ErrorStatus es = filer->readPoint3d(&point);
    if (es != Zcad::eOk) return es;
    if (std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z))
        return Zcad::eOk;
    filer->setFilerStatus(Zcad::eInvalidInput);
    return Zcad::eInvalidInput;
}

// An id for which no entity name can be had is passed over silently.
void street3dRedrawStreet(const ZcDbObjectId& id) {
    ads_name name;
    if (zcdbGetZdsName(name, id) == RTNORM) zcdbEntUpd(name);
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbStreet3D, L"TqDbCurve", 3071, L"TQDBSTREET3D",
                     {TqCv::kModuleName, L"Object of TqDbStreet3D", TqCv::kFillerObjects})

TqDbStreet3D::TqDbStreet3D() = default;

// The records go with the fields: a street being destroyed changes nothing.
TqDbStreet3D::~TqDbStreet3D() = default;

// The reference that write() returns is dropped on purpose: the call is made for its effect on the
// street, and the vertex has its own data.
void TqDbStreet3D::vertexChanged() {
    m_f.write();
}

void TqDbStreet3D::vertexDisowned() {
    m_f.disowned();
}

// The pointer leads into the street's own fields, so it must not be kept beyond the street.
// Callers have to expect null, which is what an object of a derived class returns.
const TqRsStreetSection* TqDbStreet3D::vertexSections() const {
    // Class identity, not derivation: a class derived from the 3D street
    // keeps its bands in its own vertices.
    return isA() == desc() ? &m_f->streetSections : nullptr;
}

// ---- Links and junction lists

ZcDbObjectId TqDbStreet3D::getStartId() const {
    return m_f->start.id;
}

ZcDbObjectId TqDbStreet3D::getEndId() const {
    return m_f->end.id;
}

TqDbStreet3D::JoinCondition TqDbStreet3D::getStartJoin() const {
    assertReadEnabled();
    return static_cast<JoinCondition>(m_f->start.join);
}

// Only the low byte is kept, since the join is filed as one byte: 258 is stored as 2 and -1 as
// 255. The value is not compared with the JoinCondition enumerators.
void TqDbStreet3D::setStartJoin(int join) {
    m_f.write().start.join = static_cast<std::uint8_t>(join & 0xFF);
}

void TqDbStreet3D::setStartId(const ZcDbObjectId& id) {
    m_f.write().start.id = id;
}

void TqDbStreet3D::setEndId(const ZcDbObjectId& id) {
    m_f.write().end.id = id;
}

TqDbStreet3D::JoinCondition TqDbStreet3D::getEndJoin() const {
    assertReadEnabled();
    return static_cast<JoinCondition>(m_f->end.join);
}

void TqDbStreet3D::setEndJoin(int join) {
    m_f.write().end.join = static_cast<std::uint8_t>(join & 0xFF);
}

int TqDbStreet3D::getStartDirection() const {
    return m_f->start.direction;
}

int TqDbStreet3D::getEndDirection() const {
    return m_f->end.direction;
}

// The four vertex index getters repeat the last entry for an index past the end and give -1 for an
// empty list or a negative index. The point getters below behave differently and give the origin
// for an index out of range.
int TqDbStreet3D::getLeftEndVertex(int index) const {
    return street3dEntryOrLast(m_f->end.leftVertices, index, -1);
}

int TqDbStreet3D::getRightEndVertex(int index) const {
    return street3dEntryOrLast(m_f->end.rightVertices, index, -1);
}

int TqDbStreet3D::getLeftStartVertex(int index) const {
    return street3dEntryOrLast(m_f->start.leftVertices, index, -1);
}

int TqDbStreet3D::getRightStartVertex(int index) const {
    return street3dEntryOrLast(m_f->start.rightVertices, index, -1);
}

ZcGePoint3d TqDbStreet3D::getLeftEnd(int index) const {
    return street3dPointAt(m_f->end.leftPoints, index);
}

ZcGePoint3d TqDbStreet3D::getRightEnd(int index) const {
    return street3dPointAt(m_f->end.rightPoints, index);
}

ZcGePoint3d TqDbStreet3D::getLeftStart(int index) const {
    return street3dPointAt(m_f->start.leftPoints, index);
}

ZcGePoint3d TqDbStreet3D::getRightStart(int index) const {
    return street3dPointAt(m_f->start.rightPoints, index);
}

// Only the left points of the end are counted. The setters store the lists as given without
// comparing lengths, so this number describes the other lists only if the caller supplied them
// equally long.
int TqDbStreet3D::numJunctionEntries() const {
    return static_cast<int>(m_f->end.leftPoints.size());
}

int TqDbStreet3D::getAddedWidthCount() const {
    assertReadEnabled();
    return m_f->addedWidthCount;
}

bool TqDbStreet3D::getStartContinued() const {
    assertReadEnabled();
    return m_f->start.continued;
}

bool TqDbStreet3D::getEndContinued() const {
    assertReadEnabled();
    return m_f->end.continued;
}

ZcDbObjectId TqDbStreet3D::getStartContinuationId() const {
    assertReadEnabled();
    return m_f->start.continuationId;
}

ZcDbObjectId TqDbStreet3D::getEndContinuationId() const {
    assertReadEnabled();
    return m_f->end.continuationId;
}

ZcGePoint3d TqDbStreet3D::getStartContinuationPoint() const {
    assertReadEnabled();
    return m_f->start.continuationPoint;
}

ZcGePoint3d TqDbStreet3D::getEndContinuationPoint() const {
    assertReadEnabled();
    return m_f->end.continuationPoint;
}

ZcDbObjectId TqDbStreet3D::getLastJunctionId() const {
    assertReadEnabled();
    return m_f->lastJunctionId;
}

// Any nonzero value is stored as true and read back as 1. The flag is in m_beside and does not
// pass through m_f.write(), so the open state is checked here.
void TqDbStreet3D::setShowVertex(int show) {
    assertWriteEnabled();
    m_beside.showVertex = show != 0;
}

int TqDbStreet3D::getShowVertex() const {
    assertReadEnabled();
    return m_beside.showVertex ? 1 : 0;
}

// ---- Offset colours

void TqDbStreet3D::addBorderColor(const ZcCmColor& color) {
    m_beside.offsetColors.push_back(color);
}

ZcCmColor TqDbStreet3D::getOffsetColorAt(int index) const {
    assertReadEnabled();
    return street3dWithin(m_beside.offsetColors, index) ? m_beside.offsetColors[index]
                                                        : ZcCmColor();
}

// An index out of range returns before the write check, so such a call has no effect even on a
// street that is not open for write.
void TqDbStreet3D::setOffsetColorAt(int index, const ZcCmColor& color) {
    if (!street3dWithin(m_beside.offsetColors, index)) return;
    assertWriteEnabled();
    m_beside.offsetColors[index] = color;
}

int TqDbStreet3D::numOffsetColors() const {
    assertReadEnabled();
    return static_cast<int>(m_beside.offsetColors.size());
}

// ---- Vertices

const TqRsStreetVertex* TqDbStreet3D::getVertexAt(int index) const {
    // The sign of the index is ignored: -2 and 2 both reach vertex 2. An index past the last
    // vertex gives null.
    const int i = street3dMagnitude(index);
    return street3dWithin(m_f->vertices, i) ? m_f->vertices[i].get() : nullptr;
}

// A change of the record reaches the street, which checks it is open for
// write.
TqRsStreetVertex* TqDbStreet3D::getVertexAt(int index) {
    const int i = street3dMagnitude(index);
    return street3dWithin(m_f->vertices, i) ? m_f->vertices[i].get() : nullptr;
}

// When the end is continued, the last vertex is left out of the count: five stored vertices count
// as four, though getVertexAt(4) still returns the fifth. The test for count > 0 keeps an empty
// street at 0 instead of -1. Filing uses the full size, not this number.
int TqDbStreet3D::numVerts() const {
    const int count = static_cast<int>(m_f->vertices.size());
    return m_f->end.continued && count > 0 ? count - 1 : count;
}

// The street takes ownership of the vertex and becomes its owner object, which is how a vertex
// finds the street it belongs to. A null vertex is ignored.
void TqDbStreet3D::appendVertex(std::unique_ptr<TqRsStreetVertex> vertex) {
    if (!vertex) return;
    vertex->setOwnerDbObject(this);
    m_f.write().vertices.push_back(std::move(vertex));
}

// Only a neighbour joined with kJoinOther is redrawn. The display is refreshed once after both
// ends, whatever the joins are.
void TqDbStreet3D::redrawVerges() const {
    if (m_f->start.join == kJoinOther) street3dRedrawStreet(m_f->start.id);
    if (m_f->end.join == kJoinOther) street3dRedrawStreet(m_f->end.id);
    zcedUpdateDisplay();
}

// ---- Cross sections

TqRsStreetSection TqDbStreet3D::getSection() const {
    assertReadEnabled();
    // Returns a copy, so changes to it reach the street only when it is handed back through
    // setSection().
    return TqRsStreetSection(m_f->streetSections);
}

void TqDbStreet3D::setSection(const TqRsStreetSection& sections) {
    m_f.write().streetSections = sections;
}

// ---- Junction lists and added widths

void TqDbStreet3D::setEndJunction(const std::vector<ZcGePoint3d>& left,
                                  const std::vector<std::int32_t>& leftV,
                                  const std::vector<ZcGePoint3d>& right,
                                  const std::vector<std::int32_t>& rightV) {
    // One write() covers all four lists, which replace the old ones entirely. The vertex lists
    // hold indices, not pointers, and nothing here checks them against the stored vertices.
    Fields& f = m_f.write();
    f.end.leftPoints = left;
    f.end.leftVertices = leftV;
    f.end.rightPoints = right;
    f.end.rightVertices = rightV;
}

void TqDbStreet3D::setStartJunction(const std::vector<ZcGePoint3d>& left,
                                    const std::vector<std::int32_t>& leftV,
                                    const std::vector<ZcGePoint3d>& right,
                                    const std::vector<std::int32_t>& rightV) {
    Fields& f = m_f.write();
    f.start.leftPoints = left;
    f.start.leftVertices = leftV;
    f.start.rightPoints = right;
    f.start.rightVertices = rightV;
}

// Widens all eight junction lists by n copies of their last entry and counts the steps. With lists
// of two entries, AddWidth(3) makes them five long and raises addedWidthCount by 3, which is what
// ClearAddedWidth() needs to undo it.
void TqDbStreet3D::AddWidth(int n) {
    // Each list repeats its last entry: an empty one has nothing to repeat,
    // and growing only some lists would put them out of step.
    if (m_f->end.leftPoints.empty() || m_f->end.leftVertices.empty() ||
        m_f->end.rightPoints.empty() || m_f->end.rightVertices.empty() ||
        m_f->start.leftPoints.empty() || m_f->start.leftVertices.empty() ||
        m_f->start.rightPoints.empty() || m_f->start.rightVertices.empty())
        return;
    // Taken only after the lists are known to be filled, so a call that can add nothing leaves the
    // street unmarked.
    Fields& f = m_f.write();
    for (int i = 0; i < n; ++i) {
        for (auto* points :
             {&f.end.leftPoints, &f.end.rightPoints, &f.start.leftPoints, &f.start.rightPoints})
            points->push_back(points->back());
        for (auto* vertices : {&f.end.leftVertices, &f.end.rightVertices, &f.start.leftVertices,
                               &f.start.rightVertices})
            vertices->push_back(vertices->back());
        ++f.addedWidthCount;
    }
}

// Takes one entry off the tail of each list per counted step: lists of five with a count of 3 go
// back to two. This gives back the earlier lists only while the added entries are still the last
// ones. An empty list is passed over, so a count larger than a list's length is harmless to it.
void TqDbStreet3D::ClearAddedWidth() {
    Fields& f = m_f.write();
    for (std::int32_t i = 0; i < f.addedWidthCount; ++i) {
        for (auto* points :
             {&f.end.leftPoints, &f.end.rightPoints, &f.start.leftPoints, &f.start.rightPoints})
            if (!points->empty()) points->pop_back();
        for (auto* vertices : {&f.end.leftVertices, &f.end.rightVertices, &f.start.leftVertices,
                               &f.start.rightVertices})
            if (!vertices->empty()) vertices->pop_back();
    }
    // Reset only after the loop, which uses it as its bound. A second call then removes nothing.
    f.addedWidthCount = 0;
}

// ---- Filing

Zcad::ErrorStatus TqDbStreet3D::dwgOutFields(ZcDbDwgFiler* filer) const {
    // The order of the writes below is the file format. readFields() reads the same items in the
    // same order, so a change here needs the matching change there and a thought for drawings
    // already saved.
    assertReadEnabled();
    // Calls ZcDbEntity directly, so nothing that TqDbCurve might file enters the record.
    // dwgInFields() makes the matching call, and the two have to stay alike.
    Zcad::ErrorStatus es = ZcDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeSoftPointerId(m_f->start.id);
    filer->writeSoftPointerId(m_f->end.id);
    filer->writeUInt8(m_f->start.join);
    filer->writeUInt8(m_f->end.join);
    filer->writeInt32(static_cast<std::int32_t>(m_beside.softPtrIdStreets.size()));
    for (const ZcDbObjectId& id : m_beside.softPtrIdStreets) filer->writeSoftPointerId(id);
    // Files the full number of vertices, including the last one that numVerts() leaves out when
    // the end is continued.
    filer->writeInt32(static_cast<std::int32_t>(m_f->vertices.size()));
    for (const auto& vertex : m_f->vertices) vertex->dwgOutFields(filer);
    // Within these lists the end comes before the start and left before right, unlike the ids,
    // joins and directions, where the start comes first.
    for (const auto* points : {&m_f->end.leftPoints, &m_f->end.rightPoints, &m_f->start.leftPoints,
                               &m_f->start.rightPoints}) {
        filer->writeInt32(static_cast<std::int32_t>(points->size()));
        for (const ZcGePoint3d& point : *points) filer->writePoint3d(point);
    }
    for (const auto* vertices : {&m_f->end.leftVertices, &m_f->end.rightVertices,
                                 &m_f->start.leftVertices, &m_f->start.rightVertices}) {
        filer->writeInt32(static_cast<std::int32_t>(vertices->size()));
        for (std::int32_t index : *vertices) filer->writeInt32(index);
    }
    filer->writeInt32(m_f->start.direction);
    filer->writeInt32(m_f->end.direction);
    filer->writeInt32(static_cast<std::int32_t>(m_beside.offsetColors.size()));
    for (const ZcCmColor& color : m_beside.offsetColors) {
        unsigned char block[kColorBlockBytes];
        street3dColorToBlock(color, block);
        filer->writeBytes(block, kColorBlockBytes);
    }
    filer->writeSoftPointerId(m_f->lastJunctionId);
    filer->writeBool(m_beside.showVertex);
    // The end's flag goes out before the start's, while the continuation ids and points that
    // follow begin with the start. The reader repeats this switch, and since both flags are bools,
    // swapping them in one place would go unnoticed.
    filer->writeBool(m_f->end.continued);
    filer->writeBool(m_f->start.continued);
    filer->writeSoftPointerId(m_f->start.continuationId);
    filer->writePoint3d(m_f->start.continuationPoint);
    filer->writeSoftPointerId(m_f->end.continuationId);
    filer->writePoint3d(m_f->end.continuationPoint);
    filer->writeInt32(m_f->addedWidthCount);
    m_f->streetSections.dwgOutFields(filer);
    // The single writes are not checked, so the filer's status is the result for the whole record.
    return filer->filerStatus();
}

// The erased case is tested first and passes a null street, so an erased street is never reported
// as an object to look at. A street outside a database is not reported, as there is no drawing to
// keep track of it.
Zcad::ErrorStatus TqDbStreet3D::subClose() {
    // Every change, a junction search's on the street it meets included,
    // marks the street changed. An erased street cannot be opened: a search
    // must meet it wherever it is.
    if (isWriteEnabled() && isErased() && database())
        tqcvStreetChanged(objectId(), database(), static_cast<const TqDbStreet3D*>(nullptr));
    else if (isModified() && database())
        tqcvStreetChanged(objectId(), database(), this);
    // Comes last, so the report above is made while the street is still open and its write and
    // modified states can be asked.
    return TqDbCurve::subClose();
}

Zcad::ErrorStatus TqDbStreet3D::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    // Read in place (undo, or a drawing read again): where the street lies
    // is not known until it is closed.
    if (database())
        tqcvStreetChanged(objectId(), database(), static_cast<const TqDbStreet3D*>(nullptr));
    // The entity's part is read straight into this object. Only the street's own part, from the
    // version on, is read apart.
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;

    // The record is read whole apart; the street takes it only when all of
    // it has read.
    Fields read;
    // The move below replaces the whole section object, its file path included, so the street's
    // present path is carried over before reading.
    read.streetSections.setFilePath(m_f->streetSections.filePath());
    Beside beside;
    if ((es = readFields(filer, read, beside)) != Zcad::eOk) return es;
    m_f.write() = std::move(read);
    m_beside = std::move(beside);
    // The owner is set again now that the vertices lie in m_f, so that their change notices go to
    // this street.
    for (const auto& vertex : m_f->vertices) vertex->setOwnerDbObject(this);
    m_f.ownedWhole();
    return filer->filerStatus();
}

// Fills only read and beside and leaves the street's own fields alone. Once es holds an error the
// later steps are skipped, because a stream that has lost its place would yield values belonging
// to other fields.
Zcad::ErrorStatus TqDbStreet3D::readFields(ZcDbDwgFiler* filer, Fields& read, Beside& beside) {
    Zcad::ErrorStatus es = street3dReadSoftId(filer, read.start.id);
    if (es == Zcad::eOk) es = street3dReadSoftId(filer, read.end.id);
    if (es == Zcad::eOk) es = filer->readUInt8(&read.start.join);
    if (es == Zcad::eOk) es = filer->readUInt8(&read.end.join);
    if (es == Zcad::eOk)
        es = street3dReadCounted(filer, k3dIdBytes, beside.softPtrIdStreets,
                                 [&](auto& id) { return street3dReadSoftId(filer, id); });
    if (es == Zcad::eOk) {
        std::int32_t count = 0;
        // A vertex takes at least 25 + 9 + 35 = 69 bytes, and this minimum is what the count is
        // held against, before any vertex is created.
        es = tqbsReadCount(filer, count, k3dVertexBytes);
        for (std::int32_t i = 0; i < count && es == Zcad::eOk; ++i) {
            // Vertices are built here and not through street3dReadCounted(), which
            // default-constructs its items, because each one needs its owner when it is created.
            auto vertex = std::make_unique<TqRsStreetVertex>(this);
            es = vertex->dwgInFieldsVer1(filer);
            if (es == Zcad::eOk) read.vertices.push_back(std::move(vertex));
        }
    }
    for (auto* points : {&read.end.leftPoints, &read.end.rightPoints, &read.start.leftPoints,
                         &read.start.rightPoints}) {
        if (es == Zcad::eOk)
            es = street3dReadCounted(filer, k3dPoint3dBytes, *points,
                                     [&](auto& point) { return street3dReadPoint(filer, point); });
    }
    // The indices are taken as read, without comparing them with the number of vertices, so users
    // of the getters must allow for an index that names no vertex.
    for (auto* vertices : {&read.end.leftVertices, &read.end.rightVertices,
                           &read.start.leftVertices, &read.start.rightVertices}) {
        if (es == Zcad::eOk)
            es = street3dReadCounted(filer, k3dInt32Bytes, *vertices,
                                     [&](auto& index) { return filer->readInt32(&index); });
    }
    if (es == Zcad::eOk) es = filer->readInt32(&read.start.direction);
    if (es == Zcad::eOk) es = filer->readInt32(&read.end.direction);
    if (es == Zcad::eOk)
        es = street3dReadCounted(
            filer, k3dColorItemBytes, beside.offsetColors, [&](ZcCmColor& color) {
                unsigned char block[kColorBlockBytes] = {};
                Zcad::ErrorStatus status = filer->readBytes(block, kColorBlockBytes);
                // A block with a foreign marker or a colour value that is refused fails the whole
                // record, and the filer is told as well.
                if (status == Zcad::eOk && !street3dColorFromBlock(block, color)) {
                    filer->setFilerStatus(Zcad::eInvalidInput);
                    status = Zcad::eInvalidInput;
                }
                return status;
            });
    if (es == Zcad::eOk) es = street3dReadSoftId(filer, read.lastJunctionId);
    if (es == Zcad::eOk) es = filer->readBool(&beside.showVertex);
    if (es == Zcad::eOk) es = filer->readBool(&read.end.continued);
    if (es == Zcad::eOk) es = filer->readBool(&read.start.continued);
    if (es == Zcad::eOk) es = street3dReadSoftId(filer, read.start.continuationId);
    if (es == Zcad::eOk) es = street3dReadPoint(filer, read.start.continuationPoint);
    if (es == Zcad::eOk) es = street3dReadSoftId(filer, read.end.continuationId);
    if (es == Zcad::eOk) es = street3dReadPoint(filer, read.end.continuationPoint);
    if (es == Zcad::eOk) es = filer->readInt32(&read.addedWidthCount);
    // A negative count cannot come from AddWidth(), so it marks a damaged record. A count above
    // the lists' lengths is accepted, which ClearAddedWidth() copes with by stopping at empty
    // lists.
    if (es == Zcad::eOk && read.addedWidthCount < 0) {
        filer->setFilerStatus(Zcad::eInvalidInput);
        es = Zcad::eInvalidInput;
    }
    // The sections come last, as they are written last, and read into the object that already has
    // the street's file path.
    if (es == Zcad::eOk) es = read.streetSections.dwgInFields(filer);
    return es != Zcad::eOk ? es : filer->filerStatus();
}
