/*
 * Keeps the data of a plan street and files it: vertex records, named offsets with their couplings
 * and colours, and for each end the street met, the join, the radii and the landing lists. The
 * data lies in two parts: m_f, whose changes go through write(), and m_beside, which is changed
 * directly. Vertex records report back through vertexChanged and vertexDisowned. dwgOutFields
 * writes a fixed order of items that readFields follows, and dwgInFields takes the result only as
 * a whole. Closing a changed street and reading one in place are both told to tqcvStreetChanged,
 * as the street may have moved.
 */
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "../internal/tqcvstreetlandings.h"
#include "../internal/tqcvstreetpieces.h"
#include "tqbase/tqbsfiling.h"
#include "tqsiteplanobjects/tqcvglobals.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/ed/zedprompts.h"

namespace {

// The stream width of the items that counts bound: tag byte and payload.
constexpr std::size_t kIdBytes = 1 + 8;
constexpr std::size_t kInt32Bytes = 1 + 4;
// A tag and two doubles, 17 bytes in all.
constexpr std::size_t kPoint2dBytes = 1 + 16;
// A vertex record takes at least its point, radius, join type, three counts
// and its section index.
constexpr std::size_t kVertexBytes = (1 + 24) + (1 + 8) + 5 * kInt32Bytes;
// A name: its length and its text item.
constexpr std::size_t kNameBytes = 2 * kInt32Bytes;
// The colour blocks of versions 1 and 2: memory images of a host colour of
// their time. Bytes 4 to 7 of both hold the packed colour value (method in
// the top byte, then the index or RGB); nothing else in them is read.
constexpr std::size_t kColorBlockVersion1 = 40;
constexpr std::size_t kColorBlockVersion2 = 20;
constexpr std::size_t kColorValueOffset = 4;

// The offsets a street of the first version has, as far as it has them.
constexpr const wchar_t* kOffsetAxis = L"Ось";
constexpr const wchar_t* kOffsetCarriageway = L"Проезд";
constexpr const wchar_t* kOffsetPavement = L"Тротуар";
constexpr const wchar_t* kOffsetLawn = L"Газон";

// An offset or vertex index may carry a sign, which is dropped here: -2 and 2 reach the same
// entry.
int magnitude(int index) {
    return index < 0 ? -index : index;
}

// False for a negative index and for every index into an empty list, so a caller may use the index
// right after it.
template <class T>
bool within(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size());
}

// MakeLower works in place, so the name is copied first and the stored one keeps its case.
CString lowered(const CString& text) {
    CString copy(text);
    copy.MakeLower();
    return copy;
}

// The first match wins, whatever the case of the letters. An unknown name gives the last index,
// not -1: among three names it gives 2, just as the third name does. Only hasNameIn tells the two
// apart; -1 means that the list is empty.
int indexOfName(const std::vector<CString>& names, const CString& name) {
    if (names.empty()) return -1;
    const CString wanted = lowered(name);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (lowered(names[i]) == wanted) return static_cast<int>(i);
    return static_cast<int>(names.size()) - 1;
}

int hasNameIn(const std::vector<CString>& names, const CString& name) {
    const CString wanted = lowered(name);
    for (const CString& each : names)
        if (lowered(each) == wanted) return 1;
    return 0;
}

// An index past the end gives the last name: with three names, 5 and -5 both give the third. An
// empty list gives an empty string.
CString nameAt(const std::vector<CString>& names, int index) {
    if (names.empty()) return CString();
    const int i = magnitude(index);
    return i < static_cast<int>(names.size()) ? names[i] : names.back();
}

std::vector<CString> copyNames(const CStringArray& names) {
    std::vector<CString> copy;
    copy.reserve(names.GetSize());
    for (int i = 0; i < static_cast<int>(names.GetSize()); ++i) copy.push_back(names.GetAt(i));
    return copy;
}

// Past the end the last entry stands in, so index 7 in a list of three gives entry 2. A negative
// index gives `none`, unlike in nameAt, which drops the sign.
template <class T>
T entryOrLast(const std::vector<T>& list, int index, T none) {
    if (list.empty() || index < 0) return none;
    return index < static_cast<int>(list.size()) ? list[index] : list.back();
}

