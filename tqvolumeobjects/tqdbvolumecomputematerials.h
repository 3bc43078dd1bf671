#pragma once
// TqDbVolumeComputeMaterials: one volume computation. It ties an alignment
// and one of its sample line groups to copies of material sets, owns the
// material sections made for every set, material and sample line of the
// group, and gives the volume between the areas of two neighbouring
// sections. The alignment names it back through its material data id.
#include <cstdint>
#include <vector>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstyleobject.h"
#include "tqvolumeobjects/tqvlglobals.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbobjectid.h"

class TqDbVolumeMaterialSet;

class TqDbVolumeComputeMaterials : public TqDbStyleObject {
public:
    TQBS_DECLARE_RX_CLASS(TqDbVolumeComputeMaterials, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 3;

    TqDbVolumeComputeMaterials();
    // Copies the base, alignment, mode, group and section list, and makes a
    // copy of each material set.
    TqDbVolumeComputeMaterials(const TqDbVolumeComputeMaterials& other);
    TqDbVolumeComputeMaterials& operator=(const TqDbVolumeComputeMaterials& other);
    ~TqDbVolumeComputeMaterials() override;

    ZcDbObjectId alignmentId() const;
    void setAlignmentId(const ZcDbObjectId& id);
    TqVl::CalculationModeType calculationMode() const;
    void setCalculationMode(TqVl::CalculationModeType mode);
    ZcDbObjectId sampleGroupId() const;

    // ---- Material sets, owned copies outside the database.
    int materialSetCount() const;
    // Takes the set, names it free among the held sets ("name (n)") and
    // appends it; its index. A null set is refused with -1.
    int materialSetAppend(TqDbVolumeMaterialSet* set);
    TqDbVolumeMaterialSet* materialSetAt(int index) const;
    // The first set of exactly that name, or null.
    TqDbVolumeMaterialSet* materialSetAt(const CString& name) const;
    void materialSetRemoveAt(int index);
    // The first set of that name ignoring case; nothing when there is none.
    void materialSetRemoveAt(const CString& name);

    // ---- The material sections this object made, each once.
    int volumeSectionCount() const;
    ZcDbObjectId volumeSectionAt(int index) const;
    void volumeSectionAppend(const ZcDbObjectId& id);
    void volumeSectionRemove(const ZcDbObjectId& id);
    // Appends the ids, in order, without emptying `ids` first.
    void getVolumeSections(ZcDbObjectIdArray& ids) const;
    // The group's sample lines in stored order; empty when it does not open.
    void getSampleLines(const ZcDbObjectId& groupId, ZcDbObjectIdArray& ids) const;

    // Stores the group, clears every material section on the alignment's
    // sample lines and makes this object's sections anew. Without an
    // alignment that opens only the group is stored.
    void create(const ZcDbObjectId& groupId);

    // The volume between two areas `length` apart: average end area (mode
    // 0), frustum (mode 1), 0 for any other mode.
    static double calculateVolume(double area1, double area2, double length, int mode);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    // One section for every set, material and sample line of the group, in
    // that order, replacing those listed.
    void update();
    // Erases every material section on the sample lines, whichever object
    // made it, and empties their lists.
    void clearMaterials(const ZcDbObjectIdArray& sampleLineIds);

    Zcad::ErrorStatus subErase(bool erasing) override;

private:
    void deleteMaterialSets();
    // Erases the listed sections (erasing forced on) and empties the list.
    void eraseListedSections();

    ZcDbObjectId m_alignmentId;
    ZcDbObjectIdArray m_volumeSections;
    std::vector<TqDbVolumeMaterialSet*> m_materialSets;
    TqVl::CalculationModeType m_calculationMode = TqVl::kAverageEndArea;
    ZcDbObjectId m_sampleGroupId;
};
