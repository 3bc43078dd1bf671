#pragma once
// The station equations of one unit size (10 to 100000, by the digits of the
// plus): irregular stretches of an alignment whose station numbers do not
// advance by one per unit of length. Converts lengths along the alignment
// into external stations (number and plus) and back, closing the gaps
// between the user's equations with implicit ones on a working copy.
#include <vector>

#include "afx/carchive.h"
#include "tqstyles/tqstvaluetypes.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgetol.h"
#include "zrx/rx/zcarray.h"

class TqStStationEquations;

class TqStStationEquation {
public:
    // One equation: from startNumber+0 at startLength to endNumber+0 at
    // endLength.
    struct Value {
        static constexpr int kCommentSize = 256;
        double startLength = 0;
        int startNumber = 0;
        double endLength = 0;
        int endNumber = 0;
        int isImplicit = 0;
        wchar_t comment[kCommentSize] = {};

        // At most 255 UTF-16 code units are kept; a longer text is cut
        // before the unit that does not fit.
        void setComment(const CString& text);
        CString commentText() const { return CString(comment); }
    };

    TqStStationEquation();
    TqStStationEquation(const TqStStationEquation& other);
    // Type and list; the parent stays.
    TqStStationEquation& operator=(const TqStStationEquation& other);
    virtual ~TqStStationEquation();

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);
    int serialize(CArchive& ar);

    TqStStationEquations* parent() const { return m_parent; }
    TqSt::StationDelimiterDigitType delimiterDigit() const { return m_delimiterDigit; }
    int count() const { return static_cast<int>(m_equations.size()); }
    double startStation() const;
    double endStation() const;
    TqSt::StationOrderType stationOrder() const;

    Value at(int index) const { return m_equations.at(static_cast<std::size_t>(index)); }
    // Inserts one equation at its place when it fits the stationing and the
    // equations already there; the list is unchanged otherwise.
    bool append(const Value& value);
    // Replaces one (adds when the index is outside the list) and regenerates
    // the implicit equations; the previous list comes back on failure.
    bool setAt(int index, const Value& value);
    void removeAt(int index);
    void removeAll() { m_equations.clear(); }
    void removeImplicitlyEquations();
    void removeIncorrectValues();
    // Closes every irregular gap with an implicit equation at its end.
    bool appendImplicitlyEquations();

    // Whether the stationing's ends and the station at the length all have
    // numbers that fit; external stations are refused for any other length.
    bool canNumber(double length) const;
    bool externalStation(double length, int& number, double& plus, const ZcGeTol& tol) const;
    bool internalStation(int number, double plus, double& length) const;
    // Every length whose external station reads as the station value.
    bool internalStation(double stationValue, ZcArray<double>& lengths) const;
    // Major marks as lengths, minor ticks as negative lengths.
    bool getStationLength(ZcArray<double>& marks, int withIntervalMarks, int withMinorTicks,
                          double step);
    double lengthDifference(int index) const;
    double lengthDifference() const;

private:
    friend class TqStStationEquations;

    // An equation in internal stations, running upward for the lookup.
    struct Entry {
        double lo;
        int nlo;
        double hi;
        int nhi;
    };

    int getIntDelimiterDigit() const;
    int getIntOrger() const;
    double getIntStaByLength(double length) const;
    double getLengthByIntSta(double station) const;
    void convertIntStaToLength(Value& value) const;
    void convertLengthToIntSta(Value& value) const;
    void fixStationTolerance(int& number, double& plus, const ZcGeTol& tol) const;

    int startNumber() const;
    // Whether the stations from start to end all have numbers that fit.
    bool numbersFit() const;
    double parentLength() const;
    bool usesEquations() const;
    bool workingCopy(TqStStationEquation& copy) const;
    void referenceMark(int& number, double& station) const;
    std::vector<Entry> lookupList() const;

    TqSt::StationDelimiterDigitType m_delimiterDigit = TqSt::kStationDigits2;
    std::vector<Value> m_equations;
    TqStStationEquations* m_parent = nullptr;
};
