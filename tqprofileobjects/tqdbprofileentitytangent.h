#pragma once
// TqDbProfileEntityTangent: a straight grade line of a profile between two
// (station, elevation) points. Two locks steer its constrained edits: the
// line lock names the point an edit holds, the grade lock the quantity.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqprofileobjects/tqdbprofileentity.h"
#include "wincore/wintypes.h"

class TqDbProfileEntityTangent : public TqDbProfileEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileEntityTangent, TqBsAppNameChange);

    // The version before the current one; the current one is set when the
    // module loads (one above it).
    static constexpr std::uint32_t kLastPrevVersionNumber = 1;
    static std::uint32_t kCurrentVersionNumber;

    enum BlockType : std::uint8_t {
        kBlockMiddlePoint = 0,
        kBlockStartPoint = 1,
        kBlockEndPoint = 2,
    };
    enum BlockGradeType : std::uint8_t {
        kBlockStation = 0,
        kBlockElevation = 1,
        kBlockLength = 2,
        kBlockGrade = 3,
    };

    TqDbProfileEntityTangent();
    explicit TqDbProfileEntityTangent(const ZcGeLineSeg2d& segment);
    TqDbProfileEntityTangent(const ZcGePoint2d& start, const ZcGePoint2d& end);
    TqDbProfileEntityTangent(const TqDbProfileEntityTangent& other);
    TqDbProfileEntityTangent& operator=(const TqDbProfileEntityTangent& other);
    ~TqDbProfileEntityTangent() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

    int profileEntityType() const override { return kTangent; }
    double lengthProj() const;
    double lengthFull() const;
    ZcGePoint2d startStationElevation() const override;
    ZcGePoint2d endStationElevation() const override;
    void setStartStationElevation(const ZcGePoint2d& point) override;
    void setEndStationElevation(const ZcGePoint2d& point) override;
    int setStartStationElevation(double station, double elevation);
    int setEndStationElevation(double station, double elevation);
    int setStartStation(double station);
    int setEndStation(double station);
    int setStartElevation(double elevation);
    int setEndElevation(double elevation);
    double startGrade() const override;
    double endGrade() const override;
    int setStartGrade(double grade);
    int setEndGrade(double grade);
    double minElevation() const override;
    double maxElevation() const override;
    // Swaps start and end.
    void flip();
    // On the segment, or with `unbounded` on its whole line, within the
    // host's global tolerance.
    int isOn(const ZcGePoint2d& point, int unbounded) const;

    // Rise over the absolute run; 0 without run. A tangent drawn toward
    // lower stations that rises toward its end has a positive grade.
    double grade() const;
    // Turns the tangent about its midpoint to the grade, whatever the locks;
    // it then runs toward increasing stations with its length kept.
    int setGrade(double grade);
    ZcGePoint2d center() const;
    ZcGeLineSeg2d tangent() const;
    // eOk and the point at the station, or eInvalidInput (3) off the segment.
    Zcad::ErrorStatus pointByStation(double station, ZcGePoint2d& point) const;
    // The area between the tangent raised by the shift and elevation 0 over
    // the stations, clipped to the tangent's extent in either direction.
    double areaAt(double station1, double station2, double shift) const override;
    ZcGePoint2d pointAtStation(double station) const override;

    // The ends in drawing coordinates of the owner view; the open status
    // when the view does not open.
    Zcad::ErrorStatus getAcadPoints(ZcGePoint3d& start, ZcGePoint3d& end, bool inFaultView) const;
    Zcad::ErrorStatus setAcadPoints(ZcGePoint3d start, ZcGePoint3d end);

    BlockType blockType() const;
    Zcad::ErrorStatus setBlockType(BlockType type);
    BlockGradeType blockGradeType() const;
    Zcad::ErrorStatus setBlockGradeType(BlockGradeType type);

    // Constrained edits under the two locks: true when applied; refused
    // edits (and edits that would divide by zero) change nothing.
    bool setStartStationByBlockType(double station);
    bool setStartElevationByBlockType(double elevation);
    bool setEndStationByBlockType(double station);
    bool setEndElevationByBlockType(double elevation);
    bool setLengthProjectionByBlockType(double length);
    bool setLengthWholeByBlockType(double length);
    // True when the grade is held or imposed; false only where the grade
    // cannot be reached (no run, no length, grade 0 under the elevation lock).
    bool setGradeByBlockType(double grade);

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

    // The two drawing points as a lightweight or a 3D polyline with the
    // tangent's properties and a continuous linetype; false (nothing made)
    // when the owner view does not open.
    bool model2d(ZcDbVoidPtrArray& entities) const override;
    bool model3d(ZcDbVoidPtrArray& entities) const override;
    bool isClosed() const override;
    bool isPeriodic() const override;
    // True when the owner view opens.
    bool isPlanar() const override;
    Zcad::ErrorStatus getStartPoint(ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getEndPoint(ZcGePoint3d& point) const override;

protected:
    void subList() const override;
    // Draws the segment and its arrow clipped to the owner view's bound;
    // nothing in a view that does not open or uses faults.
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    // A move of the drawing moves the stations and elevations; a matrix
    // that turns is left alone.
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& matrix) override;
    Zcad::ErrorStatus subGetTransformedCopy(const ZcGeMatrix3d& matrix,
                                            ZcDbEntity*& copy) const override;
    // A tangent is never written to another drawing.
    Zcad::ErrorStatus subWblockClone(ZcRxObject* owner, ZcDbObject*& clone, ZcDbIdMapping& idMap,
                                     bool isPrimary) const override;

    // Degrees clockwise from rising elevation; 0 for a tangent of no length.
    double azimuth() const;
    // Turns the tangent about the point the line lock holds.
    Zcad::ErrorStatus setAzimuth(double degrees);
    // Sets the ends so that they differ by the vector, about the held point;
    // false (nothing changed) for a line lock outside its values or a vector
    // that is not finite.
    bool setPointsByVector(const ZcGeVector2d& vector);

private:
    // One end edit under the locks: the start or the end, its station or
    // its elevation.
    bool setEndPointByBlockType(bool startEnd, bool elevation, double value);

    ZcGePoint2d m_start;
    ZcGePoint2d m_end;
    BlockType m_blockType = kBlockMiddlePoint;
    BlockGradeType m_blockGradeType = kBlockStation;
};