// Only the index is carried over into a fresh colour, so an RGB value that was read does not
// survive in the street.
ZcCmColor indexColorOf(const ZcCmColor& read) {
    ZcCmColor color;
    color.setColorIndex(read.colorIndex());
    return color;
}

// The colour index of a colour block of an older version.
ZcCmColor colorFromBlock(const unsigned char* block) {
    // Copied as bytes, since a byte block promises no alignment for a 32-bit read.
    std::uint32_t value = 0;
    std::memcpy(&value, block + kColorValueOffset, sizeof value);
    ZcCmColor read;
    // A value that is no colour leaves the colour by layer.
    read.setColor(value);
    return indexColorOf(read);
}

// Reads a count and then that many items, stopping at the first failure. The list is emptied first
// and then holds just the items read in full, so on an error it may be partly filled: the caller
// must look at the status before using it.
template <class T, class Read>
Zcad::ErrorStatus readCounted(ZcDbDwgFiler* filer, std::size_t itemBytes, std::vector<T>& list,
                              Read&& readItem) {
    std::int32_t count = 0;
    Zcad::ErrorStatus es = tqbsReadCount(filer, count, itemBytes);
    list.clear();
    for (std::int32_t i = 0; i < count && es == Zcad::eOk; ++i) {
        T item{};
        es = readItem(item);
        // An item is kept only if the filer too reports no error after it, not just the item's own
        // reader.
        if (es == Zcad::eOk) es = filer->filerStatus();
        if (es == Zcad::eOk) list.push_back(std::move(item));
    }
    return es;
}

// The id is assigned even when the read fails; readFields passes the status on, and dwgInFields
// then drops the whole copy.
Zcad::ErrorStatus readSoftId(ZcDbDwgFiler* filer, ZcDbObjectId& id) {
    ZcDbSoftPointerId read;
    const Zcad::ErrorStatus es = filer->readSoftPointerId(&read);
    id = read;
    return es;
}

Zcad::ErrorStatus readNames(ZcDbDwgFiler* filer, std::vector<CString>& names) {
    std::int32_t count = 0;
    Zcad::ErrorStatus es = tqbsReadCount(filer, count, kNameBytes);
    names.clear();
    for (std::int32_t i = 0; i < count && es == Zcad::eOk; ++i) {
        // The stored length is the text's own; the text item says it again.
        std::uint32_t length = 0;
        std::wstring text;
        es = filer->readUInt32(&length);
        if (es == Zcad::eOk) es = filer->readString(text);
        // Taken through c_str(), a name ends at its first null character.
        if (es == Zcad::eOk) names.emplace_back(text.c_str());
    }
    return es;
}

// Counterpart of readNames: the count, then for each name its length and its text. The two must
// change together.
void writeNames(ZcDbDwgFiler* filer, const std::vector<CString>& names) {
    filer->writeInt32(static_cast<std::int32_t>(names.size()));
    for (const CString& name : names) {
        filer->writeInt32(name.GetLength());
        filer->writeString(name.GetString());
    }
}

// An id for which no entity name is found is passed over without an error.
void redrawStreet(const ZcDbObjectId& id) {
    ads_name name;
    if (zcdbGetZdsName(name, id) == RTNORM) zcdbEntUpd(name);
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbStreet, L"TqDbCurve", 3071, L"TQDBSTREET",
                     {TqCv::kModuleName, L"Object of TqDbStreet", TqCv::kFillerObjects})

TqDbStreet::TqDbStreet() = default;

// Starts from an empty street and assigns to it. As assignment keeps the target's own end ids and
// directions, the new street has the default ones and is not tied to the streets that the other
// one meets.
TqDbStreet::TqDbStreet(const TqDbStreet& other) : TqDbStreet() {
    *this = other;
}

