#pragma once
// An assembly applied at one station of an alignment: one result record per
// subassembly of the assembly (owned, keyed by the subassembly id), the
// replacement positions of assembly offsets (keyed by the offset's number),
// and the additional record that holds the whole cross section once it is
// frozen for editing by hand. A design cross section owns one, files it and
// recomputes it.
#include <cstdint>

#include "afx/cmap.h"
#include "tqcorridorobjects/tqcrglobals.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
// The map of opened subassemblies needs the class whole: a map serialises
// its values by what they derive from.
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector3d.h"
#include "zrx/rx/zcarray.h"

class TqCrCalculatedState;
class TqDbAssembly;
class TqRsTarget;
class ZcDbDwgFiler;
class ZcDbObject;

class TqRsAppliedAssembly : public TqRsObject {
public:
    using AppliedMap =
        CMap<ZcDbObjectId, const ZcDbObjectId&, TqRsAppliedSubassembly*, TqRsAppliedSubassembly*>;
    using OpenedMap = CMap<ZcDbObjectId, const ZcDbObjectId&, TqDbSubassembly*, TqDbSubassembly*>;
    using ShiftMap = CMap<std::int32_t, std::int32_t, ZcGePoint2d, const ZcGePoint2d&>;

    static constexpr std::uint32_t kCurrentVersionNumber = 3;
    // What distanceToSurface answers for a subassembly it never computed.
    static constexpr double kNoDistance = 1e20;

    TqRsAppliedAssembly();
    // The record belongs to the assembly until an owner takes it.
    explicit TqRsAppliedAssembly(TqDbAssembly* assembly);
    TqRsAppliedAssembly(const TqRsAppliedAssembly& other);
    // The source's opened subassemblies are not shared: this copy counts as
    // closed.
    TqRsAppliedAssembly& operator=(const TqRsAppliedAssembly& other);
    // Does not close opened subassemblies.
    ~TqRsAppliedAssembly() override;

    // Passed on to every record held.
    void setOwnerDbObject(ZcDbObject* owner) override;

