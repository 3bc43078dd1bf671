#pragma once
// TqDbProfileEntityCurveAsymmetric: an asymmetric vertical curve of a
// profile, two parabolic halves of their own projected lengths that meet at
// the shift point with a common grade. It stores the start point, the three
// grades (start, shift, end) and the two lengths; the halves, the shift
// point and the end follow from them. Its parameter is the station offset
// from the start: the first half up to the first length, then the second.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqprofileobjects/tqdbprofileentity.h"
#include "tqprofileobjects/tqgeparabola.h"

class TqDbProfileEntityCurveAsymmetric : public TqDbProfileEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileEntityCurveAsymmetric, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr std::int32_t kDefaultSegmentCount = 100;

    // Start (0, 0), grades 0, 0.5 and 1, both lengths 1.
    TqDbProfileEntityCurveAsymmetric();
    TqDbProfileEntityCurveAsymmetric(const ZcGePoint2d& start, double startGrade, double shiftGrade,
                                     double endGrade, double lengthProj1, double lengthProj2);
    // Through four points taken in station order: the first half through
    // the first three (the third the shift point), the second half on to
    // the fourth. Points whose stations do not increase give the element
    // of the default constructor.
    TqDbProfileEntityCurveAsymmetric(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                     const ZcGePoint2d& p3, const ZcGePoint2d& p4);
    // From the lowest of the three points in the direction's grade through
    // the middle one (the shift point) on to the highest; points whose
    // stations do not increase give the element of the default constructor.
    TqDbProfileEntityCurveAsymmetric(const ZcGePoint2d& start, const ZcGeVector2d& direction,
                                     const ZcGePoint2d& p2, const ZcGePoint2d& p3);
    // As set(first, end); the default element when that refuses.
    TqDbProfileEntityCurveAsymmetric(const TqGeParabola& first, const ZcGePoint2d& end);
    // The second half of the length leaving the first with its end grade
    // and arriving with the end grade.
    TqDbProfileEntityCurveAsymmetric(const TqGeParabola& first, double lengthProj2,
                                     double endGrade);
    TqDbProfileEntityCurveAsymmetric(const TqDbProfileEntityCurveAsymmetric& other);
    TqDbProfileEntityCurveAsymmetric& operator=(const TqDbProfileEntityCurveAsymmetric& other);
    ~TqDbProfileEntityCurveAsymmetric() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

    // The first half and the end of the second, which leaves the first with
    // its end grade: 1, or 0 (nothing changed) when the end is not beyond
    // the first half.
    int set(const TqGeParabola& first, const ZcGePoint2d& end);
    // The first half and the second's length and end grade, as given.
    void set(const TqGeParabola& first, double lengthProj2, double endGrade);

    TqGeParabola parabola1() const;
    TqGeParabola parabola2() const;
    ZcGePoint2d shiftPoint() const;
    double shiftGrade() const;
    double lengthProj() const;
    double lengthProj1() const;
    double lengthProj2() const;
    // The arc lengths of both halves.
    double lengthFull() const;
    std::int32_t segmentCount() const;
    void setSegmentCount(std::int32_t count);

    // ---- The element's operations
    int profileEntityType() const override { return kCurveAsymmetric; }
    ZcGePoint2d startStationElevation() const override;
    ZcGePoint2d endStationElevation() const override;
    void setStartStationElevation(const ZcGePoint2d& point) override;
    void setEndStationElevation(const ZcGePoint2d& point) override;
    // A new start before the shift station cuts or lengthens the first half
    // there; one in the second half makes the piece of the second half from
    // it to halfway to the end the new first half. The second half is then
    // rebuilt to the old end. 0 (nothing changed) at or beyond the end.
    int setStartStationElevation(double station, double elevation);
    // A new end beyond the shift station keeps the first half; one within
    // the first half moves the shift point halfway between the start and
    // the new end. 0 (nothing changed) at or before the start.
    int setEndStationElevation(double station, double elevation);
    int setStartStation(double station);
    int setStartElevation(double elevation);
    int setEndStation(double station);
    int setEndElevation(double elevation);
    double startGrade() const override;
    double endGrade() const override;
    // The grade alone is stored; 1.
    int setStartGrade(double grade);
    int setEndGrade(double grade);
    // Among the start, shift and end elevations and the vertex of each half
    // that lies within it.
    double minElevation() const override;
    double maxElevation() const override;
    // An asymmetric curve keeps its direction.
    void flip();
    // On either half within the host's point tolerance; the second argument
    // is not used.
    int isOn(const ZcGePoint2d& point, int extended) const;
    // The parts over the first and the second half added.
    double areaAt(double station1, double station2, double shift) const override;
    ZcGePoint2d pointAtStation(double station) const override;
    // `count` points of one half at equal station steps in the drawing; the
    // list untouched when the owner view does not open.
    void getSampleAcadPointsFormParabola1ByProj(int count, ZcGePoint3dArray& points) const;
    void getSampleAcadPointsFormParabola2ByProj(int count, ZcGePoint3dArray& points) const;

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

private:
    void sampleHalfInDrawing(const TqGeParabola& half, int count, ZcGePoint3dArray& points) const;

    ZcGePoint2d m_start = ZcGePoint2d::kOrigin;
    double m_startGrade = 0.0;
    double m_shiftGrade = 0.5;
    double m_endGrade = 1.0;
    double m_lengthProj1 = 1.0;
    double m_lengthProj2 = 1.0;
    std::int32_t m_segmentCount = kDefaultSegmentCount;
};
