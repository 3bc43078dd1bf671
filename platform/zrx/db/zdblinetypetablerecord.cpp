/*
 * Stores a linetype's description, pattern length, fit flag and up to twelve dashes, and files
 * them to and from a drawing stream. Access by index goes through the two dash() helpers, which
 * turn a bad index into null, so getters fall back to a default and setters report eInvalidIndex.
 * A caller sets the number of dashes first and then fills each one by index. dwgOutFields and
 * dwgInFields must keep the same field order, because the stream is read back by position.
 */
#include "zrx/db/zdblinetypetablerecord.h"

#include "zrx/db/zdbdwgfiler.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbLinetypeTableRecord, L"AcDbLinetypeTableRecord", L"AcDbSymbolTableRecord", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbLinetypeTableRecord()); }, L"LTYPE", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbLinetypeTableRecord);

// Gives null for an index outside 0 to size - 1. The pointer refers into the vector, so it must
// not be kept across setNumDashes or dwgInFields.
const ZcDbLinetypeTableRecord::Dash* ZcDbLinetypeTableRecord::dash(int i) const {
    return i >= 0 && i < int(m_dashes.size()) ? &m_dashes[std::size_t(i)] : nullptr;
}
ZcDbLinetypeTableRecord::Dash* ZcDbLinetypeTableRecord::dash(int i) {
    return i >= 0 && i < int(m_dashes.size()) ? &m_dashes[std::size_t(i)] : nullptr;
}

// Hands out the record's own buffer, which is valid only until the description is next changed or
// the record is destroyed.
Zcad::ErrorStatus ZcDbLinetypeTableRecord::comments(const ZCHAR*& text) const {
    assertReadEnabled();
    text = m_comments.c_str();
    return Zcad::eOk;
}
const ZCHAR* ZcDbLinetypeTableRecord::comments() const {
    assertReadEnabled();
    return m_comments.c_str();
}
// Null is taken as an empty description.
Zcad::ErrorStatus ZcDbLinetypeTableRecord::setComments(const ZCHAR* text) {
    assertWriteEnabled();
    m_comments = text ? text : L"";
    return Zcad::eOk;
}
double ZcDbLinetypeTableRecord::patternLength() const {
    assertReadEnabled();
    return m_patternLength;
}
// The length is stored as given and not worked out from the dashes, so whoever changes the dashes
// must set it as well.
Zcad::ErrorStatus ZcDbLinetypeTableRecord::setPatternLength(double length) {
    assertWriteEnabled();
    m_patternLength = length;
    return Zcad::eOk;
}
bool ZcDbLinetypeTableRecord::isScaledToFit() const {
    assertReadEnabled();
    return m_scaledToFit;
}
void ZcDbLinetypeTableRecord::setIsScaledToFit(bool v) {
    assertWriteEnabled();
    m_scaledToFit = v;
}
int ZcDbLinetypeTableRecord::numDashes() const {
    assertReadEnabled();
    return int(m_dashes.size());
}
// Dashes below the new count keep their values, and added ones start with the defaults of Dash. A
// negative count empties the pattern.
void ZcDbLinetypeTableRecord::setNumDashes(int count) {
    assertWriteEnabled();
    // The host keeps at most twelve dashes in a pattern.
    m_dashes.resize(std::size_t(count < 0 ? 0 : count > 12 ? 12 : count));
}

// Writes a getter and setter pair for one field of Dash; the expressions passed in rely on the
// local names `d` and `value`. On a bad index the getter returns TYPE(), which is 0.0 for the
// scale although a new dash has 1.0. The setter checks the index before assertWriteEnabled, so a
// refused call does not reach the write check.
#define TQ_DASH_FIELD(GET, SET, TYPE, EXPR_GET, EXPR_SET)                   \
    TYPE ZcDbLinetypeTableRecord::GET(int index) const {                    \
        assertReadEnabled();                                                \
        const Dash* d = dash(index);                                        \
        return d ? EXPR_GET : TYPE();                                       \
    }                                                                       \
    Zcad::ErrorStatus ZcDbLinetypeTableRecord::SET(int index, TYPE value) { \
        Dash* d = dash(index);                                              \
        if (!d) return Zcad::eInvalidIndex;                                 \
        assertWriteEnabled();                                               \
        EXPR_SET;                                                           \
        return Zcad::eOk;                                                   \
    }