// Copies the street's shape and look but not its ties to its neighbours. The check for write comes
// before the test for self-assignment, so the street must be open for write even then.
TqDbStreet& TqDbStreet::operator=(const TqDbStreet& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    // A street with no layer name yet leaves this one's layer as it is.
    if (const ZCHAR* layerName = other.layer(); layerName && *layerName) setLayer(layerName);
    const Fields& from = other.m_f.read();
    Fields& to = m_f.write();
    to.offsetNames = from.offsetNames;
    to.offsetCouplings = from.offsetCouplings;
    to.vertices.clear();
    for (const auto& vertex : from.vertices) {
        // Each street owns its records alone through unique_ptr, so they are cloned, not shared.
        // The clone gets this street as its owner, so that a later change of it reaches
        // vertexChanged here.
        std::unique_ptr<TqRsStreetVertex> copy(vertex->clone());
        copy->setOwnerDbObject(this);
        to.vertices.push_back(std::move(copy));
    }
    // Comes after the loop, when each record in the list has this street for its owner.
    m_f.ownedWhole();
    for (const End which : {End::kStart, End::kEnd}) {
        // Each end but the street met there and the side found on it.
        EndState& end = to.at(which);
        const ZcDbObjectId met = end.id;
        const std::int32_t direction = end.direction;
        // Overwrites the whole end, which is why the two values are set aside before and put back
        // after. A field added to EndState is copied too unless it is treated the same way.
        end = from.at(which);
        end.id = met;
        end.direction = direction;
    }
    // Of m_beside only the colours and the vertex display are taken; softPtrIdStreets stays this
    // street's own, as does lastJunctionId in m_f.
    m_beside.offsetColors = other.m_beside.offsetColors;
    m_beside.showVertex = other.m_beside.showVertex;
    return *this;
}

// The records go with the fields: a street being destroyed changes nothing.
TqDbStreet::~TqDbStreet() = default;

// Sets no field: asking for write access is the whole effect, as it is for a setter of the street
// before it stores its value.
void TqDbStreet::vertexChanged() {
    m_f.write();
}

// Asks for no write access, since the street's own data does not change; m_f only learns that it
// no longer hears of every record's changes.
void TqDbStreet::vertexDisowned() {
    m_f.disowned();
}

// ---- Named offsets

void TqDbStreet::setOffsetNames(const CStringArray& names) {
    // Replaces the whole list. The couplings and the colours are lists of their own and keep their
    // lengths.
    m_f.write().offsetNames = copyNames(names);
}

CString TqDbStreet::getNameOffset(int index) const {
    assertReadEnabled();
    return nameAt(m_f->offsetNames, index);
}

// Drops the sign of the index as getNameOffset does, but does not fall back on the last name: with
// three names, reading at 5 gives the third, while setting at 5 changes nothing.
void TqDbStreet::setNameOffsetAt(int index, const CString& name) {
    const int i = magnitude(index);
    // Tested before write() is called, so an index out of range does not touch the street.
    if (!within(m_f->offsetNames, i)) return;
    m_f.write().offsetNames[i] = name;
}

// Here the sign counts: -1 removes nothing, though setNameOffsetAt takes it as 1. The names after
// the removed one move down by one, while couplings and colours stay where they are.
void TqDbStreet::removeNameOffsetAt(int index) {
    if (!within(m_f->offsetNames, index)) return;
    std::vector<CString>& names = m_f.write().offsetNames;
    names.erase(names.begin() + index);
}

void TqDbStreet::removeNameOffsetAll() {
    m_f.write().offsetNames.clear();
}

// A name the street lacks gives the last index, so ask hasName first where that matters.
int TqDbStreet::getIndexOffsetByName(const CString& name) const {
    assertReadEnabled();
    return indexOfName(m_f->offsetNames, name);
}

int TqDbStreet::hasName(const CString& name) const {
    assertReadEnabled();
    return hasNameIn(m_f->offsetNames, name);
}

int TqDbStreet::numNameOffsets() const {
    assertReadEnabled();
    return static_cast<int>(m_f->offsetNames.size());
}

void TqDbStreet::setNameOffsetCoupling(const CStringArray& names) {
    m_f.write().offsetCouplings = copyNames(names);
}

CString TqDbStreet::getNameOffsetCoupling(int index) const {
    assertReadEnabled();
    return nameAt(m_f->offsetCouplings, index);
}

void TqDbStreet::setNameOffsetCouplingAt(int index, const CString& name) {
    const int i = magnitude(index);
    if (!within(m_f->offsetCouplings, i)) return;
    m_f.write().offsetCouplings[i] = name;
}

int TqDbStreet::hasNameCoupling(const CString& name) const {
    assertReadEnabled();
    return hasNameIn(m_f->offsetCouplings, name);
}

