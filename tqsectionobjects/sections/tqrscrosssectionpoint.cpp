#include "tqsectionobjects/tqrscrosssectionpoint.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <new>
#include <mutex>
#include <string>
#include <vector>

#include "tqbase/tqbsfiling.h"
#include "tqbase/tqbslibrarypool.h"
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

// Places for points in blocks of 64 KB, each block with a bit per place
// telling which are free. A place is taken at the lowest free address, so a
// section filled after others were dropped gets its points side by side in
// the order they came, whatever order the places were given back in (a
// section gives them back in the order of their offsets, scattered over the
// blocks): filling, sorting and dropping it then run through memory instead
// of waiting on it at every point. Giving back touches only the block's
// bits. Blocks stay with the pool.
class CrossSectionPointPool {
public:
    void* take() {
        const std::lock_guard<std::mutex> hold(m_lock);
        Block* block = m_taking;
        if (!block || block->freeCount == 0) block = m_taking = lowestWithRoom();
        std::size_t word = block->firstWord;
        while (block->freeBits[word] == 0) ++word;
        block->firstWord = word;
        const int bit = std::countr_zero(block->freeBits[word]);
        block->freeBits[word] &= block->freeBits[word] - 1;
        if (--block->freeCount == 0) m_withRoom[block->index / 64] &= ~bitOf(block->index);
        return places(block) + word * 64 + static_cast<std::size_t>(bit);
    }
    void give(void* point) noexcept {
        const std::lock_guard<std::mutex> hold(m_lock);
        auto* block = reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(point) &
                                               ~(std::uintptr_t{kBlockBytes} - 1));
        const auto place = static_cast<std::size_t>(static_cast<Place*>(point) - places(block));
        block->freeBits[place / 64] |= bitOf(place);
        block->firstWord = std::min(block->firstWord, place / 64);
        if (block->freeCount++ == 0) {
            m_withRoom[block->index / 64] |= bitOf(block->index);
            m_firstWithRoom = std::min(m_firstWithRoom, block->index / 64);
            if (m_taking && block->index < m_taking->index) m_taking = block;
        }
    }
    // Hands the blocks back when no point is left, as the library is
    // unloaded.
    void releaseIfUnused() noexcept {
        const std::lock_guard<std::mutex> hold(m_lock);
        for (const auto& block : m_blocks)
            if (block->freeCount != kPlaces) return;
        decltype(m_blocks)().swap(m_blocks);
        decltype(m_withRoom)().swap(m_withRoom);
        m_firstWithRoom = 0;
        m_taking = nullptr;
    }

private:
    struct Place {
        alignas(TqRsCrossSectionPoint) unsigned char bytes[sizeof(TqRsCrossSectionPoint)];
    };
    static constexpr std::size_t kBlockBytes = 64 * 1024;
    static constexpr std::size_t kWords = kBlockBytes / sizeof(Place) / 64 + 1;
    // At the start of each block; the places follow.
    struct Block {
        std::size_t freeCount;
        std::size_t firstWord;           // no free place in the words below it
        std::size_t index;               // in m_blocks
        std::uint64_t freeBits[kWords];  // a set bit: a free place
    };
    static constexpr std::size_t kPlacesAt =
        (sizeof(Block) + alignof(Place) - 1) / alignof(Place) * alignof(Place);
    static constexpr std::size_t kPlaces = (kBlockBytes - kPlacesAt) / sizeof(Place);
    static_assert(kPlaces <= kWords * 64 && alignof(Block) <= kBlockBytes);

    static std::uint64_t bitOf(std::size_t at) { return std::uint64_t{1} << (at % 64); }
    static Place* places(Block* block) {
        return reinterpret_cast<Place*>(reinterpret_cast<unsigned char*>(block) + kPlacesAt);
    }
    struct FreeBlock {
        void operator()(Block* block) const {
            ::operator delete (block, std::align_val_t{kBlockBytes});
        }
    };

    // The block of lowest address order (the order they were made in) with
    // a free place; a new one when all are full.
    Block* lowestWithRoom() {
        for (std::size_t w = m_firstWithRoom; w < m_withRoom.size(); ++w) {
            if (m_withRoom[w] == 0) continue;
            m_firstWithRoom = w;
            return m_blocks[w * 64 + static_cast<std::size_t>(std::countr_zero(m_withRoom[w]))]
                .get();
        }
        // Nothing changes until the block is listed, so a failure to get
        // memory leaves the pool as it was.
        if (m_blocks.size() / 64 == m_withRoom.size()) m_withRoom.push_back(0);
        std::unique_ptr<Block, FreeBlock> made(
            static_cast<Block*>(::operator new (kBlockBytes, std::align_val_t{kBlockBytes})));
        std::fill(std::begin(made->freeBits), std::end(made->freeBits), 0);
        for (std::size_t place = 0; place < kPlaces; ++place)
            made->freeBits[place / 64] |= bitOf(place);
        made->firstWord = 0;
        made->freeCount = kPlaces;
        made->index = m_blocks.size();
        m_blocks.push_back(std::move(made));
        Block* block = m_blocks.back().get();
        m_withRoom[block->index / 64] |= bitOf(block->index);
        m_firstWithRoom = block->index / 64;
        return block;
    }

    std::mutex m_lock;
    std::vector<std::unique_ptr<Block, FreeBlock>> m_blocks;
    // A bit per block with a free place, and the first word that may have
    // one set.
    std::vector<std::uint64_t> m_withRoom;
    std::size_t m_firstWithRoom = 0;
    // The lowest block with a free place, or one that has just become full
    // (or none): where the next take looks first.
    Block* m_taking = nullptr;
};

// It outlives every point.
TqBsLibraryPool<CrossSectionPointPool> g_crossSectionPointPool;

CrossSectionPointPool& crossSectionPointPool() {
    return g_crossSectionPointPool.get();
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
    // Read into a listed point, the offset may break the list's order.
    if (TqDbCrossSection* section = ownerSection()) section->pointsReordered();
    if ((es = filer->readDouble(&m_offset)) != Zcad::eOk) return es;
    if ((es = filer->readDouble(&m_elevation)) != Zcad::eOk) return es;
    if ((es = filer->readBool(&m_visibility)) != Zcad::eOk) return es;
    return filer->filerStatus();
}
