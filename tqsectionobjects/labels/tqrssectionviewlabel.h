#pragma once
// TqRsSectionViewLabel: a label of a section view as older drawings kept it,
// inside the view: an offset-elevation label (type 81) at a point of the
// view, or a grade label (type 82) between two points, with the names of
// the cross sections it read. Views read them from drawings of their
// label set's version 1; today's views keep label entities instead.
#include <cstdint>

#include "tqsectionobjects/tqscglobals.h"
#include "tqstyles/tqrslabel.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgepoint2d.h"

class TqRsSectionViewLabel : public TqRsLabel {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr std::uint8_t kTypeOffsetElevation = 81;
    static constexpr std::uint8_t kTypeGrade = 82;

    explicit TqRsSectionViewLabel(ZcDbObject* owner = nullptr);
    // The base and every field; the copy has no owner until one is set.
    TqRsSectionViewLabel(const TqRsSectionViewLabel& other);
    TqRsSectionViewLabel& operator=(const TqRsSectionViewLabel& other);
    ~TqRsSectionViewLabel() override;

    std::uint8_t type() const;
    // Only 81 and 82 are taken; any other type is ignored.
    void setType(std::uint8_t type);
    ZcGePoint2d positionOE() const;
    void setPositionOE(const ZcGePoint2d& point);
    CString sectionCode1() const;
    void setSectionCode1(const CString& code);
    CString sectionCode2() const;
    void setSectionCode2(const CString& code);
    ZcGePoint2d startOE() const;
    void setStartOE(const ZcGePoint2d& point);
    ZcGePoint2d endOE() const;
    void setEndOE(const ZcGePoint2d& point);
    ZcGePoint2d middleOE() const;
    // Exchanges the two points of a grade label.
    void swap();

    // Draws the label with the style through the label record's drawing.
    void drawLabel(ZcGiWorldDraw* draw, TqDbLabelStyle* style, ZcDbEntity* entity) override;

    // The label record, then version 1: type, point, two codes, two points.
    // A newer version answers eMakeMeProxy; version 0 reads nothing more.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

private:
    std::uint8_t m_type = kTypeOffsetElevation;
    ZcGePoint2d m_positionOE;
    CString m_sectionCode1;
    CString m_sectionCode2;
    ZcGePoint2d m_startOE;
    ZcGePoint2d m_endOE;
};
