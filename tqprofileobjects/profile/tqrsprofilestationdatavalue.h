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

class COleVariant;
class TqDbProfile;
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
    // The parent's type of the column; 1 (text) without parent.
    int valueType(int column) const;
    // The parent's flag; false without parent.
    bool isValueRange() const;

    double station() const;
    // Makes the row a plain station (reference -1).
    void setStation(double station);
    std::int32_t stationPVI() const;
    // Only the reference; the station number stays.
    void setStationPVI(std::int32_t index);
    double elevation() const;
    void setElevation(double elevation);
    // The range setters keep a range of two plain stations, or of two PVI
    // references, ordered start before end.
    double startStation() const;
    void setStartStation(double station);
    std::int32_t startStationPVI() const;
    void setStartStationPVI(std::int32_t index);
    double endStation() const;
    void setEndStation(double station);
    std::int32_t endStationPVI() const;
    void setEndStationPVI(std::int32_t index);
    double startElevation() const;
    void setStartElevation(double elevation);
    double endElevation() const;
    void setEndElevation(double elevation);
    bool visibility() const;
    void setVisibility(bool visible);

    // Cells, whatever the column's type. A column the row has no cell for
    // reads as 0, 0.0 and the empty text (false from getValue) and is not
    // written.
    int cellCount() const;
    bool getValue(int column, int& value) const;
    bool getValue(int column, double& value) const;
    bool getValue(int column, CString& value) const;
    // The cell the column's type selects: an integer, a text or a double
    // variant; the text without parent.
    bool getValue(int column, COleVariant& value) const;
    int valueInteger(int column) const;
    double valueDouble(int column) const;
    CString valueString(int column) const;
    void setValue(int column, int value);
    void setValue(int column, double value);
    void setValue(int column, const CString& value);
    // The cell as the column's format shows it; the text cell without parent
    // or for a type without a value kind.
    CString valueDisplay(int column) const;
    // The cell as a number: 0.0 without parent; a text cell parsed ("." is
    // -1e20, no number 0.0).
    double valueForExpression(int column) const;
    // n cells of each kind (a negative n counts as 0), every one cleared.
    void setColumnCount(int count);
    // Every row keeps one cell of each kind per column of its table.
    void appendCell(int integer, double number, const CString& text);
    void removeCell(int column);

    // Everything at once, the range ordering not applied.
    void setData(double station, std::int32_t stationPVI, double startStation,
                 std::int32_t startStationPVI, double endStation, std::int32_t endStationPVI,
                 double elevation, double startElevation, double endElevation,
                 const ZcArray<std::int32_t>& integers, const ZcArray<double>& doubles,
                 const ZcArray<CString>& texts, bool visibility);
    void getData(double& station, std::int32_t& stationPVI, double& startStation,
                 std::int32_t& startStationPVI, double& endStation, std::int32_t& endStationPVI,
                 double& elevation, double& startElevation, double& endElevation,
                 ZcArray<std::int32_t>& integers, ZcArray<double>& doubles, ZcArray<CString>& texts,
                 int& visibility) const;

    // The stations on `profile`; -1e20 where there is no value. A plain
    // station within realStationTolerance of the profile's start or end is
    // that end (not for the range's end). A range comes out ordered.
    double realStation(const TqDbProfile* profile) const;
    double realStartStation(const TqDbProfile* profile) const;
    double realEndStation(const TqDbProfile* profile) const;
    double realMiddleStation(const TqDbProfile* profile) const;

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
