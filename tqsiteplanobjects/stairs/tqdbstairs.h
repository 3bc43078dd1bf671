#pragma once
// TqDbStairs: a straight run of flights of steps on a site plan, with a
// landing before the first flight, landings between flights and one after
// the last, going down (or up) from its position along one plan direction.
// It draws the stepped profiles of its two edges with a line across at every
// profile point, the treads and risers as faces in hidden or shaded views,
// and in plan it can first fill its outline with the background colour so
// that it hides what lies beneath. Its end grip re-plans the flights for the
// new run. Besides the drawing it files itself into an MFC archive.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqobjects/tqdbentity.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector3d.h"

class CArchive;
class ZcGiWorldDraw;

class TqDbStairs : public TqDbEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbStairs, TqBsAppNameChange);

    static constexpr std::uint16_t kCurrentVersionNumber = 2;
    // The limits the setters clamp to.
    static constexpr double kMinLength = 0.01;
    static constexpr double kMaxLength = 1e8;
    static constexpr int kMinCount = 1;
    static constexpr int kMaxCount = 10000;
    // The most steps a flight holds: far beyond any built, and still drawn
    // in a moment (each step is drawn, and a damaged record may say more).
    static constexpr int kMaxFlightSteps = 1000000;
    // The steps of one flight when the end grip re-plans the run.
    static constexpr int kStepsPerFlight = 11;
    // How far a riser moves the profile along the run, so that the points
    // before and after it stay apart in plan.
    static constexpr double kRiserShift = 0.001;

    TqDbStairs();
    TqDbStairs(const TqDbStairs&) = delete;
    TqDbStairs& operator=(const TqDbStairs&) = delete;
    ~TqDbStairs() override;

    // The host's copy, then every field, the side points of the last drawing
    // included.
    ZcRxObject* clone() const override;

    ZcGePoint3d position() const;
    void setPosition(const ZcGePoint3d& position);
    ZcGeVector3d direction() const;
    // Keeps X and Y, normalised; a zero vector leaves the direction as it was.
    void setDirection(const ZcGeVector3d& direction);
    double directionRad() const;
    double directionDeg() const;
    void setDirectionRad(double angle);
    void setDirectionDeg(double angle);

    double stairsWidth() const;
    void setStairsWidth(double value);
    double stepLength() const;
    void setStepLength(double value);
    double stepHeight() const;
    void setStepHeight(double value);
    double landingFirstLength() const;
    void setLandingFirstLength(double value);
    double landingLastLength() const;
    void setLandingLastLength(double value);
    bool isDownStairs() const;
    void setIsDownStairs(bool value);
    bool isDrawSubstrate() const;
    void setDrawSubstrate(bool value);
    CString description() const;
    void setDescription(const CString& value);

    int flightNumber() const;
    int landingMiddleNumber() const;
    ZcArray<int> stepsNumber() const;
    ZcArray<double> landNumber() const;
    // Append to the arrays as given (to replace an array, empty it first).
    // A flight of no steps and a landing of no length are kept; an array
    // holding a negative count or a length that is negative or no number
    // is refused whole and the stairs stay as they were.
    void setSteps(const ZcArray<int>& steps);
    void setMiddleLands(const ZcArray<double>& lands);
    void removeSteps();
    void removeMiddleLands();
    // 1 and the value for an index inside the arrays; else 0, unchanged.
    int getStepNumber(int flight, int& steps) const;
    int setStepNumber(int flight, int steps);
    int getLandingMiddleLength(int index, double& length) const;
    int setLandingMiddleLength(int index, double length);
    // `flights` flights of `steps` steps each, joined by landings of `landing`.
    void set(int flights, int steps, double landing);

    double stairsHeight() const;
    double stairsLength() const;
    double endElevation() const;
    // Re-plans the flights for a run of `runLength`; false, nothing changed,
    // when the run is within one tread of the current length.
    bool reCalculateStair(double runLength);

    void getBreaklinesForDrawing(ZcArray<void*>& lines) const;
    void getBreaklinesForSurface(ZcArray<void*>& lines) const;

    // The archive form (no version): what `Serialize` writes a loading
    // archive reads back; an archive that ends early raises the archive's
    // exception and leaves the stairs unchanged.
    virtual void Serialize(CArchive& ar);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;
    bool model2d(ZcDbVoidPtrArray& entities) const override;
    bool model3d(ZcDbVoidPtrArray& entities) const override;

protected:
    bool subWorldDraw(ZcGiWorldDraw* wd) override;
    Zcad::ErrorStatus subWblockClone(ZcRxObject* owner, ZcDbObject*& clone, ZcDbIdMapping& idMap,
                                     bool isPrimary) const override;
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entities) const override;
    Zcad::ErrorStatus subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray& osnapModes,
                                       ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbIntArray& indices,
                                          const ZcGeVector3d& offset) override;
    using TqDbEntity::subGetGripPoints;
    using TqDbEntity::subMoveGripPointsAt;

    // The two side lines; the end point, when asked, receives the point after
    // the last flight.
    void CalculateSides(ZcGePoint3dArray& side1, ZcGePoint3dArray& side2,
                        ZcGePoint3d* endPoint = nullptr) const;
    void CalculateFlight(int steps, ZcGePoint3d& current, ZcGePoint3dArray& side1,
                         ZcGePoint3dArray& side2) const;
    ZcGePoint3d GetLastPoint() const;
    void DrawStairs(ZcGiWorldDraw* wd, const ZcGePoint3dArray& side1,
                    const ZcGePoint3dArray& side2) const;
    void ShadeStairs(ZcGiWorldDraw* wd, const ZcGePoint3dArray& side1,
                     const ZcGePoint3dArray& side2) const;
    // The rails are not drawn.
    void CalculateRail(ZcGePoint3dArray& a, ZcGePoint3dArray& b, ZcGePoint3dArray& c,
                       ZcGePoint3dArray& d) const;
    static double landLengthByIndex(const ZcArray<double>& lands, int index);
    // Clamps to [0.01, 1e8], or [0, 1e8] when zero is allowed; a value that
    // is not a number takes the lower limit.
    static double CorrectDoubleValue(double value, int zeroAllowed);
    static int CorrectIntegerValue(int value);
    // What a flight's step count and a middle landing may be.
    static bool isStepCount(int value);
    static bool isLandingLength(double value);

private:
    struct Data {
        ZcGePoint3d position;
        ZcGeVector3d direction = ZcGeVector3d::kXAxis;
        double width = 1.5;
        double stepLength = 0.3;
        double stepHeight = 0.2;
        ZcArray<int> steps;
        ZcArray<double> lands;
        double landingFirst = 0.5;
        double landingLast = 0.5;
        CString description;
        bool down = true;
        bool substrate = true;
    };

    // The plan direction of the run (Z dropped).
    ZcGeVector3d runDirection() const;
    // A riser on the point: down or up by the riser height, a little along.
    void riser(ZcGePoint3d& point) const;
    void addProfilePoint(const ZcGePoint3d& point, ZcGePoint3dArray& side1,
                         ZcGePoint3dArray& side2) const;
    // Summed wide: counts are kept as stored, however large.
    long long totalSteps() const;

    Data m_d;
    // The side points of the last drawing (first side, then second); not filed.
    ZcGePoint3dArray m_sidePoints;
};
