/*
 * Keeps DXF data in memory as one vector of typed items with a single read cursor. Writers fill
 * one value field of a fresh item and append it through writeItem; readers take the item under
 * m_pos and move on. Both resbuf conversions choose the field by zdbi::groupKind of the group
 * code, so the code decides where a value lives. Running out of items shows only in a read's
 * return value, while m_status carries errors recorded with setError.
 */
#include "zrx/db/zdbdxffiler.h"

#include <cstring>

ZCRX_DEFINE_MEMBERS_WITH(ZcDbDxfFiler, L"AcDbDxfFiler", L"AcRxObject", 0, 0, 0, nullptr, nullptr,
                         nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbDxfFiler);

ZcDbDxfFiler::ZcDbDxfFiler(ZcDb::FilerType type, ZcDbDatabase* db) : m_type(type), m_db(db) {}

// At the end the caller's item is blanked, so no value from an earlier read survives, and the
// cursor stays put: reading again gives eEndOfFile again.
Zcad::ErrorStatus ZcDbDxfFiler::readItem(Item& item) {
    if (m_pos >= m_items.size()) {
        item = Item();
        return Zcad::eEndOfFile;
    }
    item = m_items[m_pos++];
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDxfFiler::readItem(resbuf* rb) {
    if (!rb) return Zcad::eInvalidInput;
    // The whole value union is cleared first because the switch below sets just one member, and a
    // code of kind kNone sets none.
    std::memset(&rb->resval, 0, sizeof rb->resval);
    rb->rbnext = nullptr;
    if (m_pos >= m_items.size()) {
        rb->restype = RTNONE;
        return Zcad::eEndOfFile;
    }
    // Taken by reference, not copied: for strings and binary chunks rb receives pointers into this
    // item. They hold until m_items grows or is replaced, and the caller must not free them.
    Item& it = m_items[m_pos++];
    rb->restype = static_cast<short>(it.code);
    switch (zdbi::groupKind(it.code)) {
        case zdbi::GroupKind::kString:
        case zdbi::GroupKind::kHandle:
            rb->resval.rstring = it.text.data();
            break;
        case zdbi::GroupKind::kReal:
            rb->resval.rreal = it.real;
            break;
        case zdbi::GroupKind::kPoint:
            for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] = it.point[i];
            break;
        case zdbi::GroupKind::kInt16:
            rb->resval.rint = static_cast<short>(it.integer);
            break;
        case zdbi::GroupKind::kInt32:
            rb->resval.rlong = static_cast<std::int32_t>(it.integer);
            break;
        case zdbi::GroupKind::kInt64:
            rb->resval.mnInt64 = it.integer;
            break;
        case zdbi::GroupKind::kName:
            rb->resval.rlname[0] = it.id.asOldId();
            break;
        case zdbi::GroupKind::kBinary:
            rb->resval.rbinary.clen = static_cast<short>(it.bytes.size());
            rb->resval.rbinary.buf = reinterpret_cast<char*>(it.bytes.data());
            break;
        case zdbi::GroupKind::kNone:
            break;
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDxfFiler::pushBackItem() {
    // Call this only after a successful read. A read that hit the end did not move the cursor, so
    // stepping back then would bring up the last item a second time.
    if (m_pos == 0) return Zcad::eInvalidInput;
    --m_pos;
    return Zcad::eOk;
}

bool ZcDbDxfFiler::atSubclassData(const ZCHAR* name) {
    if (m_pos >= m_items.size() || !name) return false;
    const Item& it = m_items[m_pos];
    // A mismatch leaves the cursor where it is, so the caller can try another name or read the
    // item normally.
    if (it.code != 100 || it.text != name) return false;
    ++m_pos;
    return true;
}

Zcad::ErrorStatus ZcDbDxfFiler::writeItem(const Item& item) {
    // The item is appended even when an error is already recorded; the returned status is that of
    // the filer, not of this one append.
    m_items.push_back(item);
    return m_status;
}

Zcad::ErrorStatus ZcDbDxfFiler::writeString(int code, const ZCHAR* value) {
    Item it;
    it.code = code;
    // A wstring cannot be built from a null pointer, so null is stored as an empty string.
    it.text = value ? value : L"";
    return writeItem(it);
}

// The precision argument is ignored here; the item keeps the full double.
Zcad::ErrorStatus ZcDbDxfFiler::writeDouble(int code, double value, int) {
    Item it;
    it.code = code;
    it.real = value;
    return writeItem(it);
}

// Shared end of the integer and bool writers. Widening to 64 bits keeps unsigned values positive:
// 4294967295 from writeUInt32 is stored as such, not as -1.
Zcad::ErrorStatus ZcDbDxfFiler::writeInteger(int code, std::int64_t value) {
    Item it;
    it.code = code;
    it.integer = value;
    return writeItem(it);
}

Zcad::ErrorStatus ZcDbDxfFiler::writeObjectId(int code, const ZcDbObjectId& id) {
    Item it;
    it.code = code;
    it.id = id;
    return writeItem(it);
}

// Points and vectors are plain records of two or three doubles.
Zcad::ErrorStatus ZcDbDxfFiler::writePoint2d(int code, const ZcGePoint2d& value, int) {
    Item it;
    it.code = code;
    // Only two doubles are copied; the third keeps the 0.0 a new Item starts with.
    std::memcpy(it.point, reinterpret_cast<const double*>(&value), 2 * sizeof(double));
    return writeItem(it);
}

Zcad::ErrorStatus ZcDbDxfFiler::writePoint3d(int code, const ZcGePoint3d& value, int) {
    Item it;
    it.code = code;
    std::memcpy(it.point, reinterpret_cast<const double*>(&value), 3 * sizeof(double));
    return writeItem(it);
}

Zcad::ErrorStatus ZcDbDxfFiler::writeVector3d(int code, const ZcGeVector3d& value, int) {
    Item it;
    it.code = code;
    std::memcpy(it.point, reinterpret_cast<const double*>(&value), 3 * sizeof(double));
    return writeItem(it);
}

Zcad::ErrorStatus ZcDbDxfFiler::writeBytes(int code, const void* bytes, std::size_t count) {
    Item it;
    it.code = code;
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    it.bytes.assign(p, p + count);
    return writeItem(it);
}

// The reverse of reading into a resbuf, but strings and bytes are copied, so rb may be released
// afterwards. Only this one node is written; rbnext is not followed.
Zcad::ErrorStatus ZcDbDxfFiler::writeResBuf(const resbuf& rb) {
    Item it;
    it.code = rb.restype;
    switch (zdbi::groupKind(rb.restype)) {
        case zdbi::GroupKind::kString:
        case zdbi::GroupKind::kHandle:
            it.text = rb.resval.rstring ? rb.resval.rstring : L"";
            break;
        case zdbi::GroupKind::kReal:
            it.real = rb.resval.rreal;
            break;
        case zdbi::GroupKind::kPoint:
            for (int i = 0; i < 3; ++i) it.point[i] = rb.resval.rpoint[i];
            break;
        case zdbi::GroupKind::kInt16:
            it.integer = rb.resval.rint;
            break;
        case zdbi::GroupKind::kInt32:
            it.integer = rb.resval.rlong;
            break;
        case zdbi::GroupKind::kInt64:
            it.integer = rb.resval.mnInt64;
            break;
        case zdbi::GroupKind::kName:
            it.id.setFromOldId(rb.resval.rlname[0]);
            break;
        case zdbi::GroupKind::kBinary:
            if (rb.resval.rbinary.clen > 0)
                it.bytes.assign(rb.resval.rbinary.buf,
                                rb.resval.rbinary.buf + rb.resval.rbinary.clen);
            break;
        case zdbi::GroupKind::kNone:
            break;
    }
    return writeItem(it);
}
