#pragma once
// A node other networks join. For each network joined to it (in the order
// they joined) it keeps the joined network's name, the id of that
// network's end node, a join offset, a join projection and the elevation of
// the joined segment; besides, an offset and a projection of its own
// incoming (side 0) and outgoing (side 1) segment. A connector that stands
// in for another network's node (virtual mode) refuses to change its joined
// list. Its numbering kind is the one stored, so a plain connector can be
// numbered as any kind. Base of the wells, the dock and the lamp.
#include <cstdint>

#include "afx/cstringarray.h"
#include "tqnetworkobjects/tqdbvertex.h"

class TqDbConnector : public TqDbVertex {
public:
    static constexpr std::int16_t kCurrentVersionConnector = 1;

    explicit TqDbConnector(TqDbNet* net = nullptr);
    ~TqDbConnector() override;

    int numJoinNet() const override;
    // The base copy, then from another connector its segment offsets and
    // projections and its joined list (names and ids only when the source
    // is not virtual; elevations 0). The base copy's answer.
    int copyFrom(TqDbVertex* source) override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;
    // The node's fields, version 1, the segment offsets and projections and
    // the joined lists.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // The version is read from network stream version 6 on (else 0); a
    // newer one answers eMakeMeProxy, since what follows could not be
    // found. Joined lists of unequal lengths or an impossible count fail
    // the read and leave the lists as they were.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

    // ---- The joined networks; i is an entry of the lists.
    // 1 and the entry's name and node id; 0 outside the entries or in
    // virtual mode.
    int getJoinedNet(int i, CString& name, int& nodeId) const;
    // 1 and the first entry with the name (case-sensitive) and node id; 0
    // when none (index -1) or in virtual mode (index untouched).
    int getJoinIndex(const CString& name, int nodeId, int& index) const;
    // Appends an entry with offset and projection 0 and, as elevation of
    // the joined segment, this node's lowest pipe end. 1; 0 in virtual mode.
    int addJoinedNet(const CString& name, int nodeId);
    // Removes the first entry of the name; 0 when none or in virtual mode.
    int delJoinedNet(const CString& name);
    // Removes the entry; 0 outside the entries.
    int delJoinedNet(int i);
    // Setters answer 1, or 0 outside the entries; getters 0.0 there.
    int setJoinOffset(int i, double offset);
    double joinOffset(int i) const;
    // Refused (0) in virtual mode.
    int setJoinProjection(int i, double projection);
    double joinProjection(int i) const;
    int setElevationJoinSegment(int i, double z);
    // 0.0 in virtual mode.
    double elevationJoinSegment(int i) const;
    // Side not 0: the outgoing segment; 0: the incoming one.
    void setOffsetSegment(int side, double offset);
    double offsetSegment(int side) const;
    void setProjectionSegment(int side, double projection);
    double projectionSegment(int side) const;
    int versionTqDbConnector() const { return m_connectorVersion; }

private:
    bool isJoinIndex(int i) const { return i >= 0 && i < m_joinedNames.GetSize(); }
    void removeJoinAt(int i);

    CStringArray m_joinedNames;
    ZcArray<int> m_joinedIds;
    ZcArray<double> m_joinOffsets;
    ZcArray<double> m_joinProjections;
    ZcArray<double> m_joinElevations;
    double m_offsetSide1 = 0.0;
    double m_offsetSide0 = 0.0;
    double m_projectionSide1 = 0.0;
    double m_projectionSide0 = 0.0;
    std::int16_t m_connectorVersion = kCurrentVersionConnector;
};
