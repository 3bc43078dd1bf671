#pragma once
// The stationing of one alignment: start station, order, length, whether the
// equations take part, and one set of station equations per unit size.
#include "tqstyles/tqststationequation.h"

class TqStStationEquations {
public:
    TqStStationEquations();
    TqStStationEquations(const TqStStationEquations& other);
    TqStStationEquations& operator=(const TqStStationEquations& other);
    virtual ~TqStStationEquations();

    // The use flag is not filed: the owner sets it with set().
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);
    int serialize(CArchive& ar);

    void set(double startStation, TqSt::StationOrderType order, double length, int useEquations);
    // Codes 0, 2, 3 and 4 give their own set, any other code the set of 100.
    TqStStationEquation& operator[](TqSt::StationDelimiterDigitType type);
    const TqStStationEquation& operator[](TqSt::StationDelimiterDigitType type) const;
    TqStStationEquation& at(TqSt::StationDelimiterDigitType type) { return (*this)[type]; }

    double startStation() const { return m_startStation; }
    TqSt::StationOrderType stationOrder() const { return m_stationOrder; }
    double length() const { return m_length; }
    int useEquations() const { return m_useEquations; }
    double endStation() const;
    double lengthToStation(double length) const;
    double stationToLength(double station) const;
    void removeAll();

    // Stationing by a free interval, ignoring order and equations.
    bool externalStation(double length, int& number, double& plus, double interval,
                         const ZcGeTol& tol) const;
    bool getStationLength(ZcArray<double>& marks, double interval, int withMinorTicks,
                          double step) const;

private:
    static constexpr int kSetCount = 5;

    double m_startStation = 0;
    TqSt::StationOrderType m_stationOrder = TqSt::kStationIncreasing;
    double m_length = 0;
    int m_useEquations = 0;
    TqStStationEquation m_sets[kSetCount];
};
