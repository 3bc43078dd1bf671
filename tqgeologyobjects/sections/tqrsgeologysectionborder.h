#pragma once
// A boundary line between strata of a geological section: the numbers of
// its section points in order and of the strata it bounds, either of which
// may repeat, resolved in its owning section's set of its own draw mode.
#include <cstdint>

#include "tqgeologyobjects/tqgoglobals.h"
#include "tqobjects/tqrsobject.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/rx/zcarray.h"

class TqDbGeologySection;
class TqRsGeologySectionPoint;
class TqRsGeologySectionStratum;

class TqRsGeologySectionBorder : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqRsGeologySectionBorder(ZcDbObject* owner, TqGo::SectionDrawMode mode);
    TqRsGeologySectionBorder(const TqRsGeologySectionBorder& other);
    TqRsGeologySectionBorder& operator=(const TqRsGeologySectionBorder& other);
    ~TqRsGeologySectionBorder() override;

    int number() const;
    void setNumber(int number);
    TqGo::SectionDrawMode drawMode() const;

    // The owner when it is a section, else null.
    TqDbGeologySection* ownerSection() const;

    // Appended also when already listed.
    void pointAppend(const TqRsGeologySectionPoint* point);
    int pointCount() const;
    int pointNumberAt(int index) const;
    TqRsGeologySectionPoint* pointAt(int index) const;
    // Null unless the list holds the number.
    TqRsGeologySectionPoint* pointAtNumber(int number) const;
    void pointRemoveAt(int index);
    // Removes every entry of the point's number.
    void pointRemove(const TqRsGeologySectionPoint* point);
    void pointRemoveAll();

    // Appended also when already listed.
    void stratumAppend(const TqRsGeologySectionStratum* stratum);
    void stratumAppend(int number);
    int stratumCount() const;
    int stratumNumberAt(int index) const;
    TqRsGeologySectionStratum* stratumAt(int index) const;
    // Null unless the list holds the number.
    TqRsGeologySectionStratum* stratumFind(int number) const;
    int stratumContains(int number) const;
    void stratumRemoveAt(int index);
    // Removes the first entry of the number.
    void stratumRemove(int number);
    void stratumRemoveAll();

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    int m_number = -1;
    ZcArray<int> m_points;
    ZcArray<int> m_strata;
    TqGo::SectionDrawMode m_drawMode;
};
