#pragma once
// TqRsProfileStationData: one named table of station data laid along a
// profile: its rows are bound to a station (or a station range) and its
// columns are typed, formatted values, each captioned by a unique text.
// The table owns its rows (TqRsProfileStationDataValue) and passes its
// checks on to the object that owns it.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/rx/zcarray.h"
#include "zrx/rx/zrxerrorstatus.h"

#include "tqprofileobjects/tqrsprofilestationdatavalue.h"

class ZcDbDwgFiler;

class TqRsProfileStationData : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 4;

    explicit TqRsProfileStationData(ZcDbObject* owner = nullptr);
    // Columns and copies of the rows; no owner.
    TqRsProfileStationData(const TqRsProfileStationData& other);
    TqRsProfileStationData& operator=(const TqRsProfileStationData& other);
    ~TqRsProfileStationData() override;

    // The owner of the table and of its rows.
    void setOwnerDbObject(ZcDbObject* owner) override;

    CString name() const;
    void setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    bool isValueRange() const;
    void setIsValueRange(bool range);
    bool useElevation() const;
    void setUseElevation(bool use);
    double elevationDefault() const;
    void setElevationDefault(double elevation);
    bool useStartElevation() const;
    void setUseStartElevation(bool use);
    double startElevationDefault() const;
    void setStartElevationDefault(double elevation);
    bool useEndElevation() const;
    void setUseEndElevation(bool use);
    double endElevationDefault() const;
    void setEndElevationDefault(double elevation);

    // ---- Rows, owned
    int count() const;
    // The row at the index; null outside 0..count-1.
    TqRsProfileStationDataValue* at(int index) const;
    // A new row with the columns' defaults, appended; the table owns it.
    TqRsProfileStationDataValue* newValue();
    // Takes `row`; a row with fewer cells than columns gets the columns'
    // defaults.
    bool append(TqRsProfileStationDataValue* row);
    // Takes `row`, inserted before `index`; false for an index outside
    // 0..count, and the caller keeps the row.
    bool insertAt(int index, TqRsProfileStationDataValue* row);
    void removeAt(int index);
    // Deletes every row; the columns stay.
    void removeAll();

    // ---- Columns, keyed by their exact caption. Column indexes outside
    // 0..columnCount-1 read as nothing (-1, empty, 0) and change nothing.
    int columnCount() const;
    int columnIndex(const CString& caption) const;
    CString valueCaption(int column) const;
    // False, and nothing changes, for an empty caption, the column's own or
    // another column's.
    bool setValueCaption(int column, const CString& caption);
    int valueType(int column) const;
    // -1 without a column of that caption.
    int valueType(const CString& caption) const;
    // A new type takes the drawing's format of the type and resets the
    // column's defaults; the rows' cells stay.
    void setValueType(int column, int type);
    CString valueFormat(int column) const;
    void setValueFormat(int column, const CString& format);
    // The column's defaults of each kind, whatever its type.
    bool getDefaultValue(int column, int& value) const;
    bool getDefaultValue(int column, double& value) const;
    bool getDefaultValue(int column, CString& value) const;
    bool setDefaultValue(int column, int value);
    bool setDefaultValue(int column, double value);
    bool setDefaultValue(int column, const CString& value);
    int defaultValueInteger(int column) const;
    double defaultValueDouble(int column) const;
    CString defaultValueString(int column) const;
    // False, and nothing changes, for an empty caption or one a column has.
    // An empty format takes the drawing's format of the type. Every row gets
    // the column's default cells.
    bool columnAppend(const CString& caption, int type, const CString& format);
    void columnRemoveAt(int column);

    // Everything but the rows at once. The six arrays are cut to the
    // shortest of them and to `columnCount`; the rows are fitted to them.
    void setData(const CString& name, const CString& description, bool isValueRange,
                 bool useElevation, double elevationDefault, bool useStartElevation,
                 double startElevationDefault, bool useEndElevation, double endElevationDefault,
                 int columnCount, const ZcArray<CString>& captions,
                 const ZcArray<std::int32_t>& types, const ZcArray<CString>& formats,
                 const ZcArray<std::int32_t>& defaultIntegers,
                 const ZcArray<double>& defaultDoubles, const ZcArray<CString>& defaultTexts);
    void getData(CString& name, CString& description, int& isValueRange, bool& useElevation,
                 double& elevationDefault, bool& useStartElevation, double& startElevationDefault,
                 bool& useEndElevation, double& endElevationDefault, int& columnCount,
                 ZcArray<CString>& captions, ZcArray<std::int32_t>& types,
                 ZcArray<CString>& formats, ZcArray<std::int32_t>& defaultIntegers,
                 ZcArray<double>& defaultDoubles, ZcArray<CString>& defaultTexts) const;

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // A newer version answers eMakeMeProxy and changes nothing; counts that
    // are negative or beyond the data fail, and the read stops at the row
    // that fails (the rows before it stay). Rows read with fewer cells than
    // the columns get the columns' defaults.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    // A row of this table: its cells fitted to the columns, its parent and
    // owner.
    void adopt(TqRsProfileStationDataValue* row);
    void clearColumns();
    // Deletes every row, unchecked.
    void deleteRows();
    void appendColumn(const CString& caption, int type, const CString& format, int integer,
                      double number, const CString& text);
    bool hasColumn(int column) const { return column >= 0 && column < m_captions.length(); }
    // Every row holds one cell of each kind per column: a short row gets the
    // columns' defaults, a long one loses the cells no column has.
    void fitRow(TqRsProfileStationDataValue* row) const;

    CString m_name;
    CString m_description;
    bool m_isValueRange = false;
    bool m_useElevation = true;
    double m_elevationDefault = 0.0;
    bool m_useStartElevation = false;
    double m_startElevationDefault = 0.0;
    bool m_useEndElevation = false;
    double m_endElevationDefault = 0.0;
    ZcArray<CString> m_captions;
    ZcArray<std::int32_t> m_types;
    ZcArray<CString> m_formats;
    ZcArray<std::int32_t> m_defaultIntegers;
    ZcArray<double> m_defaultDoubles;
    ZcArray<CString> m_defaultTexts;
    ZcArray<TqRsProfileStationDataValue*> m_rows;
};
