/*
 * Declares a drawing entity whose public accessors work on private fields, while the host's
 * drawing, snapping, transforming and grip requests arrive through the protected sub* overrides.
 * The geometry lives in one centre point and an array of four arm vectors; the length, angle, mark
 * and side methods are views computed from them. Setting a length keeps an arm's direction and
 * setting an angle keeps its length. The member defaults also matter when reading, since fields
 * absent from an older record keep their existing values.
 */
#pragma once
// A railway switch (turnout) in the plan: a centre point and up to four
// straight arms, drawn as the conventional sign (track axes, hatch between
// the diverging tracks, marker on a pole, centre line, points tick, the
// switch number, joined ends, insulated rail joint). It carries the
// switch's identification, its frog mark computed from the arm angles, its
// side and its rail type.
#include "tqbase/tqbsrxclass.h"
#include <cstdint>

#include "tqobjects/tqdbentity.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbcurve.h"

class TqDbSwitch : public TqDbEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSwitch, TqBsAppNameChange);

    // Written at the head of this class's data and compared with when reading. Raise it whenever
    // dwgOutFields gains a field, and keep the reader's tests for lower versions so that existing
    // drawings still load.
    static constexpr std::uint32_t kCurrentVersionNumber = 6;

    // 1: the side is determined; 4: the frog mark has the numerator 2.
    enum SwitchType : std::int32_t { kSwitchUnknown = 0, kSwitchSimple = 1, kSwitchDouble = 4 };
    // One value is named, yet other integers read from a drawing are kept and written back
    // unchanged.
    enum TransferType : std::int32_t { kTransferNone = 0 };
    // Stored in drawings as plain integers, so existing enumerators must keep their numbers:
    // kRailP43 is 1 and kRailP75 is 4. New types go at the end.
    enum RailType : std::int32_t { kRailNotSet = 0, kRailP43, kRailP50, kRailP65, kRailP75 };
    // Returned by side() and not stored with the switch, so these numbers never enter a drawing
    // through this class.
    enum SwitchSide : std::int32_t { kSideUnknown = 0, kSideLeft = 1, kSideRight = 2 };

    // Both arguments have defaults, so this is also the default constructor; explicit prevents a
    // bare point from turning into a switch unnoticed.
    explicit TqDbSwitch(const ZcGePoint3d& position = ZcGePoint3d::kOrigin, bool transit = true);
    TqDbSwitch(const TqDbSwitch& other);
    TqDbSwitch& operator=(const TqDbSwitch& other);
    ~TqDbSwitch() override;

    void set(const ZcGePoint3d& position, SwitchType type, TransferType transfer);

    SwitchType switchType() const;
    void setSwitchType(SwitchType type);
    TransferType transferType() const;
    void setTransferType(TransferType type);
    RailType railType() const;
    void setRailType(RailType type);
    ZcGePoint3d position() const;
    void setPosition(const ZcGePoint3d& position);
    ZcGeVector3d normal() const;
    void setNormal(const ZcGeVector3d& normal);
    double isTransit() const;
    void setTransit(bool transit);

    CString number() const;
    void setNumber(const CString& text);
    CString name() const;
    void setName(const CString& text);
    CString description() const;
    void setDescription(const CString& text);
    CString railStation() const;
    void setRailStation(const CString& text);
    CString projectNumber() const;
    void setProjectNumber(const CString& text);
    CString hatchPattern() const;
    void setHatchPattern(const CString& text);
    CString numberTextStyle() const;
    void setNumberTextStyle(const CString& text);

    // The arm vectors: A points towards the centre, B, C and D away from it.
    ZcGeVector2d arm(int index) const;
    int armCount() const;
    // Lengths are in drawing units and come straight from the arm vectors.
    double lengthA() const;
    double lengthB() const;
    double lengthC() const;
    double lengthD() const;
    void setLengthA(double length);
    void setLengthB(double length);
    void setLengthC(double length);
    void setLengthD(double length);
    // Radians throughout. angleA is absolute, the other three are relative to A, so changing A
    // alone shifts what angleB, angleC and angleD return.
    double angleA() const;
    double angleB() const;
    double angleC() const;
    double angleD() const;
    void setAngleA(double angle);
    void setAngleB(double angle);
    void setAngleC(double angle);
    void setAngleD(double angle);
    // Absolute directions, in contrast to the relative angles above.
    double directionA() const;
    double directionB() const;
    double directionC() const;
    double directionD() const;
    // Same value as directionA(). The setter differs from setAngleA: it turns all four arms and
    // preserves the angles between them.
    double baseAngle() const;
    void setBaseAngle(double angle);

    double markerRadius() const;
    void setMarkerRadius(double value);
    double markerHeight() const;
    void setMarkerHeight(double value);
    double markerDistance() const;
    void setMarkerDistance(double value);
    double centerLineLength() const;
    void setCenterLineLength(double value);
    double offsetDistance() const;
    void setOffsetDistance(double value);
    double numberTextHeight() const;
    void setNumberTextHeight(double value);
    double numberTextOffset() const;
    void setNumberTextOffset(double value);
    double ostrjakDistance() const;
    void setOstrjakDistance(double value);
    double izostykDistance() const;
    void setIzostykDistance(double value);

    bool showMarker() const;
    void setShowMarker(bool on);
    bool showHatch() const;
    void setShowHatch(bool on);
    bool showCenterLine() const;
    void setShowCenterLine(bool on);
    bool joinEnds() const;
    void setJoinEnds(bool on);
    bool offsetLines() const;
    void setOffsetLines(bool on);
    bool showOstrjakLine() const;
    void setShowOstrjakLine(bool on);
    bool sideOstrjakLine() const;
    void setSideOstrjakLine(bool on);
    bool showNumberText() const;
    void setShowNumberText(bool on);
    bool showIzostyk() const;
    void setShowIzostyk(bool on);
    ZcCmColor izostykColor() const;
    void setIzostykColor(const ZcCmColor& color);

    // The frog number; 0 when arms B and C are parallel.
    int mark() const;
    // "1/N" ("2/N" for type 4); empty when the mark is 0.
    CString markString() const;
    // Computed from arms B and C at each call; kSideUnknown for any type other than kSwitchSimple.
    SwitchSide side() const;
    static CString railTypeName(RailType type);

    // The caller receives a new object, or null if the copy could not be made.
    ZcRxObject* clone() const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;
    Zcad::ErrorStatus getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const override;
    // Both models return the same centre point and arm lines, and the caller takes over the
    // entities appended to the array.
    bool model2d(ZcDbVoidPtrArray& entities) const override;
    bool model3d(ZcDbVoidPtrArray& entities) const override;