// Searches the couplings, not the offset names, with the same fallback: an unknown name gives the
// last index, an empty list -1.
int TqDbStreet::getIndexNeedOffsetByName(const CString& name) const {
    assertReadEnabled();
    return indexOfName(m_f->offsetCouplings, name);
}

int TqDbStreet::numNameOffsetCouplings() const {
    assertReadEnabled();
    return static_cast<int>(m_f->offsetCouplings.size());
}

// ---- Offset colours

void TqDbStreet::addBorderColor(const ZcCmColor& color) {
    m_beside.offsetColors.push_back(color);
}

// An index out of range gives a default colour. No check for read is made here; getOffsetColorAt
// adds it.
ZcCmColor TqDbStreet::getBorderColor(int index) const {
    return within(m_beside.offsetColors, index) ? m_beside.offsetColors[index] : ZcCmColor();
}

ZcCmColor TqDbStreet::getOffsetColorAt(int index) const {
    assertReadEnabled();
    return getBorderColor(index);
}

void TqDbStreet::setOffsetColorAt(int index, const ZcCmColor& color) {
    if (!within(m_beside.offsetColors, index)) return;
    // m_beside is set directly, not through m_f.write(), so the check for write is made here.
    assertWriteEnabled();
    m_beside.offsetColors[index] = color;
}

int TqDbStreet::getColorIndexOffset(int index) const {
    assertReadEnabled();
    return within(m_beside.offsetColors, index) ? m_beside.offsetColors[index].colorIndex() : -1;
}

// Past the end the last colour is repeated. With two colours, index 5 gives the second one here, a
// default colour from getOffsetColorAt and -1 from getColorIndexOffset.
ZcCmColor TqDbStreet::getAcColorOffset(int index) const {
    assertReadEnabled();
    return entryOrLast(m_beside.offsetColors, index, ZcCmColor());
}

int TqDbStreet::numOffsetColors() const {
    assertReadEnabled();
    return static_cast<int>(m_beside.offsetColors.size());
}

// ---- Radii, links, junction lists

double TqDbStreet::getLeftStartRadius() const {
    assertReadEnabled();
    return m_f->start.leftRadius;
}

void TqDbStreet::setLeftStartRadius(double radius) {
    m_f.write().start.leftRadius = radius;
}

double TqDbStreet::getRightStartRadius() const {
    assertReadEnabled();
    return m_f->start.rightRadius;
}

void TqDbStreet::setRightStartRadius(double radius) {
    m_f.write().start.rightRadius = radius;
}

double TqDbStreet::getLeftEndRadius() const {
    assertReadEnabled();
    return m_f->end.leftRadius;
}

void TqDbStreet::setLeftEndRadius(double radius) {
    m_f.write().end.leftRadius = radius;
}

double TqDbStreet::getRightEndRadius() const {
    assertReadEnabled();
    return m_f->end.rightRadius;
}

void TqDbStreet::setRightEndRadius(double radius) {
    m_f.write().end.rightRadius = radius;
}

ZcDbObjectId TqDbStreet::getStartId() const {
    assertReadEnabled();
    return m_f->start.id;
}

// Sets the id alone: the join, the direction and the landing lists of this end stay as they were.
void TqDbStreet::setStartId(const ZcDbObjectId& id) {
    m_f.write().start.id = id;
}

ZcDbObjectId TqDbStreet::getEndId() const {
    assertReadEnabled();
    return m_f->end.id;
}

void TqDbStreet::setEndId(const ZcDbObjectId& id) {
    m_f.write().end.id = id;
}

// The join is kept as the byte that is filed, so a value the enum has no name for comes back
// unchanged.
TqDbStreet::JoinCondition TqDbStreet::getStartJoin() const {
    assertReadEnabled();
    return static_cast<JoinCondition>(m_f->start.join);
}

// Only the low byte is kept, as that is what the file holds: 257 is stored as 1.
void TqDbStreet::setStartJoin(int join) {
    m_f.write().start.join = static_cast<std::uint8_t>(join & 0xFF);
}

TqDbStreet::JoinCondition TqDbStreet::getEndJoin() const {
    assertReadEnabled();
    return static_cast<JoinCondition>(m_f->end.join);
}

void TqDbStreet::setEndJoin(int join) {
    m_f.write().end.join = static_cast<std::uint8_t>(join & 0xFF);
}

