#pragma once
// TqRsSectionViewAlignmentSet: the marks of the alignments that cross a
// section view's sample line, owned by the set and numbered by it from 1.
// Every mark's owner is the view.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "tqsectionobjects/tqrssectionviewalignment.h"
#include "tqsectionobjects/tqscrecordlist.h"

class TqRsSectionViewAlignmentSet : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsSectionViewAlignmentSet(ZcDbObject* owner = nullptr);
    TqRsSectionViewAlignmentSet(const TqRsSectionViewAlignmentSet& other);
    // The other set's next number and copies of its marks, numbers kept,
    // owned by this set's owner.
    TqRsSectionViewAlignmentSet& operator=(const TqRsSectionViewAlignmentSet& other);
    ~TqRsSectionViewAlignmentSet() override;

    void setOwnerDbObject(ZcDbObject* owner) override;

    int count() const;
    // Null outside the list.
    TqRsSectionViewAlignment* at(int index) const;
    // The first mark of the number; null when none.
    TqRsSectionViewAlignment* atNumber(int number) const;
    int nextNumber() const;
    // Takes the mark over: gives it the next number and the set's owner.
    void append(TqRsSectionViewAlignment* mark);
    // False outside the list.
    bool removeAt(int index);
    void removeAll();

    // Version 1: the next number, the count and every mark. Reading keeps
    // the stored numbers, stops at the first mark that fails and answers its
    // status; a newer version answers eMakeMeProxy, the set unchanged.
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    std::int32_t m_nextNumber = 1;
    tqsc::RecordList<TqRsSectionViewAlignment> m_marks;
};
