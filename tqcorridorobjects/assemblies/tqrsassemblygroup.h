#pragma once
// A group of an assembly offset: the subassemblies that hang one after
// another from one attachment at the offset, in the order of attaching,
// with the group's name and the number of its offset.
#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zcarray.h"
#include "zrx/rx/zrxerrorstatus.h"

class CArchive;
class ZcDbDwgFiler;

class TqRsAssemblyGroup : public TqRsObject {
public:
    static constexpr int kArchiveVersion = 1;

    TqRsAssemblyGroup();
    TqRsAssemblyGroup(const TqRsAssemblyGroup& other);
    // The owner, name, offset number and identifiers.
    TqRsAssemblyGroup& operator=(const TqRsAssemblyGroup& other);
    ~TqRsAssemblyGroup() override;

    CString name() const;
    void setName(const CString& name);
    int assembyOffsetNumber() const;
    void setAssembyOffsetNumber(int number);

    int numSubassemblies() const;
    void addSubassemblyId(const ZcDbObjectId& id);
    // At the count appends; below 0 or beyond the count nothing.
    void insertSubassemblyId(int index, const ZcDbObjectId& id);
    // Within the list replaces; at or beyond the count appends; negative
    // nothing.
    void setSubassemblyIdAt(int index, const ZcDbObjectId& id);
    // The index must lie within the list (the first and last need one).
    ZcDbObjectId subassemblyIdAt(int index) const;
    ZcDbObjectId subassemblyIdFirst() const;
    ZcDbObjectId subassemblyIdLast() const;
    // Outside the list nothing.
    void removeSubassemblyIdAt(int index);

    // Filed by the assembly after its own version: no version here. A
    // failing read or a count the stream cannot hold stops with its status.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);
    // 1; 0 for a newer version or a short or damaged archive.
    int serialize(CArchive& ar);

private:
    CString m_name;
    ZcArray<ZcDbObjectId> m_subassemblyIds;
    int m_offsetNumber = 0;
};
