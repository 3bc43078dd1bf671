#pragma once
// A region of a geological section filled by one engineering-geological
// element. It lists the numbers of the borders around it, each once, and
// resolves them in its owning section's set of its own draw mode.
#include <cstdint>

#include "tqgeologyobjects/tqgoglobals.h"
#include "tqobjects/tqrsobject.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zcarray.h"

class TqDbGeologySection;
class TqRsGeologySectionBorder;

class TqRsGeologySectionStratum : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqRsGeologySectionStratum(ZcDbObject* owner, TqGo::SectionDrawMode mode);
    TqRsGeologySectionStratum(const TqRsGeologySectionStratum& other);
    TqRsGeologySectionStratum& operator=(const TqRsGeologySectionStratum& other);
    ~TqRsGeologySectionStratum() override;

    int number() const;
    void setNumber(int number);
    ZcDbObjectId elementId() const;
    void setElementId(const ZcDbObjectId& id);
    TqGo::SectionDrawMode drawMode() const;

    // The owner when it is a section, else null.
    TqDbGeologySection* ownerSection() const;

    // A number already listed is not listed again.
    void borderAppend(const TqRsGeologySectionBorder* border);
    void borderAppend(int number);
    int borderCount() const;
    int borderNumberAt(int index) const;
    TqRsGeologySectionBorder* borderAt(int index) const;
    // Null unless the list holds the number.
    TqRsGeologySectionBorder* borderFind(int number) const;
    int borderContains(int number) const;
    void borderRemoveAt(int index);
    void borderRemove(int number);
    void borderRemoveAll();

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    int m_number = -1;
    ZcDbObjectId m_elementId;
    TqGo::SectionDrawMode m_drawMode;
    ZcArray<int> m_borders;
};
