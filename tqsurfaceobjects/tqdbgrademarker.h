#pragma once
// The grade marker: an arrow of fixed proportions laid along a direction,
// the grade between two points written above it and their distance below.
// It keeps the numbers and surfaces of the two points but draws only the
// arrow and the texts. The arrow's length follows the text height; its head
// share, head angle, shift and the text indents are set by grips.
#include <cstdint>

#include "tqobjects/tqdbentity.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgepoint3d.h"

class ZcDbPolyline;

class TqDbGradeMarker : public TqDbEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGradeMarker, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 5;
    // The arrow parameters a marker starts with.
    static constexpr double kDefaultSizeArrow = 0.25;
    static constexpr double kDefaultAngleArrow = 0.1309;
    static constexpr double kDefaultIndent = 0.4615;
    // Arrow length per unit of text height: 16 long at the default 2.6.
    static constexpr double kLengthPerHeight = 16.0 / 2.6;

    // The defaults, the arrow parameters included.
    TqDbGradeMarker();
    TqDbGradeMarker(const ZcGePoint3d& position, double angle, std::uint8_t type, double grade,
                    double distance, const wchar_t* textStyleName, double textHeight,
                    std::int32_t leftPointNumber, std::int32_t rightPointNumber,
                    const wchar_t* leftPointSurface, const wchar_t* rightPointSurface,
                    int precision);
    TqDbGradeMarker(const TqDbGradeMarker&) = delete;
    TqDbGradeMarker& operator=(const TqDbGradeMarker&) = delete;
    ~TqDbGradeMarker() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    // The grip points from the position and the arrow parameters.
    virtual Zcad::ErrorStatus re_count();
    virtual Zcad::ErrorStatus setSizeArrow(double value);
    virtual double SizeArrow() const;
    virtual Zcad::ErrorStatus setAngelArrow(double value);
    virtual double AngleArrow() const;
    virtual Zcad::ErrorStatus setVerticIndentUp(double value);
    virtual double VerticIndentUp() const;
    virtual Zcad::ErrorStatus setVerticIndentBelow(double value);
    virtual double VerticIndentBelow() const;
    virtual Zcad::ErrorStatus setShift(double value);
    virtual double Shift() const;
    virtual Zcad::ErrorStatus setEndArrow(const ZcGePoint3d& point);
    virtual ZcGePoint3d EndArrow() const;
    virtual Zcad::ErrorStatus setWidthArrow(const ZcGePoint3d& point);
    virtual ZcGePoint3d WidthArrow() const;
    virtual Zcad::ErrorStatus setTextUp(const ZcGePoint3d& point);
    virtual ZcGePoint3d TextUp() const;
    virtual Zcad::ErrorStatus setTextLower(const ZcGePoint3d& point);
    virtual ZcGePoint3d TextLower() const;
    virtual ZcGePoint3d position() const;
    // Recounts.
    virtual Zcad::ErrorStatus setPosition(const ZcGePoint3d& position);
    virtual double angle() const;
    // Recounts.
    virtual Zcad::ErrorStatus setAngle(double angle);
    virtual std::uint8_t type() const;
    virtual Zcad::ErrorStatus setType(std::uint8_t type);
    virtual double grade() const;
    virtual Zcad::ErrorStatus setGrade(double grade);
    virtual double distance() const;
    virtual Zcad::ErrorStatus setDistance(double distance);
    virtual CString textStyleName() const;
    virtual Zcad::ErrorStatus setTextStyleName(const wchar_t* name);
    virtual double textHeight() const;
    // Recounts.
    virtual Zcad::ErrorStatus setTextHeight(double height);
    virtual std::int32_t leftPointNumber() const;
    virtual Zcad::ErrorStatus setLeftPointNumber(std::int32_t number);
    virtual std::int32_t rightPointNumber() const;
    virtual Zcad::ErrorStatus setRightPointNumber(std::int32_t number);
    virtual CString leftPointSurface() const;
    virtual Zcad::ErrorStatus setLeftPointSurface(const wchar_t* name);
    virtual CString rightPointSurface() const;
    virtual Zcad::ErrorStatus setRightPointSurface(const wchar_t* name);
    virtual std::int32_t precision() const;
    virtual Zcad::ErrorStatus setPrecision(std::int32_t precision);
    // The arrow as a lightweight polyline with widths at the base point.
    virtual void GetPolyline(const ZcGePoint3d& base, const ZcGeVector3d& normal,
                             ZcDbPolyline& polyline) const;
    // The insertion points of the upper and the lower text for the given
    // half widths.
    virtual void GetTextPoints(const ZcGePoint3d& base, double upperHalfWidth,
                               double lowerHalfWidth, ZcGePoint3d& upper, ZcGePoint3d& lower) const;

    CString gradeText() const;
    void setGradeText(const wchar_t* text);
    CString distanceText() const;
    void setDistanceText(const wchar_t* text);

    // The two texts as drawn: the override, else the grade in the working
    // drawing's unit and the distance.
    CString shownGradeText() const;
    CString shownDistanceText() const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;
    Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

protected:
    bool subWorldDraw(ZcGiWorldDraw* wd) override;
    Zcad::ErrorStatus subDeepClone(ZcDbObject* owner, ZcDbObject*& clone, ZcDbIdMapping& idMap,
                                   bool isPrimary) const override;
    Zcad::ErrorStatus subWblockClone(ZcRxObject* owner, ZcDbObject*& clone, ZcDbIdMapping& idMap,
                                     bool isPrimary) const override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entities) const override;
    Zcad::ErrorStatus subGetGripPoints(ZcGePoint3dArray& points, ZcDbIntArray& osnapModes,
                                       ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbIntArray& indices,
                                          const ZcGeVector3d& offset) override;

private:
    double arrowLength() const { return m_textHeight * kLengthPerHeight; }
    // The head points and the text points from the parameters.
    void placeHead();
    void placeTexts();
    // A plan point (x, y) about the position turned by the angle, at its z.
    ZcGePoint3d turned(double x, double y) const;
    void copyMembersFrom(const TqDbGradeMarker& other);
    Zcad::ErrorStatus readFields(ZcDbDwgFiler* filer, std::uint32_t version);

    ZcGePoint3d m_position;
    double m_angle = 0.0;
    std::uint8_t m_type = 0;
    double m_grade = 0.0;
    double m_distance = 0.0;
    CString m_textStyleName;
    double m_textHeight = 2.6;
    std::int32_t m_leftPointNumber = 0;
    std::int32_t m_rightPointNumber = 0;
    CString m_leftPointSurface;
    CString m_rightPointSurface;
    double m_sizeArrow = kDefaultSizeArrow;
    double m_angleArrow = kDefaultAngleArrow;
    double m_shift = 0.0;
    double m_verticIndentUp = kDefaultIndent;
    double m_verticIndentBelow = kDefaultIndent;
    ZcGePoint3d m_endArrow;
    ZcGePoint3d m_widthArrow;
    ZcGePoint3d m_textUp;
    ZcGePoint3d m_textLower;
    bool m_arrowDefaultsPending = false;
    std::uint8_t m_precision = 0;
    CString m_gradeText;
    CString m_distanceText;
};