int TqDbStreet::getStartDirection() const {
    return m_f->start.direction;
}

int TqDbStreet::getEndDirection() const {
    return m_f->end.direction;
}

// The four getters of landing vertices repeat the last entry for an index past the end; -1 means
// an empty list or a negative index.
int TqDbStreet::getLeftEndVertex(int index) const {
    return entryOrLast(m_f->end.leftVertices, index, -1);
}

int TqDbStreet::getRightEndVertex(int index) const {
    return entryOrLast(m_f->end.rightVertices, index, -1);
}

int TqDbStreet::getLeftStartVertex(int index) const {
    return entryOrLast(m_f->start.leftVertices, index, -1);
}

int TqDbStreet::getRightStartVertex(int index) const {
    return entryOrLast(m_f->start.rightVertices, index, -1);
}

// Unlike the landing vertices, a landing point is not repeated past the end: an index out of range
// gives a default point, which the caller cannot tell from a stored one with the same coordinates.
ZcGePoint2d TqDbStreet::getLeftEnd(int index) const {
    return within(m_f->end.leftPoints, index) ? m_f->end.leftPoints[index] : ZcGePoint2d();
}

ZcGePoint2d TqDbStreet::getRightEnd(int index) const {
    return within(m_f->end.rightPoints, index) ? m_f->end.rightPoints[index] : ZcGePoint2d();
}

ZcGePoint2d TqDbStreet::getLeftStart(int index) const {
    return within(m_f->start.leftPoints, index) ? m_f->start.leftPoints[index] : ZcGePoint2d();
}

ZcGePoint2d TqDbStreet::getRightStart(int index) const {
    return within(m_f->start.rightPoints, index) ? m_f->start.rightPoints[index] : ZcGePoint2d();
}

bool TqDbStreet::getStartContinued() const {
    assertReadEnabled();
    return m_f->start.continued;
}

bool TqDbStreet::getEndContinued() const {
    assertReadEnabled();
    return m_f->end.continued;
}

ZcDbObjectId TqDbStreet::getStartContinuationId() const {
    assertReadEnabled();
    return m_f->start.continuationId;
}

ZcDbObjectId TqDbStreet::getEndContinuationId() const {
    assertReadEnabled();
    return m_f->end.continuationId;
}

ZcGePoint3d TqDbStreet::getStartContinuationPoint() const {
    assertReadEnabled();
    return m_f->start.continuationPoint;
}

ZcGePoint3d TqDbStreet::getEndContinuationPoint() const {
    assertReadEnabled();
    return m_f->end.continuationPoint;
}

ZcDbObjectId TqDbStreet::getLastJunctionId() const {
    assertReadEnabled();
    return m_f->lastJunctionId;
}

void TqDbStreet::setShowVertex(int show) {
    assertWriteEnabled();
    m_beside.showVertex = show != 0;
}

int TqDbStreet::getShowVertex() const {
    assertReadEnabled();
    return m_beside.showVertex ? 1 : 0;
}

// Drops the sign of the index and gives null when there is no such record. The street keeps
// ownership: the pointer dies when an assignment or dwgInFields replaces the records.
const TqRsStreetVertex* TqDbStreet::getVertexAt(int index) const {
    assertReadEnabled();
    const int i = magnitude(index);
    return within(m_f->vertices, i) ? m_f->vertices[i].get() : nullptr;
}

// A change of the record reaches the street, which checks it is open for
// write.
TqRsStreetVertex* TqDbStreet::getVertexAt(int index) {
    assertReadEnabled();
    const int i = magnitude(index);
    return within(m_f->vertices, i) ? m_f->vertices[i].get() : nullptr;
}

// Counts the street's own vertices. When the end is continued, the last record is a borrowed one
// and is left out: five records give 4, though getVertexAt(4) still reaches the fifth. An empty
// list gives 0, not -1.
int TqDbStreet::numVerts() const {
    const int count = static_cast<int>(m_f->vertices.size());
    return m_f->end.continued && count > 0 ? count - 1 : count;
}

// Only an end joined as kJoinOther has its met street redrawn. The display is updated once, after
// both.
void TqDbStreet::redrawVerges() const {
    if (m_f->start.join == kJoinOther) redrawStreet(m_f->start.id);
    if (m_f->end.join == kJoinOther) redrawStreet(m_f->end.id);
    zcedUpdateDisplay();
}

