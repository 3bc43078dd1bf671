#pragma once
// TqRsSectionViewProjectionSet: the projection marks of a section view,
// owned by the set and named uniquely within it (letter case aside). Every
// mark's owner is the view.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "tqsectionobjects/tqrssectionviewprojection.h"
#include "tqsectionobjects/tqscrecordlist.h"
#include "wincore/cstring.h"

class TqRsSectionViewProjectionSet : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsSectionViewProjectionSet(ZcDbObject* owner = nullptr);
    TqRsSectionViewProjectionSet(const TqRsSectionViewProjectionSet& other);
    // Copies of the other set's marks, owned by this set's owner.
    TqRsSectionViewProjectionSet& operator=(const TqRsSectionViewProjectionSet& other);
    ~TqRsSectionViewProjectionSet() override;

    void setOwnerDbObject(ZcDbObject* owner) override;

    int count() const;
    // Null outside the list.
    TqRsSectionViewProjection* at(int index) const;
    // Whether a mark has the name, letter case aside; false for "".
    bool contains(const CString& name) const;
    // The name itself while free, else the first free "name (n)".
    CString nextName(const CString& name) const;
    // Takes the mark over, renamed by nextName when its name is taken.
    void append(TqRsSectionViewProjection* mark);
    // False outside the list.
    bool removeAt(int index);
    void removeAll();

    // Version 1: the count and every mark. Reading appends each mark as
    // append does, stops at the first mark that fails and answers its
    // status; a newer version answers eMakeMeProxy, the set unchanged.
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    tqsc::RecordList<TqRsSectionViewProjection> m_marks;
};
