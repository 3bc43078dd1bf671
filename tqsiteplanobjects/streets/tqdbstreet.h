#pragma once
// The plan street of a site plan: a centre line of street vertices with
// named offsets on both sides (axis, carriageway, pavement, lawn...), a
// colour per offset, four corner radii where the street meets others, and
// the link fields through which its start and end join adjoining streets.
// Offset lines are never stored: they are computed from these fields.
#include <cstdint>
#include <memory>
#include <vector>

#include "tqobjects/tqdbcurve.h"
#include "tqsiteplanobjects/tqrsstreetvertex.h"
#include "wincore/cstring.h"
#include "afx/cstringarray.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"

class TqDbStreet : public TqDbCurve {
public:
    TQBS_DECLARE_RX_CLASS(TqDbStreet);

    static constexpr std::uint32_t kCurrentVersionNumber = 4;

    // How an end of the street meets a street: not at all, on itself, or on
    // another street. Held in one byte.
    enum JoinCondition : std::uint8_t {
        kJoinFree = 0,
        kJoinSelf = 1,
        kJoinOther = 2,
    };

    TqDbStreet();
    TqDbStreet(const TqDbStreet&) = delete;
    TqDbStreet& operator=(const TqDbStreet&) = delete;
    ~TqDbStreet() override;

    // Named offsets; an index takes its magnitude and names compare without
    // regard to case.
    void setOffsetNames(const CStringArray& names);
    // Name i; the last name past the end; empty without names.
    CString getNameOffset(int index) const;
    void setNameOffsetAt(int index, const CString& name);
    void removeNameOffsetAt(int index);
    void removeNameOffsetAll();
    // The first index of the name; the last index when it is not there, -1
    // without names.
    int getIndexOffsetByName(const CString& name) const;
    int hasName(const CString& name) const;
    int numNameOffsets() const;
    // The offsets of adjoining streets each offset continues into.
    void setNameOffsetCoupling(const CStringArray& names);
    CString getNameOffsetCoupling(int index) const;
    void setNameOffsetCouplingAt(int index, const CString& name);
    int hasNameCoupling(const CString& name) const;
    int getIndexNeedOffsetByName(const CString& name) const;
    int numNameOffsetCouplings() const;

    // Offset colours. Outside 0 .. count - 1 the getters answer the default
    // colour and the setter does nothing.
    void addBorderColor(const ZcCmColor& color);
    ZcCmColor getBorderColor(int index) const;
    ZcCmColor getOffsetColorAt(int index) const;
    void setOffsetColorAt(int index, const ZcCmColor& color);
    // -1 outside the list.
    int getColorIndexOffset(int index) const;
    // The last colour past the end.
    ZcCmColor getAcColorOffset(int index) const;
    int numOffsetColors() const;

    double getLeftStartRadius() const;
    void setLeftStartRadius(double radius);
    double getRightStartRadius() const;
    void setRightStartRadius(double radius);
    double getLeftEndRadius() const;
    void setLeftEndRadius(double radius);
    double getRightEndRadius() const;
    void setRightEndRadius(double radius);

    ZcDbObjectId getStartId() const;
    void setStartId(const ZcDbObjectId& id);
    ZcDbObjectId getEndId() const;
    void setEndId(const ZcDbObjectId& id);
    // The setters keep the low byte of their argument.
    JoinCondition getStartJoin() const;
    void setStartJoin(int join);
    JoinCondition getEndJoin() const;
    void setEndJoin(int join);
    int getStartDirection() const;
    int getEndDirection() const;

    // Entry i of the junction lists; the last entry past the end; -1 (an
    // origin point) for an empty list or a negative index.
    int getLeftEndVertex(int index) const;
    int getRightEndVertex(int index) const;
    int getLeftStartVertex(int index) const;
    int getRightStartVertex(int index) const;
    ZcGePoint2d getLeftEnd(int index) const;
    ZcGePoint2d getRightEnd(int index) const;
    ZcGePoint2d getLeftStart(int index) const;
    ZcGePoint2d getRightStart(int index) const;

    bool getStartContinued() const;
    bool getEndContinued() const;
    ZcDbObjectId getStartContinuationId() const;
    ZcDbObjectId getEndContinuationId() const;
    ZcGePoint3d getStartContinuationPoint() const;
    ZcGePoint3d getEndContinuationPoint() const;
    ZcDbObjectId getLastJunctionId() const;

    // Any non-zero value shows the vertex markers.
    void setShowVertex(int show);
    int getShowVertex() const;

    // The record at the magnitude of the index, owned by the street; null
    // past the end.
    TqRsStreetVertex* getVertexAt(int index) const;
    // The vertices of the street itself: the borrowed end vertex of a
    // continued end is not one.
    int numVerts() const;

    // Asks the host to regenerate the streets the start and the end lie on.
    void redrawVerges() const;

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // Versions 0 to 4. A newer version answers eMakeMeProxy; a record that
    // is short, damaged or holds an impossible count is refused with the
    // filer's error. Either way the street keeps its own fields.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

private:
    // What the street files, apart so that a record is read whole before
    // the street takes it.
    struct Fields {
        std::vector<std::unique_ptr<TqRsStreetVertex>> vertices;
        std::vector<ZcDbObjectId> softPtrIdStreets;
        ZcDbObjectId startId, endId;
        std::uint8_t endJoin = kJoinFree, startJoin = kJoinFree;
        std::vector<CString> offsetNames, offsetCouplings;
        double leftStartRadius = 0.0, rightStartRadius = 0.0;
        double leftEndRadius = 0.0, rightEndRadius = 0.0;
        bool endContinued = false, startContinued = false;
        ZcDbObjectId startContinuationId;
        ZcGePoint3d startContinuationPoint;
        ZcDbObjectId endContinuationId;
        ZcGePoint3d endContinuationPoint;
        std::vector<ZcGePoint2d> leftEndPoints, rightEndPoints;
        std::vector<std::int32_t> leftEndVertices, rightEndVertices;
        std::int32_t endDirection = 0;
        std::vector<ZcGePoint2d> leftStartPoints, rightStartPoints;
        std::vector<std::int32_t> leftStartVertices, rightStartVertices;
        std::int32_t startDirection = 0;
        std::vector<ZcCmColor> offsetColors;
        ZcDbObjectId lastJunctionId;
        bool showVertex = true;
    };

    // Deletes the vertex records and empties every list; ids, joins, flags,
    // radii, directions and the vertex markers stay.
    void ClearMemory();
    Zcad::ErrorStatus readFields(ZcDbDwgFiler* filer, std::uint32_t version, Fields& read);

    Fields m_f;
};
