#pragma once
// The superelevation of one alignment: one curve record per superelevated
// circular curve of its plan, in the order of their first stations. It is
// embedded in the alignment, which files it and tells it whose plan it
// serves.
#include <cstdint>

#include "tqalignmentobjects/tqrssuperelevationcriticalstation.h"
#include "tqobjects/tqrsobject.h"
#include "zrx/rx/zcarray.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbDwgFiler;
class TqDbAlignment;
class TqRsSuperElevationCurve;

class TqRsSuperElevation : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // The alignment is the owner and the alignment served.
    explicit TqRsSuperElevation(TqDbAlignment* alignment = nullptr);
    TqRsSuperElevation(const TqRsSuperElevation& other);
    // The alignment pointer, the next number and deep copies of the records.
    TqRsSuperElevation& operator=(const TqRsSuperElevation& other);
    ~TqRsSuperElevation() override;

    void setOwnerDbObject(ZcDbObject* owner) override;
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

    TqDbAlignment* alignment() const { return m_alignment; }
    void setAlignment(TqDbAlignment* alignment) { m_alignment = alignment; }
    int nextNumber() const;

    int count() const;
    TqRsSuperElevationCurve* atIndex(int index) const;
    TqRsSuperElevationCurve* first() const;
    TqRsSuperElevationCurve* last() const;
    // The first record whose plan curve number is `number`; null when none.
    TqRsSuperElevationCurve* atNumber(int number) const;
    // -1.0 without records.
    double stationStart() const;
    double stationEnd() const;

    // Takes the record, numbers it and puts it after the last record that
    // starts before it; always 1.
    int append(TqRsSuperElevationCurve* record);
    void removeAtIndex(int index);
    void removeFirst();
    void removeLast();
    // The record of that plan curve; the alignment's end stations are made
    // again when it was the first or the last record.
    void removeAtNumber(int number);
    // With a write check.
    void removeAll();
    // The same without one (destruction, reading).
    void clearAll();

    // The superelevated and the normal cross-section at a plan station:
    // inside a record from its stations (or its normal section), between
    // records passing from one normal section to the next; the normal
    // crown of a new record without records.
    TqRsSuperElevationCriticalStation criticalInterpolatedAt(double station) const;
    TqRsSuperElevationCriticalStation criticalDefaultAt(double station) const;
    // Adds the section at the station to its record as a station of kind
    // 10 or 110; 0 outside every record.
    int appendInterpolatedCriticalStation(double station);

    // Every record made anew from the plan's circular curves after the
    // table folder was read again; `params` (or null) gives the parameters.
    void calculate(const TqRsSuperElevationCurve* params);
    // Records for the circular curves at those plan indices made or (with
    // replace, from params) re-set and calculated; overlaps are reported.
    void refresh(ZcArray<int> planIndices, int replace, const TqRsSuperElevationCurve* params);
    // Drops the records whose plan curve is gone or too flat for its table.
    void clearEmpty();
    void drawTemp() const {}

protected:
    void addStartAndEndStations();
    void formatCurveErrorMessagePanorama(const TqRsSuperElevationCurve* record,
                                         const ZcArray<int>& planIndices) const;
    // The lane values of `from` carried the fraction f towards `to`.
    void formatInterpolatedCriticalStation(TqRsSuperElevationCriticalStation& from,
                                           const TqRsSuperElevationCriticalStation& to,
                                           double f) const;

private:
    // The section between records (or beyond the last) near record i.
    TqRsSuperElevationCriticalStation blendNear(int index, double station) const;
    // The normal crown of a record of default values.
    TqRsSuperElevationCriticalStation blankSection() const;
    void deleteWithEvent(int index, const wchar_t* reason);

    ZcArray<TqRsSuperElevationCurve*> m_curves;
    TqDbAlignment* m_alignment = nullptr;
    std::int32_t m_nextNumber = 0;
};
