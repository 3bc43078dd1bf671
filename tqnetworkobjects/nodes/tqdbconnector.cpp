/*
 * Keeps the joined networks of a node in five parallel lists, where entry i of each list describes
 * the same network and the name list gives the count. Adding, removing, copying and reading change
 * all five together; the per-entry getters and setters check the index first. Filing writes the
 * base node, a version, the four side values and then the lists. Reading takes everything after
 * the base node into locals and stores it only once the list lengths agree, so a failed read
 * leaves the joined lists as they were.
 */
#include "tqnetworkobjects/tqdbconnector.h"

#include "../internal/tqntfiling.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "zrx/ge/zcgedwgio.h"

TqDbConnector::TqDbConnector(TqDbNet* net) : TqDbVertex(net) {}

TqDbConnector::~TqDbConnector() = default;

TqDbVertex::TypeVertex TqDbConnector::typeVertex() const {
    return kConnector;
}

int TqDbConnector::isKindOf(TypeVertex code) const {
    // The conditional binds more loosely than ||, so the whole test is turned into 1 or 0.
    return code == kConnector || TqDbVertex::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbConnector::typeVertexNumber() const {
    return storedTypeVertexNumber();
}

int TqDbConnector::numJoinNet() const {
    // The name list stands for the length of all five lists, which is why no list may grow or
    // shrink alone.
    return static_cast<int>(m_joinedNames.GetSize());
}

int TqDbConnector::copyFrom(TqDbVertex* source) {
    const int result = TqDbVertex::copyFrom(source);
    // The lamp derives from the connector but does not count as one.
    const auto* other = dynamic_cast<const TqDbConnector*>(source);
    // A null source fails the cast and leaves here before source is used. Copying from itself must
    // also stop here, because the lists are emptied below before they are refilled from other.
    if (!other || other == this || !source->isKindOf(kConnector)) return result;
    m_offsetSide1 = other->m_offsetSide1;
    m_offsetSide0 = other->m_offsetSide0;
    m_projectionSide1 = other->m_projectionSide1;
    m_projectionSide0 = other->m_projectionSide0;
    m_joinedNames.RemoveAll();
    m_joinedIds.removeAll();
    m_joinOffsets.removeAll();
    m_joinProjections.removeAll();
    m_joinElevations.removeAll();
    const int count = other->numJoinNet();
    for (int i = 0; i < count; ++i) {
        // A connector standing in for another network's node does not give
        // its entries' names and ids: they stay empty.
        CString name;
        // When getJoinedNet refuses, the id stays -1 and the name empty, yet the entry is still
        // added, so the lists keep equal lengths and the offsets and projections stay at their
        // indices.
        int id = -1;
        other->getJoinedNet(i, name, id);
        m_joinedNames.Add(name);
        m_joinedIds.append(id);
        m_joinOffsets.append(other->joinOffset(i));
        m_joinProjections.append(other->joinProjection(i));
        m_joinElevations.append(0.0);
    }
    return result;
}

// ---- Joined networks

int TqDbConnector::getJoinedNet(int i, CString& name, int& nodeId) const {
    // On refusal neither output is touched; copyFrom relies on this for the values it sets
    // beforehand.
    if (isVirtualMode() || !isJoinIndex(i)) return 0;
    name = m_joinedNames[i];
    nodeId = m_joinedIds[i];
    return 1;
}

int TqDbConnector::getJoinIndex(const CString& name, int nodeId, int& index) const {
    if (isVirtualMode()) return 0;
    index = -1;
    for (int i = 0; i < numJoinNet(); ++i) {
        // Name and id must both match. With entries (A, 4) and (A, 9), asking for A and 9 gives
        // index 1.
        if (m_joinedNames[i] == name && m_joinedIds[i] == nodeId) {
            index = i;
            return 1;
        }
    }
    return 0;
}

// An equal entry is not looked for, so the same name and id can be held twice; the searches then
// find the earlier one.
int TqDbConnector::addJoinedNet(const CString& name, int nodeId) {
    if (isVirtualMode()) return 0;
    m_joinedNames.Add(name);
    m_joinedIds.append(nodeId);
    m_joinOffsets.append(0.0);
    m_joinProjections.append(0.0);
    m_joinElevations.append(zBottom(1));
    return 1;
}

// Does not check the index: both callers pass one known to be in range. Later entries move down by
// one, so after removing entry 1 the former entry 2 is found at 1, and indices kept by a caller no
// longer fit.
void TqDbConnector::removeJoinAt(int i) {
    m_joinedNames.RemoveAt(i);
    m_joinedIds.removeAt(i);
    m_joinOffsets.removeAt(i);
    m_joinProjections.removeAt(i);
    m_joinElevations.removeAt(i);
}

int TqDbConnector::delJoinedNet(const CString& name) {
    if (isVirtualMode()) return 0;
    for (int i = 0; i < numJoinNet(); ++i) {
        if (m_joinedNames[i] == name) {
            // Returning right after the removal keeps the loop from going on with shifted indices.
            // The node id plays no part: with (A, 4) and (A, 9), deleting A removes the first and
            // leaves the second.
            removeJoinAt(i);
            return 1;
        }
    }
    return 0;
}

int TqDbConnector::delJoinedNet(int i) {
    if (!isJoinIndex(i)) return 0;
    removeJoinAt(i);
    return 1;
}

int TqDbConnector::setJoinOffset(int i, double offset) {
    if (!isJoinIndex(i)) return 0;
    m_joinOffsets[i] = offset;
    return 1;
}

double TqDbConnector::joinOffset(int i) const {
    return isJoinIndex(i) ? m_joinOffsets[i] : 0.0;
}

int TqDbConnector::setJoinProjection(int i, double projection) {
    if (isVirtualMode() || !isJoinIndex(i)) return 0;
    m_joinProjections[i] = projection;
    return 1;
}

double TqDbConnector::joinProjection(int i) const {
    return isJoinIndex(i) ? m_joinProjections[i] : 0.0;
}

int TqDbConnector::setElevationJoinSegment(int i, double z) {
    if (!isJoinIndex(i)) return 0;
    m_joinElevations[i] = z;
    return 1;
}

double TqDbConnector::elevationJoinSegment(int i) const {
    if (isVirtualMode() || !isJoinIndex(i)) return 0.0;
    return m_joinElevations[i];
}

void TqDbConnector::setOffsetSegment(int side, double offset) {
    (side ? m_offsetSide1 : m_offsetSide0) = offset;
    // Only a changed offset is reported as a change of shape; setProjectionSegment just stores its
    // value.
    shapeChanged();
}

double TqDbConnector::offsetSegment(int side) const {
    return side ? m_offsetSide1 : m_offsetSide0;
}

void TqDbConnector::setProjectionSegment(int side, double projection) {
    (side ? m_projectionSide1 : m_projectionSide0) = projection;
}

double TqDbConnector::projectionSegment(int side) const {
    return side ? m_projectionSide1 : m_projectionSide0;
}

// ---- Filing

Zcad::ErrorStatus TqDbConnector::dwgOutFields(ZcDbDwgFiler* filer) const {
    if (Zcad::ErrorStatus es = TqDbVertex::dwgOutFields(filer); es != Zcad::eOk) return es;
    // The constant is written, not the version last read, because the layout that follows is the
    // current one even for a node read from an older stream.
    filer->writeInt16(kCurrentVersionConnector);
    filer->writeDouble(m_offsetSide1);
    filer->writeDouble(m_offsetSide0);
    filer->writeDouble(m_projectionSide1);
    filer->writeDouble(m_projectionSide0);
    // The names are plain strings in a row, so the reader needs their number first. It later
    // serves to check the lengths of the four arrays.
    filer->writeInt32(numJoinNet());
    for (int i = 0; i < numJoinNet(); ++i)
        filer->writeString(static_cast<const wchar_t*>(m_joinedNames[i]));
    ZcGeDwgIO::outFields(filer, m_joinedIds);
    ZcGeDwgIO::outFields(filer, m_joinOffsets);
    ZcGeDwgIO::outFields(filer, m_joinProjections);
    ZcGeDwgIO::outFields(filer, m_joinElevations);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbConnector::dwgInFields(ZcDbDwgFiler* filer) {
    if (Zcad::ErrorStatus es = TqDbVertex::dwgInFields(filer); es != Zcad::eOk) return es;
    std::int16_t version = 0;
    // Without an owner or below stream version 6, no version is taken from the stream and 0 stands
    // for it; the fields that follow are read the same way for 0 and 1.
    if (ownerNet() && ownerNet()->versionTqDbNet() >= 6) {
        if (Zcad::ErrorStatus es = filer->readInt16(&version); es != Zcad::eOk) return es;
    }
    // The unsigned cast also turns away negative versions: -1 becomes 65535, which is above 1.
    if (static_cast<std::uint16_t>(version) > kCurrentVersionConnector) return Zcad::eMakeMeProxy;

    double offset1 = 0.0, offset0 = 0.0, projection1 = 0.0, projection0 = 0.0;
    filer->readDouble(&offset1);
    filer->readDouble(&offset0);
    filer->readDouble(&projection1);
    filer->readDouble(&projection0);
    std::int32_t count = 0;
    filer->readInt32(&count);
    // One check covers the reads above, and it must come before count is used.
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    // Every name takes bytes of its own: a count beyond the bytes left
    // cannot be true.
    if (count < 0 || static_cast<std::size_t>(count) > filer->bytesLeft()) {
        // The error is put on the filer as well as returned, so a caller looking only at the
        // filer's status sees it too.
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    CStringArray names;
    for (std::int32_t i = 0; i < count; ++i) {
        CString name;
        if (Zcad::ErrorStatus es = tqntReadText(filer, name); es != Zcad::eOk) return es;
        names.Add(name);
    }
    ZcArray<int> ids;
    ZcArray<double> offsets, projections, elevations;
    ZcGeDwgIO::inFields(filer, ids);
    ZcGeDwgIO::inFields(filer, offsets);
    ZcGeDwgIO::inFields(filer, projections);
    ZcGeDwgIO::inFields(filer, elevations);
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    // One entry a joined network in every list, or the stream is not one
    // of a connector.
    if (ids.length() != count || offsets.length() != count || projections.length() != count ||
        elevations.length() != count) {
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    // From here nothing can answer an error, so the members change together. The kept version is
    // the one read, 0 for an old stream, until the node is read again.
    m_connectorVersion = version;
    m_offsetSide1 = offset1;
    m_offsetSide0 = offset0;
    m_projectionSide1 = projection1;
    m_projectionSide0 = projection0;
    m_joinedNames.RemoveAll();
    for (std::int32_t i = 0; i < count; ++i) m_joinedNames.Add(names[i]);
    m_joinedIds = ids;
    m_joinOffsets = offsets;
    m_joinProjections = projections;
    m_joinElevations = elevations;
    return Zcad::eOk;
}
