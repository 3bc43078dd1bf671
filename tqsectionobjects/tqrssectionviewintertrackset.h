#pragma once
// TqRsSectionViewIntertrackSet: the intertrack dimensions of a section
// view, owned by the set, numbered by it from 1 and named uniquely within
// it (letter case aside). Every dimension's owner is the view.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "tqsectionobjects/tqrssectionviewintertrack.h"
#include "tqsectionobjects/tqscrecordlist.h"
#include "wincore/cstring.h"

class TqRsSectionViewIntertrackSet : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsSectionViewIntertrackSet(ZcDbObject* owner = nullptr);
    TqRsSectionViewIntertrackSet(const TqRsSectionViewIntertrackSet& other);
    // The other set's next number and copies of its dimensions, numbers
    // kept, owned by this set's owner.
    TqRsSectionViewIntertrackSet& operator=(const TqRsSectionViewIntertrackSet& other);
    ~TqRsSectionViewIntertrackSet() override;

    void setOwnerDbObject(ZcDbObject* owner) override;

    int count() const;
    // Null outside the list.
    TqRsSectionViewIntertrack* at(int index) const;
    TqRsSectionViewIntertrack* atNumber(int number) const;
    // Whether a dimension has the name, letter case aside; false for "".
    bool contains(const CString& name) const;
    // The name itself while free, else the first free "name (n)".
    CString nextName(const CString& name) const;
    int nextNumber() const;
    // Takes the dimension over: gives it the next number and the owner.
    void append(TqRsSectionViewIntertrack* intertrack);
    // False outside the list.
    bool removeAt(int index);
    void removeAll();

    // Version 1: the next number, the count and every dimension. Reading
    // keeps the stored numbers, stops at the first dimension that fails and
    // answers its status; a newer version answers eMakeMeProxy.
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    void adopt(TqRsSectionViewIntertrack* intertrack);

    std::int32_t m_nextNumber = 1;
    tqsc::RecordList<TqRsSectionViewIntertrack> m_intertracks;
};