protected:
    // Not const, which is why subExplode, a const method, draws a clone instead of the switch
    // itself.
    bool subWorldDraw(ZcGiWorldDraw* wd) override;
    void subList() const override;
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subGetTransformedCopy(const ZcGeMatrix3d& xform,
                                            ZcDbEntity*& ent) const override;
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entities) const override;
    Zcad::ErrorStatus subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray& osnapModes,
                                       ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbIntArray& indices,
                                          const ZcGeVector3d& offset) override;
    using TqDbEntity::subGetGripPoints;
    using TqDbEntity::subMoveGripPointsAt;

private:
    // Positions within m_arms. The array is written to drawings in this order, so renumbering
    // would swap arms in existing files.
    static constexpr int A = 0, B = 1, C = 2, D = 3;
    // Must list every data member below; assignment, cloning and reading all depend on it.
    void copyFields(const TqDbSwitch& other);
    // These helpers take only the indices A to D and do no range check.
    double lengthOf(int index) const;
    void setLengthOf(int index, double length);
    void setArmDirection(int index, double direction);
    bool bodyModel(ZcDbVoidPtrArray& entities) const;

    // The initial values from here down serve new switches and also stand in for fields that an
    // older record lacks.
    SwitchType m_switchType = kSwitchSimple;
    TransferType m_transferType = kTransferNone;
    ZcGePoint3d m_position;
    ZcGeVector3d m_normal = ZcGeVector3d::kZAxis;
    CString m_number, m_name, m_description, m_railStation;
    bool m_transit = true;
    // Holds exactly four vectors in the order A, B, C, D: the constructor fills them, copying
    // preserves the count and dwgInFields rejects any other number.
    ZcArray<ZcGeVector2d> m_arms;
    double m_markerRadius = 2.0;
    double m_markerHeight = 6.0;
    bool m_showMarker = false;
    double m_markerDistance = 0.0;
    bool m_showHatch = true;
    CString m_hatchPattern = L"SOLID";
    bool m_showCenterLine = true;
    double m_centerLineLength = 1.5;
    bool m_joinEnds = false;
    bool m_offsetLines = false;
    double m_offsetDistance = 1.0;
    bool m_showOstrjakLine = true;
    bool m_sideOstrjakLine = true;
    bool m_showNumberText = true;
    double m_numberTextHeight = 0.27;
    CString m_numberTextStyle = L"Standard";
    double m_numberTextOffset = 1.0;
    double m_ostrjakDistance = 1.0;
    bool m_showIzostyk = true;
    double m_izostykDistance = 10.0;
    // Set to BYLAYER in the constructor body, or taken from the source by the copy constructor.
    ZcCmColor m_izostykColor;
    RailType m_railType = kRailNotSet;
    CString m_projectNumber;
};
