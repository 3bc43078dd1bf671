#pragma once
// One column of a report table style: its header texts, the content text
// whose value fields are filled for each item of the table, one content text
// per variant for multi-content styles, its width, justification, whether
// its values stand between two items, and what a missing value becomes.
#include <cstdint>

#include "afx/cstringarray.h"
#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqDbTableData;
class TqDbTableStyle;
class ZcDbDwgFiler;

namespace TqSt {
enum TextJustificationType : std::int32_t {
    kTextJustifyLeft = 0,
    kTextJustifyCenter = 1,
    kTextJustifyRight = 2,
};
// What a field whose value cannot be computed turns into.
enum TableUnknownValueMode : std::int32_t {
    kTableUnknownValueEmpty = 0,
    kTableUnknownValueEmptyCell = 1,
    kTableUnknownValueStyleText = 2,
    kTableUnknownValueDrawingText = 3,
};
}  // namespace TqSt

class TqRsTableStyleColumn : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsTableStyleColumn(ZcDbObject* owner = nullptr);
    TqRsTableStyleColumn(const CString& headerText, const CString& contentValue, bool isShifted,
                         double width, ZcDbObject* owner = nullptr);
    // The copy has no owner until a style takes it.
    TqRsTableStyleColumn(const TqRsTableStyleColumn& other);
    TqRsTableStyleColumn& operator=(const TqRsTableStyleColumn& other);
    ~TqRsTableStyleColumn() override;

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

    TqDbTableStyle* ownerStyle() const;

    CString upperHeaderText() const;
    void setUpperHeaderText(const CString& text);
    CString headerText() const;
    void setHeaderText(const CString& text);
    CString contentValue() const;
    void setContentValue(const CString& text);
    CStringArray& arrayMultiContentValue() { return m_arrMultiContentValue; }
    const CStringArray& arrayMultiContentValue() const { return m_arrMultiContentValue; }
    bool isVerticalHeaderText() const;
    void setVerticalHeaderText(bool vertical);
    TqSt::TextJustificationType textJustificationMode() const;
    void setTextJustificationMode(TqSt::TextJustificationType mode);
    // Exactly 0: as wide as the column's widest text.
    double width() const;
    void setWidth(double width);
    // True only while the owner style allows shifted columns.
    bool isShifted() const;
    void setIsShifted(bool shifted);
    TqSt::TableUnknownValueMode emptyValueMode() const;
    void setEmptyValueMode(TqSt::TableUnknownValueMode mode);

    // While one lives, the cells of a build read the drawing's settings once.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };

protected:
    friend class TqDbTableData;
    // The cell text of the report table's current item.
    CString acadTextContents() const;
    // The fields of a content text in order of appearance: names and the
    // whole field texts; fields that do not parse are left out.
    static void getValueList(const CString& text, CStringArray& names, CStringArray& fields);

private:
    CString m_strUpperHeaderText;
    CString m_strHeaderText;
    CString m_strContentValue;
    CStringArray m_arrMultiContentValue;
    bool m_bVerticalHeaderText = false;
    std::uint8_t m_nJustification = TqSt::kTextJustifyCenter;
    double m_dWidth = 0.0;
    bool m_bShifted = false;
    std::uint8_t m_nEmptyValueMode = TqSt::kTableUnknownValueEmpty;
};