// ---- Filing

Zcad::ErrorStatus TqDbStreet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    // Both directions call the filing of ZcDbEntity, not that of TqDbCurve, the registered parent.
    // Changing one alone would shift every item that follows.
    Zcad::ErrorStatus es = ZcDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The street is written in the current layout whatever version it was read from. An item added
    // or moved below needs a new number and a branch in readFields, or streets already stored
    // would be misread.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeSoftPointerId(m_f->start.id);
    filer->writeSoftPointerId(m_f->end.id);
    filer->writeUInt8(m_f->start.join);
    filer->writeUInt8(m_f->end.join);
    filer->writeInt32(static_cast<std::int32_t>(m_beside.softPtrIdStreets.size()));
    for (const ZcDbObjectId& id : m_beside.softPtrIdStreets) filer->writeSoftPointerId(id);
    filer->writeInt32(static_cast<std::int32_t>(m_f->vertices.size()));
    for (const auto& vertex : m_f->vertices) vertex->dwgOutFields(filer);
    // The lists of the end come before those of the start, while the ids, joins, directions and
    // radii go start first. readFields walks the same order.
    for (const auto* points : {&m_f->end.leftPoints, &m_f->end.rightPoints, &m_f->start.leftPoints,
                               &m_f->start.rightPoints}) {
        filer->writeInt32(static_cast<std::int32_t>(points->size()));
        for (const ZcGePoint2d& point : *points) filer->writePoint2d(point);
    }
    for (const auto* vertices : {&m_f->end.leftVertices, &m_f->end.rightVertices,
                                 &m_f->start.leftVertices, &m_f->start.rightVertices}) {
        filer->writeInt32(static_cast<std::int32_t>(vertices->size()));
        for (std::int32_t index : *vertices) filer->writeInt32(index);
    }
    filer->writeInt32(m_f->start.direction);
    filer->writeInt32(m_f->end.direction);
    filer->writeInt32(static_cast<std::int32_t>(m_beside.offsetColors.size()));
    // The colour is written whole, but reading keeps only its index.
    for (const ZcCmColor& color : m_beside.offsetColors) color.dwgOut(filer);
    filer->writeSoftPointerId(m_f->lastJunctionId);
    filer->writeBool(m_beside.showVertex);
    // Here too the end comes before the start, though the continuations after it go start first.
    filer->writeBool(m_f->end.continued);
    filer->writeBool(m_f->start.continued);
    filer->writeSoftPointerId(m_f->start.continuationId);
    filer->writePoint3d(m_f->start.continuationPoint);
    filer->writeSoftPointerId(m_f->end.continuationId);
    filer->writePoint3d(m_f->end.continuationPoint);
    // A version 1 stream ends before the names and radii, so they have to stay behind everything
    // that version shares.
    writeNames(filer, m_f->offsetNames);
    writeNames(filer, m_f->offsetCouplings);
    filer->writeDouble(m_f->start.leftRadius);
    filer->writeDouble(m_f->start.rightRadius);
    filer->writeDouble(m_f->end.leftRadius);
    filer->writeDouble(m_f->end.rightRadius);
    // The single writes are not checked; the filer's status answers for them.
    return filer->filerStatus();
}

// Tells where the street now lies before the base class closes it, while its fields can still be
// read. An erased street is tested for first and told with a null pointer, so that it is not
// measured. A street in no database tells nothing.
Zcad::ErrorStatus TqDbStreet::subClose() {
    // An erased street cannot be opened: a 3D street's search, which gives
    // up on such a street, must meet it wherever it is.
    if (isWriteEnabled() && isErased() && database())
        tqcvStreetChanged(objectId(), database(), static_cast<const TqDbStreet*>(nullptr));
    else if (isModified() && database())
        tqcvStreetChanged(objectId(), database(), this);
    return TqDbCurve::subClose();
}

