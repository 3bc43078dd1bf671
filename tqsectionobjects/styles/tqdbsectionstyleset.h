#pragma once
// TqDbSectionStyleSet: which styles the objects shown in a section view
// take by their code. Three groups of code records (points, surfaces and
// volumes), each with a fixed default record "<ПО УМОЛЧАНИЮ>", a fixed
// record for objects without a code "<БЕЗ КОДА>" and a list of its own.
// A set lives embedded in a section view (or an older section object): its
// read and write checks, and the ownership of its records, go to that
// object. Drawings of older versions also kept sets in the style tree.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqsectionobjects/tqrssectionstylesetcode.h"
#include "tqstyles/tqdblabelset.h"
#include "zrx/rx/zcarray.h"

class TqDbSectionStyleSet : public TqDbLabelSet {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSectionStyleSet, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 2;
    static constexpr const wchar_t* kCodeDefault = L"<ПО УМОЛЧАНИЮ>";
    static constexpr const wchar_t* kCodeNoCode = L"<БЕЗ КОДА>";

    enum Group : int {
        kPoints = 0,
        kSurfaces = 1,
        kVolumes = 2,
    };
    static constexpr int kGroupCount = 3;

    // The six fixed records, visible, without styles; empty lists.
    TqDbSectionStyleSet();
    // The other set's records and trailing pair; the copy has no owner.
    TqDbSectionStyleSet(const TqDbSectionStyleSet& other);
    // The other set's records and trailing pair; the target keeps its owner,
    // which owns the copied records.
    TqDbSectionStyleSet& operator=(const TqDbSectionStyleSet& other);
    ~TqDbSectionStyleSet() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    // The checks of the owner when there is one, else of the set itself.
    virtual void assertReadEnabled() const;
    virtual void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
    // Makes the object the owner of the set and of every record (null: the
    // set owns them itself).
    virtual void setOwnerDbObject(ZcDbObject* owner);
    // The owner, else the set itself.
    ZcDbObject* ownerDbObject() const;

    // ---- Records of a group (a group outside 0..2 has none: null, 0).
    TqRsSectionStyleSetCode* codeDefault(Group group) const;
    TqRsSectionStyleSetCode* codeNoCodes(Group group) const;
    int codeCount(Group group) const;
    // Null outside the list.
    TqRsSectionStyleSetCode* codeAt(Group group, int index) const;
    // A new record of the code at the end of the group's list, owned by the
    // set's owner.
    TqRsSectionStyleSetCode* codeAppend(Group group, const CString& code);
    void codeRemoveAll(Group group);

    void pointRemoveAll() { codeRemoveAll(kPoints); }
    void surfaceRemoveAll() { codeRemoveAll(kSurfaces); }
    void volumeRemoveAll() { codeRemoveAll(kVolumes); }
    // The first listed surface record of the code, letter case aside; the
    // fixed records are not searched. Null when none.
    TqRsSectionStyleSetCode* surfaceAt(const CString& code) const;
    TqRsSectionStyleSetCode* surfaceCodeNoCodes() const;

    // Kept, copied and filed for the editors of sets.
    bool trailingFlag() const;
    void setTrailingFlag(bool on);
    double trailingNumber() const;
    void setTrailingNumber(double number);

    // Version 2: the label set, the version, per group the default and
    // no-code records and the counted list, then the trailing flag and
    // number (version 1 keeps false and 0). A newer version answers
    // eMakeMeProxy before anything of the set changes; reading empties the
    // lists first and stops at the first record the filer fails.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    struct GroupRecords {
        TqRsSectionStyleSetCode* codeDefault = nullptr;
        TqRsSectionStyleSetCode* codeNoCode = nullptr;
        ZcArray<TqRsSectionStyleSetCode*> codes;
    };
    const GroupRecords* group(Group which) const;
    GroupRecords* group(Group which);
    void deleteListed();
    // Copies of the other set's listed records, owned as this set's are.
    void copyListed(const TqDbSectionStyleSet& other);

    GroupRecords m_groups[kGroupCount];
    bool m_trailingFlag = false;
    double m_trailingNumber = 0.0;
    ZcDbObject* m_owner = nullptr;
};
