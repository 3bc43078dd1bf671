#pragma once
// One vertex of a cross section: its offset across the alignment, its
// elevation, a code unique within the section, a description and whether
// it is shown. The owning section keeps its points in ascending offset, so
// moving a point re-sorts them.
#include <cstddef>
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgepoint2d.h"

class TqDbCrossSection;
class TqDbSectionStylePoint;
class TqDbSectionView;
class ZcGiWorldDraw;

class TqRsCrossSectionPoint : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqRsCrossSectionPoint(double offset, double elevation, ZcDbObject* owner = nullptr);
    TqRsCrossSectionPoint(const TqRsCrossSectionPoint& other);
    TqRsCrossSectionPoint& operator=(const TqRsCrossSectionPoint& other);
    ~TqRsCrossSectionPoint() override;
    // A section holds thousands of points, made and deleted one by one as it
    // is filled: they are taken from blocks of many instead of one heap call
    // each.
    static void* operator new(std::size_t size);
    static void operator delete(void* point, std::size_t size) noexcept;

    CString code() const;
    // False, nothing changed, for an empty code, the point's own code in
    // any letter case, or a code another point of the section has.
    bool setCode(const CString& code);
    CString description() const;
    void setDescription(const CString& description);
    double offset() const;
    double elevation() const;
    // (offset, elevation).
    ZcGePoint2d position() const;
    // Store, then have the owning section sort its points again.
    bool setOffset(double offset);
    bool setPosition(const ZcGePoint2d& position);
    bool setElevation(double elevation);
    bool visibility() const;
    void setVisibility(bool visible);
    // The owner as a cross section; null for another owner.
    TqDbCrossSection* ownerSection() const;

    // In a section view with a point style: its circle of radius 1 and its
    // line down to the view's datum, each as its component shows; nothing
    // for a point without position (-1e20, -1e20).
    void drawObject(ZcGiWorldDraw* draw, const TqDbSectionStylePoint* style,
                    TqDbSectionView* view) const;

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // A version above 1 answers 301; another version than 1 reads nothing
    // further.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    friend class TqDbCrossSection;

    CString m_code;
    CString m_description;
    double m_offset = 0.0;
    double m_elevation = 0.0;
    bool m_visibility = true;
};
