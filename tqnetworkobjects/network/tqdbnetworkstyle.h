#pragma once
// The object style of a network: two display components (the design
// elevation labels at vertices and the design grade labels of spans) and the
// text settings of those labels.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"

class ZcGiWorldDraw;

class TqDbNetworkStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbNetworkStyle, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr const wchar_t* kElevationComponent = L"Проектирование - Отметка вершины";
    static constexpr const wchar_t* kGradeComponent = L"Проектирование - Уклон участка";

    // Both components, hidden; the working database's standard text style,
    // height 2.5 and offset 0.5 for both labels; the formats of a default
    // elevation and a default area value while there is a current document,
    // else empty.
    TqDbNetworkStyle();
    TqDbNetworkStyle(const TqDbNetworkStyle& other);
    TqDbNetworkStyle& operator=(const TqDbNetworkStyle& other);
    ~TqDbNetworkStyle() override;

    ZcRxObject* clone() const override;
    // Another network style's state; any other object answers
    // eWrongObjectType and changes nothing.
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    ZcDbObjectId projectElevationTextStyle() const;
    void setProjectElevationTextStyle(const ZcDbObjectId& id);
    double projectElevationTextHeight() const;
    void setProjectElevationTextHeight(double height);
    double projectElevationTextOffset() const;
    void setProjectElevationTextOffset(double offset);
    CString projectElevationTextFormat() const;
    void setProjectElevationTextFormat(const CString& format);
    ZcDbObjectId projectGradeTextStyle() const;
    void setProjectGradeTextStyle(const ZcDbObjectId& id);
    double projectGradeTextHeight() const;
    void setProjectGradeTextHeight(double height);
    double projectGradeTextOffset() const;
    void setProjectGradeTextOffset(double offset);
    CString projectGradeTextFormat() const;
    void setProjectGradeTextFormat(const CString& format);

    // The components of plan index 0 and 1; the context is not used.
    TqRsDisplayStyle* displayProjectElevationLabel(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayProjectGradeLabel(ZcGiWorldDraw* draw) const;

    // Version 1: the object style, then the eight fields. Version 0 reads
    // nothing of its own; a newer one answers eMakeMeProxy.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    struct CopyTag {};
    // The base and the fields empty, before an assignment.
    explicit TqDbNetworkStyle(CopyTag);

    ZcDbObjectId m_elevationTextStyle;
    double m_elevationTextHeight = 2.5;
    double m_elevationTextOffset = 0.5;
    CString m_elevationTextFormat;
    ZcDbObjectId m_gradeTextStyle;
    double m_gradeTextHeight = 2.5;
    double m_gradeTextOffset = 0.5;
    CString m_gradeTextFormat;
};
