#include "tqsectionobjects/tqrscrosssectionpoint.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsectionstylepoint.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/db/zdbentity.h"
#include "zrx/gi.h"

namespace {

Zcad::ErrorStatus pointReadText(ZcDbDwgFiler* filer, CString& text) {
    std::wstring read;
    const Zcad::ErrorStatus es = filer->readString(read);
    if (es == Zcad::eOk) text = CString(read.c_str());
    return es;
}

}  // namespace

namespace {

// Places for points, carved from blocks as they are taken; a place given
// back is taken again first. Blocks stay with the pool. The places given
// back are kept in an array rather than linked through themselves: a
// section's points go back in the order of their offsets, scattered over the
// blocks, and following links through them would wait on memory at every
// take.
class CrossSectionPointPool {
public:
    void* take() {
        const std::lock_guard<std::mutex> hold(m_lock);
        if (!m_free.empty()) {
            Place* place = m_free.back();
            m_free.pop_back();
            return place;
        }
        if (m_next == m_end) {
            // Room for every place there is, so that giving back never
            // allocates.
            m_free.reserve((m_blocks.size() + 1) * kBlockPlaces);
            m_blocks.push_back(std::make_unique<Place[]>(kBlockPlaces));
            m_next = m_blocks.back().get();
            m_end = m_next + kBlockPlaces;
        }
        return m_next++;
    }
    void give(void* point) noexcept {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_free.push_back(static_cast<Place*>(point));
    }

private:
    struct Place {
        alignas(TqRsCrossSectionPoint) unsigned char bytes[sizeof(TqRsCrossSectionPoint)];
    };
    static constexpr std::size_t kBlockPlaces = 512;
    std::mutex m_lock;
    std::vector<Place*> m_free;
    Place* m_next = nullptr;
    Place* m_end = nullptr;
    std::vector<std::unique_ptr<Place[]>> m_blocks;
};

CrossSectionPointPool& crossSectionPointPool() {
    static auto* pool = new CrossSectionPointPool();  // outlives every point
    return *pool;
}

}  // namespace

void* TqRsCrossSectionPoint::operator new(std::size_t size) {
    if (size != sizeof(TqRsCrossSectionPoint)) return ::operator new(size);
    return crossSectionPointPool().take();
}

void TqRsCrossSectionPoint::operator delete(void* point, std::size_t size) noexcept {
    if (!point) return;
    if (size != sizeof(TqRsCrossSectionPoint)) {
        ::operator delete(point);
        return;
    }
    crossSectionPointPool().give(point);
}

TqRsCrossSectionPoint::TqRsCrossSectionPoint(double offset, double elevation, ZcDbObject* owner)
    : TqRsObject(owner), m_offset(offset), m_elevation(elevation) {}

TqRsCrossSectionPoint::TqRsCrossSectionPoint(const TqRsCrossSectionPoint& other)
    : TqRsObject(other) {
    *this = other;
}

TqRsCrossSectionPoint& TqRsCrossSectionPoint::operator=(const TqRsCrossSectionPoint& other) {
    if (this == &other) return *this;
    if (TqDbCrossSection* section = ownerSection()) section->pointsReordered();
    m_code = other.m_code;
    m_description = other.m_description;
    m_offset = other.m_offset;
    m_elevation = other.m_elevation;
    m_visibility = other.m_visibility;
    return *this;
}

TqRsCrossSectionPoint::~TqRsCrossSectionPoint() = default;

CString TqRsCrossSectionPoint::code() const {
    assertReadEnabled();
    return m_code;
}

bool TqRsCrossSectionPoint::setCode(const CString& code) {
    assertReadEnabled();
    if (code.IsEmpty() || m_code.CompareNoCase(code) == 0) return false;
    if (const TqDbCrossSection* section = ownerSection())
        if (section->pointIsContains(code)) return false;
    assertWriteEnabled();
    m_code = code;
    return true;
}

CString TqRsCrossSectionPoint::description() const {
    assertReadEnabled();
    return m_description;
}

