#pragma once
// An attachment point of an assembly: its number, its offset and elevation
// relative to the assembly's base point, its name, the redefined flag and
// the groups of subassemblies hung on it (owned). The assembly keeps the
// numbering, the sides and distinct group names; this record keeps what it
// is given.
#include "tqcorridorobjects/tqrsassemblygroup.h"
#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/rx/zcarray.h"
#include "zrx/rx/zrxerrorstatus.h"

class CArchive;
class ZcDbDwgFiler;

class TqRsAssemblyOffset : public TqRsObject {
public:
    static constexpr int kArchiveVersion = 1;

    TqRsAssemblyOffset();
    TqRsAssemblyOffset(int number, const ZcGePoint2d& offsetElevation, const CString& name);
    TqRsAssemblyOffset(const TqRsAssemblyOffset& other);
    // Copies of the source's groups replace its own, bound to the owner
    // copied with the rest.
    TqRsAssemblyOffset& operator=(const TqRsAssemblyOffset& other);
    ~TqRsAssemblyOffset() override;

    int assemblyOffsetNumber() const;
    void setAssemblyOffsetNumber(int number);
    CString name() const;
    void setName(const CString& name);
    double offset() const;
    double elevation() const;
    ZcGePoint2d offsetElevation() const;
    void setOffsetElevation(double offset, double elevation);
    void setOffsetElevation(const ZcGePoint2d& offsetElevation);
    bool isRedifined() const;
    void setRedifined(bool redefined);

    int numGroups() const;
    // The index must lie within the list.
    TqRsAssemblyGroup* groupAt(int index) const;
    // Takes the group over, bound to this offset's owner; null is ignored.
    void addGroup(TqRsAssemblyGroup* group);
    // Outside the list nothing; else the group is deleted.
    void removeGroupAt(int index);
    // Names compared exactly, letter case included.
    bool isGroupExists(const CString& name) const;

    void setOwnerDbObject(ZcDbObject* owner) override;

    // Filed by the assembly after its own version: no version here. A
    // failing read or a count the stream cannot hold stops with its status,
    // keeping the groups read before it.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);
    // 1; 0 for a newer version, a group that refuses its data, or a short
    // or damaged archive.
    int serialize(CArchive& ar);

private:
    void deleteGroups();

    int m_number = -1;
    ZcGePoint2d m_offsetElevation;
    CString m_name;
    ZcArray<TqRsAssemblyGroup*> m_groups;
    bool m_redefined = false;
};
