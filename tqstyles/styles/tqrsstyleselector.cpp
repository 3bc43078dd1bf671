/*
 * Holds value ranges in the order they were appended and finds the style of a number by walking
 * them from the front, so position decides between ranges that overlap. The use switch is only
 * stored and filed here: getStyleId answers whatever it says. Edits and reads go through the write
 * and read checks of the base object, and dwgOutFields and dwgInFields carry the switch and the
 * ranges to and from a drawing.
 */
#include "tqstyles/tqrsstyleselector.h"

#include "tqbase/tqbsfiling.h"
#include "zrx/db/zdbdwgfiler.h"

TqRsStyleSelector::TqRsStyleSelector(ZcDbObject* owner) : TqRsObject(owner) {
    m_ranges.setGrowLength(8);
}

TqRsStyleSelector::TqRsStyleSelector(const TqRsStyleSelector& other)
    : TqRsObject(other), m_bUseSelector(other.m_bUseSelector), m_ranges(other.m_ranges) {
    m_ranges.setGrowLength(8);
}

TqRsStyleSelector& TqRsStyleSelector::operator=(const TqRsStyleSelector& other) {
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_bUseSelector = other.m_bUseSelector;
    m_ranges = other.m_ranges;
    return *this;
}

TqRsStyleSelector::~TqRsStyleSelector() = default;

bool TqRsStyleSelector::useSelector() const {
    assertReadEnabled();
    return m_bUseSelector;
}

void TqRsStyleSelector::setUseSelector(bool use) {
    assertWriteEnabled();
    m_bUseSelector = use;
}

// The bounds are stored as given, neither swapped nor compared with other ranges. A range whose
// from lies above its to matches no value.
bool TqRsStyleSelector::append(double from, double to, const ZcDbObjectId& styleId) {
    assertWriteEnabled();
    m_ranges.append(Range(from, to, styleId));
    return true;
}

TqRsStyleSelector::Range TqRsStyleSelector::at(int index) const {
    assertReadEnabled();
    // The empty range returned here looks like a stored 0 to 0 range without a style, so callers
    // compare the index with count() first.
    if (index < 0 || index >= m_ranges.length()) return Range();
    return m_ranges[index];
}

bool TqRsStyleSelector::setAt(int index, const Range& range) {
    if (index < 0 || index >= m_ranges.length()) return false;
    assertWriteEnabled();
    m_ranges[index] = range;
    return true;
}

void TqRsStyleSelector::removeAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_ranges.length()) return;
    m_ranges.removeAt(index);
}

bool TqRsStyleSelector::getStyleId(double value, ZcDbObjectId& styleId) const {
    assertReadEnabled();
    // With 0 to 10 followed by 10 to 20, the value 10 gets the style of the first range.
    for (const Range& range : m_ranges) {
        if (range.from <= value && value <= range.to) {
            styleId = range.styleId;
            return true;
        }
    }
    return false;
}

Zcad::ErrorStatus TqRsStyleSelector::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    // The order and width of these writes must match the reads in dwgInFields.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeBool(m_bUseSelector);
    filer->writeInt32(static_cast<std::int32_t>(m_ranges.length()));
    for (const Range& range : m_ranges) {
        filer->writeDouble(range.from);
        filer->writeDouble(range.to);
        filer->writeHardPointerId(range.styleId);
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsStyleSelector::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // Version 0 ends the reading before any member is touched.
    if (version == 0) return filer->filerStatus();
    bool use = false;
    std::int32_t count = 0;
    filer->readBool(&use);
    filer->readInt32(&count);
    // The count is the file's word: ranges are read one by one until it or
    // the filer's first error, and the selector changes only when all read.
    ZcArray<Range> ranges;
    ranges.setGrowLength(8);
    // A negative count runs no pass and leaves an empty list.
    for (std::int32_t i = 0; i < count && filer->filerStatus() == Zcad::eOk; ++i) {
        Range range;
        ZcDbHardPointerId id;
        filer->readDouble(&range.from);
        filer->readDouble(&range.to);
        filer->readHardPointerId(&id);
        if (filer->filerStatus() != Zcad::eOk) break;
        range.styleId = id;
        ranges.append(range);
    }
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_bUseSelector = use;
    m_ranges = ranges;
    return Zcad::eOk;
}