void TqRsCrossSectionPoint::setDescription(const CString& description) {
    assertWriteEnabled();
    m_description = description;
}

double TqRsCrossSectionPoint::offset() const {
    assertReadEnabled();
    return m_offset;
}

double TqRsCrossSectionPoint::elevation() const {
    assertReadEnabled();
    return m_elevation;
}

ZcGePoint2d TqRsCrossSectionPoint::position() const {
    assertReadEnabled();
    return ZcGePoint2d(m_offset, m_elevation);
}

bool TqRsCrossSectionPoint::setOffset(double offset) {
    assertWriteEnabled();
    // A point waiting for its place is placed by the offset it came with.
    if (const TqDbCrossSection* section = ownerSection()) section->flushPoints();
    m_offset = offset;
    if (TqDbCrossSection* section = ownerSection()) section->sortPoints();
    return true;
}

bool TqRsCrossSectionPoint::setPosition(const ZcGePoint2d& position) {
    assertWriteEnabled();
    // A point waiting for its place is placed by the offset it came with.
    if (const TqDbCrossSection* section = ownerSection()) section->flushPoints();
    m_offset = position.x;
    m_elevation = position.y;
    if (TqDbCrossSection* section = ownerSection()) section->sortPoints();
    return true;
}

bool TqRsCrossSectionPoint::setElevation(double elevation) {
    assertWriteEnabled();
    m_elevation = elevation;
    return true;
}

bool TqRsCrossSectionPoint::visibility() const {
    assertReadEnabled();
    return m_visibility;
}

void TqRsCrossSectionPoint::setVisibility(bool visible) {
    assertWriteEnabled();
    m_visibility = visible;
}

TqDbCrossSection* TqRsCrossSectionPoint::ownerSection() const {
    return TqDbCrossSection::cast(ownerDbObject());
}

void TqRsCrossSectionPoint::drawObject(ZcGiWorldDraw* draw, const TqDbSectionStylePoint* style,
                                       TqDbSectionView* view) const {
    if (!draw || !style || !view) return;
    if (position().isEqualTo(ZcGePoint2d(-1e20, -1e20), ZcGeContext::gTol)) return;
    ZcDbEntity* owner = ZcDbEntity::cast(ownerDbObject());
    const ZcGePoint3d at = view->transToAcad(m_offset, m_elevation, false);
    if (TqRsDisplayStyle* point = style->displayPoint(draw);
        point && point->visibleForDraw(owner)) {
        draw->subEntityTraits().setFillType(kZcGiFillNever);
        point->setSubEntityTraits(&draw->subEntityTraits(), owner);
        draw->geometry().circle(at, 1.0, ZcGeVector3d::kZAxis);
    }
    if (TqRsDisplayStyle* down = style->displayLineDown(draw);
        down && down->visibleForDraw(owner)) {
        draw->subEntityTraits().setFillType(kZcGiFillNever);
        down->setSubEntityTraits(&draw->subEntityTraits(), owner);
        const ZcGePoint3d line[2] = {at,
                                     view->transToAcad(m_offset, view->datumElevation(), false)};
        draw->geometry().polyline(2, line);
    }
}

Zcad::ErrorStatus TqRsCrossSectionPoint::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_code.GetString());
    filer->writeString(m_description.GetString());
    filer->writeDouble(m_offset);
    filer->writeDouble(m_elevation);
    filer->writeBool(m_visibility);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsCrossSectionPoint::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk || version != kCurrentVersionNumber) return es;
    if ((es = pointReadText(filer, m_code)) != Zcad::eOk) return es;
    if ((es = pointReadText(filer, m_description)) != Zcad::eOk) return es;
    if (const TqDbCrossSection* section = ownerSection()) section->flushPoints();
    if ((es = filer->readDouble(&m_offset)) != Zcad::eOk) return es;
    if ((es = filer->readDouble(&m_elevation)) != Zcad::eOk) return es;
    if ((es = filer->readBool(&m_visibility)) != Zcad::eOk) return es;
    return filer->filerStatus();
}
