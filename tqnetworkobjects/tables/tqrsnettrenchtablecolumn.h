#pragma once
// One column of a trench table style: bound to one property of a trench run
// (table type 0) or of a pit (table type 1), with the caption, visibility,
// editability, width, prefix, suffix, format string, value type and totals
// switch the statements of outside command modules read.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "tqstyles/tqstvaluetypes.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbdwgfiler.h"

class TqDbNetTrenchTableStyle;

class TqRsNetTrenchTableColumn : public TqRsObject {
    friend class TqDbNetTrenchTableStyle;

public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqRsNetTrenchTableColumn(const TqRsNetTrenchTableColumn& other);
    TqRsNetTrenchTableColumn& operator=(const TqRsNetTrenchTableColumn& other);
    ~TqRsNetTrenchTableColumn() override;

    int typeAsInt() const { return m_type; }
    // The property type for a run column (a pit column for the other); -1
    // for a column of the other table.
    int typeAsTrenchSegment() const { return m_tableType == 0 ? m_type : -1; }
    int typeAsTrenchDitch() const { return m_tableType == 1 ? m_type : -1; }

    // The name of the column's property; empty for a summary column.
    CString name() const { return name(m_tableType, m_type); }
    static CString name(int tableType, int type);

    // The caption once set (an empty one too), else the property's name.
    CString caption() const { return m_captionSet ? m_caption : name(); }
    void setCaption(const CString& caption);
    bool visibility() const { return m_visible; }
    void setVisibility(bool visible) { m_visible = visible; }
    bool editable() const { return m_editable; }
    void setEditable(bool editable) { m_editable = editable; }
    double width() const { return m_width; }
    void setWidth(double width) { m_width = width; }
    bool totalValueEnabled() const { return m_total; }
    void setTotalValueEnabled(bool enabled) { m_total = enabled; }
    CString prefix() const { return m_prefix; }
    void setPrefix(const CString& prefix) { m_prefix = prefix; }
    CString suffix() const { return m_suffix; }
    void setSuffix(const CString& suffix) { m_suffix = suffix; }
    CString formatString() const { return m_formatString; }
    void setFormatString(const CString& format) { m_formatString = format; }
    TqSt::ValueType valueType() const { return m_valueType; }
    void setValueType(TqSt::ValueType type) { m_valueType = type; }

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

protected:
    TqRsNetTrenchTableColumn(int tableType, int type, ZcDbObject* owner = nullptr);
    explicit TqRsNetTrenchTableColumn(int tableType, ZcDbObject* owner = nullptr);

private:
    std::int32_t m_tableType;
    std::int32_t m_type = -1;
    CString m_caption;
    bool m_captionSet = false;
    bool m_visible = false;
    bool m_editable = false;
    double m_width = 50.0;
    bool m_total = false;
    CString m_prefix;
    CString m_suffix;
    CString m_formatString;
    TqSt::ValueType m_valueType = static_cast<TqSt::ValueType>(-1);
};
