#pragma once
// A material set: which materials a volume computation measures and how
// the area of each is found in a cross section. A style under the node
// "Material_Set" (its name is the style's name), or a copy inside a volume
// computation. It owns its materials in the order they were added.
#include <cstdint>
#include <vector>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstyleobject.h"
#include "tqvolumeobjects/tqvlglobals.h"

class TqRsVolumeMaterial;

class TqDbVolumeMaterialSet : public TqDbStyleObject {
public:
    TQBS_DECLARE_RX_CLASS(TqDbVolumeMaterialSet, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbVolumeMaterialSet();
    // Deep copies of the other set's materials, each owned by this set.
    TqDbVolumeMaterialSet(const TqDbVolumeMaterialSet& other);
    TqDbVolumeMaterialSet& operator=(const TqDbVolumeMaterialSet& other);
    ~TqDbVolumeMaterialSet() override;

    // A new set assigned from this one, outside any drawing.
    ZcRxObject* clone() const override;
    // Assignment from another material set; eNullObjectPointer for none,
    // eWrongObjectType for an object of another class.
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    int materialCount() const;
    // Letter case ignored.
    bool materialContains(const CString& name) const;
    // The name, or "name (n)" with the first n not taken, letter case
    // ignored.
    CString materialNext(const CString& name) const;
    // A new material named materialNext(name), owned and appended.
    TqRsVolumeMaterial* materialAppend(const CString& name);
    // A copy of the material named materialNext of its name, owned and
    // appended; null for a null material.
    TqRsVolumeMaterial* materialAppend(const TqRsVolumeMaterial* material);
    // A new name that differs from the old one beyond letter case is taken
    // unless another material holds it (letter case ignored); a name that
    // differs only in letter case stores nothing and answers true, the same
    // name false. False for an index outside the list.
    bool materialRename(int index, const CString& name);
    // Null for an index outside the list.
    TqRsVolumeMaterial* materialAt(int index) const;
    // The first material of the name, letter case ignored; null when none.
    TqRsVolumeMaterial* materialAt(const CString& name) const;
    // False, nothing removed, for an index outside the list.
    bool materialRemoveAt(int index);
    // The first material of the name, letter case ignored; false when none.
    bool materialRemoveAt(const CString& name);
    void materialRemoveAll();

    // The style object's fields, the version, the materials. A newer
    // version answers eMakeMeProxy (301) and leaves the materials as they
    // are; version 0 leaves the set empty.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    void deleteMaterials();
    int indexOf(const CString& name) const;

    std::vector<TqRsVolumeMaterial*> m_materials;
};