Zcad::ErrorStatus TqDbStreet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    // Read in place (undo, or a drawing read again): where the street lies
    // is not known until it is closed.
    if (database())
        tqcvStreetChanged(objectId(), database(), static_cast<const TqDbStreet*>(nullptr));
    // If this or a later read fails, the street's own fields stay as they were, but what
    // ZcDbEntity has read by then is not undone.
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;

    // The record is read whole into a copy of what a cleared street keeps;
    // the street takes it only when all of it has read.
    Fields read;
    for (const End which : {End::kStart, End::kEnd}) {
        // Each end but its landing lists.
        EndState& e = read.at(which);
        e = m_f->at(which);
        for (auto* points : {&e.leftPoints, &e.rightPoints}) points->clear();
        for (auto* vertices : {&e.leftVertices, &e.rightVertices}) vertices->clear();
    }
    // Names and vertex records start out empty in the copy; this id is carried over and is
    // replaced when readFields runs.
    read.lastJunctionId = m_f->lastJunctionId;
    Beside beside;
    beside.showVertex = m_beside.showVertex;
    // Version 0 holds nothing after its number: the street comes out with no records, names,
    // colours or landing lists, but keeps its ends' ids, joins and radii.
    if (version > 0 && (es = readFields(filer, version, read, beside)) != Zcad::eOk) return es;
    m_f.write() = std::move(read);
    m_beside = std::move(beside);
    // Every record read has the street for its owner.
    m_f.ownedWhole();
    return filer->filerStatus();
}

