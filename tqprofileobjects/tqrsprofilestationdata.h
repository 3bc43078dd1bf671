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
    TqRsProfileStationDataValue* at(int index) const;
    // A new row with the columns' defaults, appended; the table owns it.
    TqRsProfileStationDataValue* newValue();
    // Takes `row`.
    bool append(TqRsProfileStationDataValue* row);
    void removeAt(int index);
    // Deletes every row; the columns stay.
    void removeAll();

    // ---- Columns, keyed by their exact caption
    int columnCount() const;
    int columnIndex(const CString& caption) const;
    CString valueCaption(int column) const;
    int valueType(int column) const;
    CString valueFormat(int column) const;
    // False, and nothing changes, for an empty caption or one a column has.
    // An empty format takes the drawing's format of the type. Every row gets
    // the column's default cells.
    bool columnAppend(const CString& caption, int type, const CString& format);
    void columnRemoveAt(int column);

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // A newer version answers eMakeMeProxy and changes nothing; counts that
    // are negative or beyond the data fail, and the read stops at the row
    // that fails (the rows before it stay).
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    // A row of this table: its parent and owner.
    void adopt(TqRsProfileStationDataValue* row);
    void clearColumns();
    // Deletes every row, unchecked.
    void deleteRows();
    void appendColumn(const CString& caption, int type, const CString& format, int integer,
                      double number, const CString& text);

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
