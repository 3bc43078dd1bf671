#pragma once
// The projections a sample line carries: objects of the drawing brought onto
// the vertical plane of the line. Every sample line owns one set, files it
// after its own fields and copies it with the line. The projection records
// come with their class; until then a set holds none, files itself empty and
// refuses to read a stored set that holds records instead of skipping them
// unread.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "zrx/db/zdbdwgfiler.h"

class TqRsProjectionSectionSet : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsProjectionSectionSet(ZcDbObject* owner = nullptr);
    TqRsProjectionSectionSet(const TqRsProjectionSectionSet& other);
    TqRsProjectionSectionSet& operator=(const TqRsProjectionSectionSet& other);
    ~TqRsProjectionSectionSet() override;

    int count() const;

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // A version above 1 answers 301; a stored record answers eInvalidInput,
    // since it cannot be read yet; either way the set stays as it was.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);
};
