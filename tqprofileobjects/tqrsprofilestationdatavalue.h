#pragma once
// TqRsProfileStationDataValue: one row of a profile's station-data table:
// its station (or station range), each given as a number or as a reference
// to a PVI of the profile, its elevations, one cell of each kind per column
// of its table and whether it is shown. Its checks go to the object that
// owns its table.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/rx/zcarray.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbDwgFiler;
class TqRsProfileStationData;

class TqRsProfileStationDataValue : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 5;
    // The PVI reference of "the profile's last PVI".
    static constexpr std::int32_t kLastPVI = 2147483647;
    // Stations this close to the profile's ends are taken as the ends.
    static double realStationTolerance;

    explicit TqRsProfileStationDataValue(ZcDbObject* owner = nullptr);
    // Every field and the parent link; no owner.
    TqRsProfileStationDataValue(const TqRsProfileStationDataValue& other);
    TqRsProfileStationDataValue& operator=(const TqRsProfileStationDataValue& other);
    ~TqRsProfileStationDataValue() override;

    TqRsProfileStationData* parentData() const { return m_parent; }
    void setParentData(TqRsProfileStationData* parent) { m_parent = parent; }

    double station() const;
    // Makes the row a plain station (reference -1).
    void setStation(double station);
    std::int32_t stationPVI() const;
    void setStationPVI(std::int32_t index);
    double elevation() const;
    void setElevation(double elevation);
    double startStation() const;
    double endStation() const;
    double startElevation() const;
    void setStartElevation(double elevation);
    double endElevation() const;
    void setEndElevation(double elevation);
    bool visibility() const;
    void setVisibility(bool visible);

    // Cells, whatever the column's type; the column must exist.
    int cellCount() const;
    int valueInteger(int column) const;
    double valueDouble(int column) const;
    CString valueString(int column) const;
    void setValue(int column, int value);
    void setValue(int column, double value);
    void setValue(int column, const CString& value);
    // Every row keeps one cell of each kind per column of its table.
    void appendCell(int integer, double number, const CString& text);
    void removeCell(int column);

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // A newer version answers eMakeMeProxy; a cell count that is negative
    // or beyond the data fails.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    TqRsProfileStationData* m_parent = nullptr;
    double m_station = -1e20;
    std::int32_t m_stationPVI = -1;
    double m_elevation = 0.0;
    double m_startStation = -1e20;
    std::int32_t m_startStationPVI = -1;
    double m_endStation = -1e20;
    std::int32_t m_endStationPVI = -1;
    double m_startElevation = 0.0;
    double m_endElevation = 0.0;
    ZcArray<std::int32_t> m_integers;
    ZcArray<double> m_doubles;
    ZcArray<CString> m_texts;
    bool m_visibility = true;
};
