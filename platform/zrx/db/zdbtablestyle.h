#pragma once
// A table style: its name and the cell styles a table's cells take their
// text style, text height and margins from. Every style has the three cell
// styles "_TITLE", "_HEADER" and "_DATA"; others may be added. A new
// database keeps a "Standard" style in its "ACAD_TABLESTYLE" dictionary.
#include <vector>

#include "wincore/cstring.h"
#include "zrx/db/zdbenums.h"
#include "zrx/db/zdbobject.h"
#include "zrx/db/zdbobjectid.h"

namespace ZcDb {
// The four margins of a cell.
enum CellMargin : int {
    kCellMarginTop = 1,
    kCellMarginLeft = 2,
    kCellMarginBottom = 4,
    kCellMarginRight = 8,
};
}  // namespace ZcDb

class ZcDbTableStyle : public ZcDbObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbTableStyle);
    ZcDbTableStyle();
    ~ZcDbTableStyle() override;

    // The name the style has in the "ACAD_TABLESTYLE" dictionary; a copy
    // the caller releases with zcutDelString.
    Zcad::ErrorStatus getName(ZCHAR*& name) const;
    CString name() const;
    Zcad::ErrorStatus setName(const ZCHAR* name);
    CString description() const;
    Zcad::ErrorStatus setDescription(const ZCHAR* description);

    // The cell styles by name; a name the style lacks answers the data
    // cell style's values and refuses to be set (eKeyNotFound).
    bool isCellStyleInUse(const ZCHAR* cellStyle) const;
    Zcad::ErrorStatus createCellStyle(const ZCHAR* cellStyle);
    void getCellStyles(std::vector<CString>& names) const;

    ZcDbObjectId textStyle(const ZCHAR* cellStyle = L"_DATA") const;
    Zcad::ErrorStatus setTextStyle(const ZcDbObjectId& id, const ZCHAR* cellStyle = L"_DATA");
    double textHeight(const ZCHAR* cellStyle = L"_DATA") const;
    // A height must be positive.
    Zcad::ErrorStatus setTextHeight(double height, const ZCHAR* cellStyle = L"_DATA");
    double margin(ZcDb::CellMargin margin, const ZCHAR* cellStyle = L"_DATA") const;
    // A margin must not be negative; one call may set several margins (bits).
    Zcad::ErrorStatus setMargin(int margins, double value, const ZCHAR* cellStyle = L"_DATA");
    // Where the cell style's contents stand: the title and header centred,
    // data at the top left unless set.
    ZcDb::CellAlignment alignment(const ZCHAR* cellStyle = L"_DATA") const;
    Zcad::ErrorStatus setAlignment(ZcDb::CellAlignment alignment,
                                   const ZCHAR* cellStyle = L"_DATA");

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    // The cell style a table's cell names when it names none.
    static constexpr const wchar_t* kDataCellStyle = L"_DATA";

private:
    struct CellStyle {
        CString name;
        ZcDbObjectId textStyle;
        double textHeight = 0.18;
        double margins[4] = {0.06, 0.06, 0.06, 0.06};  // top, left, bottom, right
        int alignment = ZcDb::kTopLeft;
    };
    const CellStyle* find(const ZCHAR* name) const;
    CellStyle* find(const ZCHAR* name);

    CString m_name;
    CString m_description;
    std::vector<CellStyle> m_cellStyles;
};
