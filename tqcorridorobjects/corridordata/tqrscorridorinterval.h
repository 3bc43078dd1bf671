#pragma once
// One station interval of a corridor: a station range of the alignment
// (both ends included), the assembly applied in it, the targets of that
// assembly's subassemblies as set up for the interval, and the sampling
// rules that add stations between the sample lines. Owned by its corridor
// data, which numbers it; filed inside the corridor data's record.
#include <cstdint>

#include "tqcorridorobjects/tqrscorridorintervalsampledata.h"
#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zcarray.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqDbCorridorData;
class TqRsTarget;
class ZcDbDwgFiler;
class ZcDbObject;

class TqRsCorridorInterval : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsCorridorInterval(double stationStart = 0.0, double stationEnd = 0.0,
                                  ZcDbObject* owner = nullptr);
    // Targets copied deeply; the sampling rules point at this interval.
    TqRsCorridorInterval(const TqRsCorridorInterval& other);
    TqRsCorridorInterval& operator=(const TqRsCorridorInterval& other);
    ~TqRsCorridorInterval() override;

    // Passed on to the sampling rules and the targets.
    void setOwnerDbObject(ZcDbObject* owner) override;

    std::uint32_t number() const;
    CString name() const;
    // Made unique among the owner's intervals by " (n)" after the name.
    void setName(const CString& name);
    double stationStart() const;
    void setStationStart(double station);
    double stationEnd() const;
    void setStationEnd(double station);
    ZcDbObjectId assemblyId() const;
    // The assembly's targets replace the held ones (none when it does not
    // open).
    void setAssemblyId(const ZcDbObjectId& id);
    ZcArray<TqRsTarget*>& targets();
    const ZcArray<TqRsTarget*>& targets() const;
    // Appends new copies with that owner; the caller owns them.
    void getTargetClones(ZcArray<TqRsTarget*>& targets, ZcDbObject* owner) const;
    TqRsCorridorIntervalSampleData& intervalSampleData();
    const TqRsCorridorIntervalSampleData& intervalSampleData() const;
    bool isTransition() const;
    void setIsTransition(bool transition);

    // ---- Stations for cross sections between the sample lines, appended
    // (unsorted, possibly repeated by the first two).
    void getStationsForImaginaryRedSectionsByAligPlan(ZcArray<double>& stations) const;
    void getStationsForImaginaryRedSectionsByAligProfile(ZcArray<double>& stations) const;
    // Sorted, inside the interval, each once.
    void getStationsForImaginaryRedSectionsByTarget(ZcArray<double>& stations) const;

    // ---- Filing. The reader answers eMakeMeProxy for a newer version and
    // the failing read's status; the interval changes only when all of it
    // was read.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

protected:
    friend class TqDbCorridorData;

    void setNumber(std::uint32_t number);
    // Keeps the targets whose subassembly and key (case-sensitive) the
    // assembly still has, with their settings, drops the others and appends
    // the new ones; nothing changes when the assembly does not open.
    void updateTargetData();

private:
    TqDbCorridorData* corridorData() const;
    void deleteTargets();

    std::uint32_t m_number = 0;
    CString m_name;
    double m_stationStart = 0.0;
    double m_stationEnd = 0.0;
    TqRsCorridorIntervalSampleData m_sampleData;
    ZcDbObjectId m_assemblyId;
    ZcArray<TqRsTarget*> m_targets{0, 8};
    bool m_isTransition = false;
};