    // ---- Filing
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // eMakeMeProxy for a newer version; a failing read or a count the stream
    // cannot hold answers its status. Either way the record stays as it was:
    // nothing read replaces it until the whole layout has been read.
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);
    // The oldest layout, which owners stored without a version: the records
    // and the shift entries only.
    virtual Zcad::ErrorStatus dwgInFieldsNoVersion(ZcDbDwgFiler* filer);

    // ---- Plain data
    double station() const;
    void setStation(double station);
    ZcDbObjectId alignmentId() const;
    void setAlignmentId(const ZcDbObjectId& id);
    // The pointer only; the caller keeps the assembly open meanwhile.
    void setDbAssembly(TqDbAssembly* assembly);
    TqDbAssembly* dbAssembly() const { return m_assembly; }
    int isModeCalculated() const;
    bool isCreated() const;
    int appliedSubassembliesCount() const;
    bool areSubassembliesOpened() const;

    // ---- Records
    // The null id gives the additional record.
    TqRsAppliedSubassembly* appliedSubassembly(const ZcDbObjectId& subassemblyId) const;
    TqDbSubassembly* findOpenedDbSubassembly(const ZcDbObjectId& subassemblyId) const;
    POSITION getStartAppliedSubassemblyPosition() const;
    void getNextAppliedSubassemblyAssoc(POSITION& position, ZcDbObjectId& subassemblyId,
                                        TqRsAppliedSubassembly*& appliedSubassembly) const;
    // Entered under its subassembly id with this record's owner; with
    // replace the record held there before is deleted, else only forgotten.
    void addAppliedSubassembly(TqRsAppliedSubassembly* appliedSubassembly, int replace);

    // ---- Assembly offset positions, keyed by the offset's number
    void setAssemblyShiftOffsetElevation(std::int32_t key, const ZcGePoint2d& point);
    void removeAssemblyShiftOffsetElevation(std::int32_t key);
    void clearAssemblyShiftOffsetElevation();
    bool getAssemblyShiftOffsetElevation(std::int32_t key, ZcGePoint2d& point) const;
    int assemblyShiftOffsetElevationCount() const;

    // ---- Subassembly entities, held open for read
    void openSubassemblies();
    void closeSubassemblies();
    // These look at the opened entities only.
    void appliedSubassemblies(const CString& className,
                              ZcArray<TqRsAppliedSubassembly*>& records) const;
    // Type -1 selects every opened entity.
    void appliedSubassemblies(int type, ZcArray<TqRsAppliedSubassembly*>& records) const;
    // The assembly's ids in its order, or without an assembly the records'.
    void appliedSubassemblies(ZcArray<ZcDbObjectId>& subassemblyIds) const;
    // The last opened entity of exactly the name; null when none, or when
    // nothing is opened (then the out values stay).
    TqRsAppliedSubassembly* appliedSubassembly(const CString& name, CString& className,
                                               TqDbSubassembly*& subassembly) const;
    TqRsAppliedSubassembly* appliedSubassembly(const CString& name) const;
    // Direction 0: the first record; else the first of that direction.
    static TqRsAppliedSubassembly* selectAppliedSubassemblyByDirection(
        const ZcArray<TqRsAppliedSubassembly*>& records, int direction);

    // ---- Results: the calculated records in map order, or in the edit
    // mode the additional record. The pointers stay owned by the records.
    void getPoints(ZcArray<TqRsCorridorPoint*>& points) const;
    void getLinks(ZcArray<TqRsCorridorLink*>& links) const;
    void getShapes(ZcArray<TqRsCorridorShape*>& shapes) const;
    // Elements carrying any of the codes, letter case ignored; each once.
    void getPointsWithCodes(const ZcArray<CString>& codes,
                            ZcArray<TqRsCorridorPoint*>& points) const;
    void getLinksWithCodes(const ZcArray<CString>& codes, ZcArray<TqRsCorridorLink*>& links) const;
    // Every point (offset * hScale, elevation * vScale, station) moved by
    // the matrix, written with its owner detached so that no undo is
    // recorded; the additional record's points only in the edit mode.
    void transformBy(const ZcGeMatrix3d& matrix, double verticalScale, double horizontalScale);
    // The same into the coordinate system given, with the normal write
    // check; `points` is only emptied.
    void getPoints(const ZcGePoint3d& origin, const ZcGeVector3d& xAxis, const ZcGeVector3d& yAxis,
                   const ZcGeVector3d& zAxis, ZcArray<TqRsCorridorPoint*>& points,
                   double verticalScale, double horizontalScale);
    // The nearest element of all calculated records (a later record must be
    // strictly nearer); distance 1e20 and the rest untouched when none.
    void getInformationOfClosestElementTo(const ZcGePoint2d& point,
                                          TqCr::SubassemblyElementType& elementType, CString& codes,
                                          double& distance, CString& subassemblyName,
                                          CString& libraryItemName, CString& calculatorName) const;
    // The targets every subassembly asks for, new and owned by the caller.
    void GetAllTargets(ZcArray<TqRsTarget*>& targets);
    int haveChangedParams() const;
    // Every calculated record emptied of elements and marked not updated.
    void clearElements();
    // Every calculated record deleted.
    void clearAll();

    // ---- Calculation at the station
    // Computes every subassembly, ignoring the per-station values.
    bool create(const ZcArray<TqRsTarget*>& targets);
    // Computes every subassembly with the redefined per-station values.
    bool update(const ZcArray<TqRsTarget*>& targets);
    // The calculator's distance to surface for the subassembly; 1e20 when
    // the run never computed it.
    double distanceToSurface(const ZcArray<TqRsTarget*>& targets,
                             const ZcDbObjectId& subassemblyId);

    // ---- Edit mode
    void setModeCalculated(int calculated);
    void clearAppliedSubassAdditionalForNoncalculatedMode();
    // Take ownership; numbered 100..9999 in the record they name (else the
    // additional one); deleted when no number is free.
    void addPoint(TqRsCorridorPoint* point);
    void addLink(TqRsCorridorLink* link);
    void breakLink(int linkNumber, double fraction);
    // With every link and shape using it.
    void removePoint(TqRsCorridorPoint* point);
    void removeLink(TqRsCorridorLink* link);

protected:
    // The design section runs the calculation at stations of its own choice
    // and reads the stored distance.
    friend class TqDbRedSection;

    bool calculate(const ZcArray<TqRsTarget*>& targets, int create, int stopAtSubassembly,
                   const ZcDbObjectId& subassemblyId, const TqCrCalculatedState* state);
    bool containsSuperElevationElements();
    void calculateSuperElevationParams(TqCrCalculatedState& state);
    void getPointsByOffsetElevation(const ZcGePoint2d& position,
                                    const ZcArray<TqRsCorridorPoint*>& points,
                                    ZcArray<TqRsCorridorPoint*>& samePoints,
                                    ZcArray<int>& indexes) const;

private:
    // The run forgets the output values it lists; a failed calculator's are
    // deleted, as they belong to no record.
    static void forgetOutputs(TqCrCalculatedState& run, bool deleteThem);
    // The records, shift entries and the rest read into a scratch record
    // first; withVersion picks the layout.
    Zcad::ErrorStatus readFields(ZcDbDwgFiler* filer, bool withVersion);
    void deleteRecords();
    void newAdditional();
    // The assembly's ids in its order (offsets, groups, ids).
    void assemblyIds(ZcArray<ZcDbObjectId>& ids) const;
    void resetRecords(const ZcArray<ZcDbObjectId>& ids);
    template <class Element>
    void collect(ZcArray<Element*>& out,
                 const ZcArray<Element*>& (TqRsAppliedSubassembly::*list)() const) const;

    TqDbAssembly* m_assembly = nullptr;
    bool m_opened = false;
    AppliedMap m_applied{10};
    OpenedMap m_openedSubassemblies{10};
    ShiftMap m_shifts{10};
    TqRsAppliedSubassembly* m_additional = nullptr;
    bool m_modeCalculated = true;
    double m_station = 0.0;
    ZcDbObjectId m_alignmentId;
    double m_distanceToSurface = kNoDistance;
    std::int32_t m_superElevationShiftEnabled = 1;
};