TQ_DASH_FIELD(dashLengthAt, setDashLengthAt, double, d->length, d->length = value)
TQ_DASH_FIELD(shapeStyleAt, setShapeStyleAt, ZcDbObjectId, d->shapeStyle, d->shapeStyle = value)
TQ_DASH_FIELD(shapeNumberAt, setShapeNumberAt, int, d->shapeNumber, d->shapeNumber = value)
TQ_DASH_FIELD(shapeScaleAt, setShapeScaleAt, double, d->scale, d->scale = value)
TQ_DASH_FIELD(shapeRotationAt, setShapeRotationAt, double, d->rotation, d->rotation = value)
#undef TQ_DASH_FIELD

ZcGeVector2d ZcDbLinetypeTableRecord::shapeOffsetAt(int index) const {
    assertReadEnabled();
    const Dash* d = dash(index);
    // A bad index gives the default vector, which a caller cannot tell from a dash without an
    // offset.
    return d ? ZcGeVector2d(d->offsetX, d->offsetY) : ZcGeVector2d();
}
Zcad::ErrorStatus ZcDbLinetypeTableRecord::setShapeOffsetAt(int index, const ZcGeVector2d& offset) {
    Dash* d = dash(index);
    if (!d) return Zcad::eInvalidIndex;
    assertWriteEnabled();
    d->offsetX = offset.x;
    d->offsetY = offset.y;
    return Zcad::eOk;
}
// On a bad index `text` is left untouched, so the status has to be checked before the pointer is
// used.
Zcad::ErrorStatus ZcDbLinetypeTableRecord::textAt(int index, const ZCHAR*& text) const {
    assertReadEnabled();
    const Dash* d = dash(index);
    if (!d) return Zcad::eInvalidIndex;
    text = d->text.c_str();
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbLinetypeTableRecord::setTextAt(int index, const ZCHAR* text) {
    Dash* d = dash(index);
    if (!d) return Zcad::eInvalidIndex;
    assertWriteEnabled();
    d->text = text ? text : L"";
    return Zcad::eOk;
}

// The base class writes its fields first. The dash count goes before the dashes so that the reader
// knows how many to expect.
Zcad::ErrorStatus ZcDbLinetypeTableRecord::dwgOutFields(ZcDbDwgFiler* filer) const {
    Zcad::ErrorStatus es = ZcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeString(m_comments);
    filer->writeDouble(m_patternLength);
    filer->writeBool(m_scaledToFit);
    filer->writeUInt32(static_cast<std::uint32_t>(m_dashes.size()));
    for (const Dash& d : m_dashes) {
        filer->writeDouble(d.length);
        filer->writeHardPointerId(d.shapeStyle);
        filer->writeInt32(d.shapeNumber);
        filer->writeDouble(d.offsetX);
        filer->writeDouble(d.offsetY);
        filer->writeDouble(d.scale);
        filer->writeDouble(d.rotation);
        filer->writeString(d.text);
    }
    return filer->filerStatus();
}

// Reads into locals and assigns the members only after the whole record has been read, so a failed
// read leaves this class's fields as they were.
Zcad::ErrorStatus ZcDbLinetypeTableRecord::dwgInFields(ZcDbDwgFiler* filer) {
    Zcad::ErrorStatus es = ZcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::wstring comments;
    double length = 0.0;
    bool fit = false;
    std::uint32_t n = 0;
    filer->readString(comments);
    filer->readDouble(&length);
    filer->readBool(&fit);
    // The count is checked before it sizes the vector: a failed read stops here, and a damaged
    // count cannot cause a huge allocation.
    if (filer->readUInt32(&n) != Zcad::eOk) return filer->filerStatus();
    if (n > 12) {  // never more than the host's twelve dashes
        filer->setFilerStatus(Zcad::eFilerError);
        return filer->filerStatus();
    }
    std::vector<Dash> dashes(n);
    for (Dash& d : dashes) {
        // The filer reads into a hard pointer id, while the dash holds a plain object id, hence
        // the detour through a local.
        ZcDbHardPointerId style;
        filer->readDouble(&d.length);
        filer->readHardPointerId(&style);
        d.shapeStyle = style;
        filer->readInt32(&d.shapeNumber);
        filer->readDouble(&d.offsetX);
        filer->readDouble(&d.offsetY);
        filer->readDouble(&d.scale);
        filer->readDouble(&d.rotation);
        filer->readString(d.text);
    }
    // One check after the loop covers the reads of all dashes.
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_comments = comments;
    m_patternLength = length;
    m_scaledToFit = fit;
    m_dashes = std::move(dashes);
    return Zcad::eOk;
}