// Fills only the two copies it is given, in the order dwgOutFields writes. Each step runs only if
// those before it succeeded, so the first error is the one returned and nothing is read from a
// stream that has lost its place.
Zcad::ErrorStatus TqDbStreet::readFields(ZcDbDwgFiler* filer, std::uint32_t version, Fields& read,
                                         Beside& beside) {
    Zcad::ErrorStatus es = readSoftId(filer, read.start.id);
    if (es == Zcad::eOk) es = readSoftId(filer, read.end.id);
    if (es == Zcad::eOk) es = filer->readUInt8(&read.start.join);
    if (es == Zcad::eOk) es = filer->readUInt8(&read.end.join);
    if (es == Zcad::eOk)
        es = readCounted(filer, kIdBytes, beside.softPtrIdStreets,
                         [&](auto& id) { return readSoftId(filer, id); });
    if (es == Zcad::eOk) {
        std::int32_t count = 0;
        es = tqbsReadCount(filer, count, kVertexBytes);
        for (std::int32_t i = 0; i < count && es == Zcad::eOk; ++i) {
            // A record must exist before it can read itself, so readCounted, which starts from an
            // empty item, does not serve here. The owner is this street from the start, although
            // the record first goes into the copy.
            auto vertex = std::make_unique<TqRsStreetVertex>(this);
            // The readers' names do not follow the street's version: versions 1 to 3 use
            // dwgInFieldsVer0, later ones dwgInFieldsVer1.
            es = version >= 4 ? vertex->dwgInFieldsVer1(filer) : vertex->dwgInFieldsVer0(filer);
            if (es == Zcad::eOk) read.vertices.push_back(std::move(vertex));
        }
    }
    for (auto* points : {&read.end.leftPoints, &read.end.rightPoints, &read.start.leftPoints,
                         &read.start.rightPoints}) {
        if (es == Zcad::eOk)
            es = readCounted(filer, kPoint2dBytes, *points,
                             [&](auto& point) { return filer->readPoint2d(&point); });
    }
    for (auto* vertices : {&read.end.leftVertices, &read.end.rightVertices,
                           &read.start.leftVertices, &read.start.rightVertices}) {
        if (es == Zcad::eOk)
            es = readCounted(filer, kInt32Bytes, *vertices,
                             [&](auto& index) { return filer->readInt32(&index); });
    }
    if (es == Zcad::eOk) es = filer->readInt32(&read.start.direction);
    if (es == Zcad::eOk) es = filer->readInt32(&read.end.direction);
    if (es == Zcad::eOk) {
        const std::size_t blockBytes = version == 1   ? kColorBlockVersion1
                                       : version == 2 ? kColorBlockVersion2
                                                      : 0;
        // The least an item takes in the stream: 45 bytes in version 1, 25 in version 2, and 7
        // from version 3 on, where the colour reads itself.
        const std::size_t itemBytes = blockBytes ? 1 + 4 + blockBytes : kInt32Bytes + 2;
        es = readCounted(filer, itemBytes, beside.offsetColors, [&](ZcCmColor& color) {
            if (blockBytes) {
                // Sized for the larger block. Version 2 fills just the first 20 bytes, which still
                // hold the colour value.
                unsigned char block[kColorBlockVersion1] = {};
                const Zcad::ErrorStatus status = filer->readBytes(block, blockBytes);
                if (status == Zcad::eOk) color = colorFromBlock(block);
                return status;
            }
            ZcCmColor stored;
            const Zcad::ErrorStatus status = stored.dwgIn(filer);
            // Reduced to its index like the colours from blocks, so streets of all versions hold
            // their colours alike.
            if (status == Zcad::eOk) color = indexColorOf(stored);
            return status;
        });
    }
    if (es == Zcad::eOk) es = readSoftId(filer, read.lastJunctionId);
    if (es == Zcad::eOk) es = filer->readBool(&beside.showVertex);
    if (es == Zcad::eOk) es = filer->readBool(&read.end.continued);
    if (es == Zcad::eOk) es = filer->readBool(&read.start.continued);
    if (es == Zcad::eOk) es = readSoftId(filer, read.start.continuationId);
    if (es == Zcad::eOk) es = filer->readPoint3d(&read.start.continuationPoint);
    if (es == Zcad::eOk) es = readSoftId(filer, read.end.continuationId);
    if (es == Zcad::eOk) es = filer->readPoint3d(&read.end.continuationPoint);
    if (es != Zcad::eOk) return es;

    if (version >= 2) {
        es = readNames(filer, read.offsetNames);
        if (es == Zcad::eOk) es = readNames(filer, read.offsetCouplings);
        // Read into an array first, in the order left and right of the start, then left and right
        // of the end, and given to the ends only when all four are good.
        double radii[4] = {};
        for (double& radius : radii) {
            if (es != Zcad::eOk) break;
            es = filer->readDouble(&radius);
            // A radius that is infinite or not a number would spoil whatever is worked out from
            // it, so the whole street is refused. The filer is given the error too, for callers
            // that look at its status.
            if (es == Zcad::eOk && !std::isfinite(radius)) {
                filer->setFilerStatus(Zcad::eInvalidInput);
                es = Zcad::eInvalidInput;
            }
        }
        if (es != Zcad::eOk) return es;
        read.start.leftRadius = radii[0];
        read.start.rightRadius = radii[1];
        read.end.leftRadius = radii[2];
        read.end.rightRadius = radii[3];
        return filer->filerStatus();
    }

    // Version 1 kept no names and no radii: the axis and the carriageway,
    // then the pavement and the lawn as far as the street has offsets; the
    // radii are those of the first and of the last real vertex.
    const int offsets = read.vertices.empty() ? 0 : std::abs(read.vertices.front()->WidthNum());
    std::vector<CString> names = {CString(kOffsetAxis), CString(kOffsetCarriageway)};
    // The width count may be negative, hence its absolute value above. A count of 3 gives axis,
    // carriageway and pavement, 4 adds the lawn, and any other count, 5 included, leaves just the
    // first two names.
    if (offsets == 3 || offsets == 4) names.emplace_back(kOffsetPavement);
    if (offsets == 4) names.emplace_back(kOffsetLawn);
    read.offsetNames = names;
    // Both lists are the same, so a name has one index in either of them.
    read.offsetCouplings = names;
    // With no records the radii stay as the copy took them from the street.
    if (!read.vertices.empty()) {
        const int count = static_cast<int>(read.vertices.size());
        // A lone borrowed vertex has no real vertex before it: the first
        // stands for the last.
        const int last = read.end.continued && count >= 2 ? count - 2 : count - 1;
        // Both sides of an end get the same radius. With five records and a continued end, `last`
        // is 3, the one before the borrowed record; without a continuation it is 4.
        read.start.leftRadius = read.start.rightRadius = read.vertices.front()->getRadius();
        read.end.leftRadius = read.end.rightRadius = read.vertices[last]->getRadius();
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbStreet::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    // The caller's pointer is checked before it is written through; null is refused with
    // eInvalidInput.
    if (!classId) return Zcad::eInvalidInput;
    // {0D98D90C-4DF0-40B8-A325-668581D22B64}
    *classId = CLSID{0x0D98D90C, 0x4DF0, 0x40B8, {0xA3, 0x25, 0x66, 0x85, 0x81, 0xD2, 0x2B, 0x64}};
    return Zcad::eOk;
}
