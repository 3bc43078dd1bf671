#include "zrx/db/zdbdwgfiler.h"

#include <algorithm>
#include <cstring>
#include <mutex>

ZCRX_DEFINE_MEMBERS_WITH(ZcDbDwgFiler, L"AcDbDwgFiler", L"AcRxObject", 0, 0, 0, nullptr, nullptr,
                         nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbDwgFiler);

namespace {

// UTF-32 in memory, UTF-16 on the wire.
std::size_t utf16Length(std::wstring_view s) {
    std::size_t n = s.size();
    for (wchar_t w : s) {
        const auto c = static_cast<std::uint32_t>(w);
        n += c >= 0x10000 && c <= 0x10FFFF;
    }
    return n;
}

// Writes the units of `s` at `out`, which holds utf16Length(s) of them.
void putUtf16(std::wstring_view s, std::uint8_t* out) {
    auto put = [&out](std::uint32_t unit) {
        const auto u = static_cast<std::uint16_t>(unit);
        std::memcpy(out, &u, 2);
        out += 2;
    };
    for (wchar_t w : s) {
        std::uint32_t c = static_cast<std::uint32_t>(w);
        if (c >= 0x10000 && c <= 0x10FFFF) {
            c -= 0x10000;
            put(0xD800 + (c >> 10));
            put(0xDC00 + (c & 0x3FF));
        } else {
            put(c > 0x10FFFF ? 0xFFFD : c);
        }
    }
}

// The text of `n` UTF-16 units at `bytes` (any alignment).
void takeUtf16(const std::uint8_t* bytes, std::size_t n, std::wstring& out) {
    out.clear();
    out.reserve(n);
    auto unit = [bytes](std::size_t i) {
        std::uint16_t u;
        std::memcpy(&u, bytes + 2 * i, 2);
        return std::uint32_t(u);
    };
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t c = unit(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && unit(i + 1) >= 0xDC00 &&
            unit(i + 1) < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        out.push_back(static_cast<wchar_t>(c));
    }
}

}  // namespace

namespace {

// The largest stream buffer a filer has let go, kept for the next long
// stream: past a few hundred kilobytes the allocator maps every block afresh
// and hands it back when freed, so each save of a large drawing paid a page
// fault for every 4 KB it wrote (in a virtual machine more than the writing
// itself), and its growth copied the stream over into fresh pages again.
// Only buffers of at least kSpareFrom are kept, and none beyond kSpareUpTo.
constexpr std::size_t kSpareFrom = std::size_t{1} << 17;
constexpr std::size_t kSpareUpTo = std::size_t{1} << 26;  // 64 MB held at most
std::mutex& spareLock() {
    static auto* lock = new std::mutex();  // outlives every filer
    return *lock;
}
std::vector<std::uint8_t>& spareBuffer() {
    static auto* spare = new std::vector<std::uint8_t>();  // outlives every filer
    return *spare;
}

// Room for `capacity` bytes, the stream kept; a long stream takes the
// buffer a finished filer left when that is large enough.
void growStream(std::vector<std::uint8_t>& bytes, std::size_t capacity) {
    if (capacity >= kSpareFrom) {
        const std::lock_guard<std::mutex> hold(spareLock());
        std::vector<std::uint8_t>& spare = spareBuffer();
        if (spare.capacity() >= capacity) {
            spare.assign(bytes.begin(), bytes.end());
            spare.swap(bytes);
            std::vector<std::uint8_t>().swap(spare);
            return;
        }
    }
    bytes.reserve(capacity);
}

}  // namespace

ZcDbDwgFiler::ZcDbDwgFiler(ZcDb::FilerType type, ZcDbDatabase* db) : m_type(type), m_db(db) {}

ZcDbDwgFiler::~ZcDbDwgFiler() {
    const std::size_t capacity = m_bytes.capacity();
    if (capacity < kSpareFrom || capacity > kSpareUpTo) return;
    const std::lock_guard<std::mutex> hold(spareLock());
    std::vector<std::uint8_t>& spare = spareBuffer();
    if (capacity <= spare.capacity()) return;
    m_bytes.clear();
    spare.swap(m_bytes);  // the smaller one goes with this filer
}

void ZcDbDwgFiler::setFilerStatus(Zcad::ErrorStatus status) {
    // The first error is the one worth reporting; eOk clears.
    if (status == Zcad::eOk || m_status == Zcad::eOk) m_status = status;
}

void ZcDbDwgFiler::setBytes(std::vector<std::uint8_t> bytes) {
    m_bytes = std::move(bytes);
    m_pos = 0;
}

void ZcDbDwgFiler::clear() {
    m_bytes.clear();
    m_pos = 0;
    m_status = Zcad::eOk;
}

void ZcDbDwgFiler::appendRaw(const void* data, std::size_t count) {
    if (!count) return;
    // Inserting copies the bytes straight in (a resize would zero them
    // first), and the capacity doubles, so long streams stay linear.
    const auto* from = static_cast<const std::uint8_t*>(data);
    if (m_bytes.size() + count > m_bytes.capacity())
        growStream(m_bytes, std::max(m_bytes.size() + count, 2 * m_bytes.capacity()));
    m_bytes.insert(m_bytes.end(), from, from + count);
}

bool ZcDbDwgFiler::overwriteRaw(std::size_t at, const void* data, std::size_t count) {
    if (at > m_bytes.size() || count > m_bytes.size() - at) return false;
    std::memcpy(m_bytes.data() + at, data, count);
    return true;
}

bool ZcDbDwgFiler::takeRaw(void* data, std::size_t count) {
    if (count > bytesLeft()) {
        std::memset(data, 0, count);
        m_pos = m_bytes.size();
        setFilerStatus(Zcad::eEndOfFile);
        return false;
    }
    std::memcpy(data, m_bytes.data() + m_pos, count);
    m_pos += count;
    return true;
}

Zcad::ErrorStatus ZcDbDwgFiler::writeTagged(Tag tag, const void* payload, std::size_t width) {
    // Tag and payload go in as one piece, copied and never zeroed first.
    std::uint8_t item[1 + 16];
    if (width < sizeof(item)) {
        item[0] = static_cast<std::uint8_t>(tag);
        std::memcpy(item + 1, payload, width);
        appendRaw(item, 1 + width);
    } else {
        const auto byte = static_cast<std::uint8_t>(tag);
        appendRaw(&byte, 1);
        appendRaw(payload, width);
    }
    itemWritten(tag, width);
    return m_status;
}

Zcad::ErrorStatus ZcDbDwgFiler::readTagged(Tag expected, void* payload, std::size_t width) {
    std::memset(payload, 0, width);
    if (m_status != Zcad::eOk) return m_status;  // out of step already: zeros
    if (bytesLeft() < 1 + width) {
        m_pos = m_bytes.size();
        setFilerStatus(Zcad::eEndOfFile);
        return m_status;
    }
    if (m_bytes[m_pos] != static_cast<std::uint8_t>(expected)) {
        setFilerStatus(Zcad::eFilerError);
        return m_status;
    }
    std::memcpy(payload, m_bytes.data() + m_pos + 1, width);
    m_pos += 1 + width;
    return m_status;
}

#define TQ_FILER_SCALAR(NAME, TYPE, TAG)                           \
    Zcad::ErrorStatus ZcDbDwgFiler::read##NAME(TYPE* value) {      \
        TYPE v{};                                                  \
        Zcad::ErrorStatus es = readTagged(Tag::TAG, &v, sizeof v); \
        if (value) *value = v;                                     \
        return es;                                                 \
    }                                                              \
    Zcad::ErrorStatus ZcDbDwgFiler::write##NAME(TYPE value) {      \
        return writeTagged(Tag::TAG, &value, sizeof value);        \
    }

TQ_FILER_SCALAR(Int8, std::int8_t, kInt8)
TQ_FILER_SCALAR(UInt8, std::uint8_t, kInt8)
TQ_FILER_SCALAR(Int16, std::int16_t, kInt16)
TQ_FILER_SCALAR(UInt16, std::uint16_t, kInt16)
TQ_FILER_SCALAR(Int32, std::int32_t, kInt32)
TQ_FILER_SCALAR(UInt32, std::uint32_t, kInt32)
TQ_FILER_SCALAR(Int64, std::int64_t, kInt64)
TQ_FILER_SCALAR(UInt64, std::uint64_t, kInt64)
TQ_FILER_SCALAR(Double, double, kDouble)
#undef TQ_FILER_SCALAR

Zcad::ErrorStatus ZcDbDwgFiler::readBool(bool* value) {
    std::uint8_t b = 0;
    Zcad::ErrorStatus es = readTagged(Tag::kBool, &b, 1);
    if (value) *value = b != 0;
    return es;
}

Zcad::ErrorStatus ZcDbDwgFiler::writeBool(bool value) {
    std::uint8_t b = value ? 1 : 0;
    return writeTagged(Tag::kBool, &b, 1);
}

Zcad::ErrorStatus ZcDbDwgFiler::writeString(const std::wstring& value) {
    // Without a null the text is the same as its C form: the virtual writer
    // takes it, so that a filer of another kind sees every string.
    if (value.find(L'\0') == std::wstring::npos) return writeString(value.c_str());
    return writeStringUnits(value);
}

Zcad::ErrorStatus ZcDbDwgFiler::writeString(const ZCHAR* value) {
    return writeStringUnits(value ? std::wstring_view(value) : std::wstring_view());
}

Zcad::ErrorStatus ZcDbDwgFiler::writeStringUnits(std::wstring_view value) {
    const std::size_t units = utf16Length(value);
    const auto n = static_cast<std::uint32_t>(units);
    std::uint8_t head[5];
    head[0] = static_cast<std::uint8_t>(Tag::kString);
    std::memcpy(head + 1, &n, 4);
    appendRaw(head, 5);
    // The units by pieces through a buffer on the stack: a character is at
    // most two units, so a piece never splits one.
    constexpr std::size_t kPiece = 128;
    std::uint8_t units16[kPiece * 4];
    for (std::size_t from = 0; from < value.size(); from += kPiece) {
        const std::wstring_view piece = value.substr(from, kPiece);
        putUtf16(piece, units16);
        appendRaw(units16, utf16Length(piece) * 2);
    }
    itemWritten(Tag::kString, 4 + units * 2);
    return m_status;
}

Zcad::ErrorStatus ZcDbDwgFiler::readString(std::wstring& value) {
    value.clear();
    std::uint32_t n = 0;
    if (readTagged(Tag::kString, &n, 4) != Zcad::eOk) return m_status;
    // The count is bounded by the bytes left, so a corrupt count cannot
    // make us allocate without limit.
    if (std::size_t(n) * 2 > bytesLeft()) {
        m_pos = m_bytes.size();
        setFilerStatus(Zcad::eEndOfFile);
        return m_status;
    }
    takeUtf16(m_bytes.data() + m_pos, n, value);
    m_pos += std::size_t(n) * 2;
    return m_status;
}

Zcad::ErrorStatus ZcDbDwgFiler::readString(ZCHAR** value) {
    std::wstring s;
    Zcad::ErrorStatus es = readString(s);
    if (value) {
        *value = new ZCHAR[s.size() + 1];
        std::memcpy(*value, s.c_str(), (s.size() + 1) * sizeof(ZCHAR));
    }
    return es;
}

Zcad::ErrorStatus ZcDbDwgFiler::writeBytes(const void* buffer, std::size_t count) {
    std::uint32_t n = static_cast<std::uint32_t>(count);
    std::uint8_t head[5];
    head[0] = static_cast<std::uint8_t>(Tag::kBytes);
    std::memcpy(head + 1, &n, 4);
    appendRaw(head, 5);
    appendRaw(buffer, count);
    itemWritten(Tag::kBytes, 4 + count);
    return m_status;
}

Zcad::ErrorStatus ZcDbDwgFiler::readBytes(void* buffer, std::size_t count) {
    if (buffer && count) std::memset(buffer, 0, count);
    std::uint32_t n = 0;
    if (readTagged(Tag::kBytes, &n, 4) != Zcad::eOk) return m_status;
    if (n != count) {
        setFilerStatus(Zcad::eFilerError);
        return m_status;
    }
    if (count > bytesLeft()) {
        m_pos = m_bytes.size();
        setFilerStatus(Zcad::eEndOfFile);
        return m_status;
    }
    if (count) std::memcpy(buffer, m_bytes.data() + m_pos, count);
    m_pos += count;
    return m_status;
}

Zcad::ErrorStatus ZcDbDwgFiler::readAddress(void** value) {
    std::uint64_t v = 0;
    Zcad::ErrorStatus es = readTagged(Tag::kAddress, &v, 8);
    if (value) *value = reinterpret_cast<void*>(static_cast<std::uintptr_t>(v));
    return es;
}

Zcad::ErrorStatus ZcDbDwgFiler::writeAddress(const void* value) {
    std::uint64_t v = reinterpret_cast<std::uintptr_t>(value);
    return writeTagged(Tag::kAddress, &v, 8);
}

std::uint64_t ZcDbDwgFiler::idToWire(const ZcDbObjectId& id, Tag) {
    return id.raw();
}

ZcDbObjectId ZcDbDwgFiler::wireToId(std::uint64_t wire, Tag) {
    return ZcDbObjectId().setFromOldId(static_cast<std::int64_t>(wire));
}

Zcad::ErrorStatus ZcDbDwgFiler::writeId(Tag kind, const ZcDbObjectId& value) {
    std::uint64_t wire = idToWire(value, kind);
    return writeTagged(kind, &wire, 8);
}

Zcad::ErrorStatus ZcDbDwgFiler::readId(Tag kind, ZcDbObjectId* value) {
    std::uint64_t wire = 0;
    Zcad::ErrorStatus es = readTagged(kind, &wire, 8);
    ZcDbObjectId id = es == Zcad::eOk ? wireToId(wire, kind) : ZcDbObjectId();
    if (value) *value = id;
    return m_status;
}

// The typed ids are object ids with no state of their own: read in place.
Zcad::ErrorStatus ZcDbDwgFiler::readHardOwnershipId(ZcDbHardOwnershipId* v) {
    return readId(Tag::kHardOwnershipId, v);
}
Zcad::ErrorStatus ZcDbDwgFiler::writeHardOwnershipId(const ZcDbHardOwnershipId& v) {
    return writeId(Tag::kHardOwnershipId, v);
}
Zcad::ErrorStatus ZcDbDwgFiler::readSoftOwnershipId(ZcDbSoftOwnershipId* v) {
    return readId(Tag::kSoftOwnershipId, v);
}
Zcad::ErrorStatus ZcDbDwgFiler::writeSoftOwnershipId(const ZcDbSoftOwnershipId& v) {
    return writeId(Tag::kSoftOwnershipId, v);
}
Zcad::ErrorStatus ZcDbDwgFiler::readHardPointerId(ZcDbHardPointerId* v) {
    return readId(Tag::kHardPointerId, v);
}
Zcad::ErrorStatus ZcDbDwgFiler::writeHardPointerId(const ZcDbHardPointerId& v) {
    return writeId(Tag::kHardPointerId, v);
}
Zcad::ErrorStatus ZcDbDwgFiler::readSoftPointerId(ZcDbSoftPointerId* v) {
    return readId(Tag::kSoftPointerId, v);
}
Zcad::ErrorStatus ZcDbDwgFiler::writeSoftPointerId(const ZcDbSoftPointerId& v) {
    return writeId(Tag::kSoftPointerId, v);
}

const wchar_t* ZcDbDwgFiler::tagName(Tag tag) {
    switch (tag) {
        case Tag::kBool:
            return L"Bool";
        case Tag::kInt8:
            return L"Int8";
        case Tag::kInt16:
            return L"Int16";
        case Tag::kInt32:
            return L"Int32";
        case Tag::kInt64:
            return L"Int64";
        case Tag::kDouble:
            return L"Double";
        case Tag::kString:
            return L"String";
        case Tag::kBytes:
            return L"Bytes";
        case Tag::kPoint2d:
            return L"Point2d";
        case Tag::kPoint3d:
            return L"Point3d";
        case Tag::kVector2d:
            return L"Vector2d";
        case Tag::kVector3d:
            return L"Vector3d";
        case Tag::kScale3d:
            return L"Scale3d";
        case Tag::kHardOwnershipId:
            return L"HardOwnershipId";
        case Tag::kSoftOwnershipId:
            return L"SoftOwnershipId";
        case Tag::kHardPointerId:
            return L"HardPointerId";
        case Tag::kSoftPointerId:
            return L"SoftPointerId";
        case Tag::kAddress:
            return L"Address";
    }
    return L"?";
}

// Geometry items: the host's points, vectors and scales are plain records of
// two or three doubles (x, y[, z]) with nothing else in them, so they travel
// as their doubles; the checks below hold that layout to account.
#define TQ_FILER_DOUBLES(NAME, TYPE, TAG, N)                                   \
    Zcad::ErrorStatus ZcDbDwgFiler::read##NAME(TYPE* value) {                  \
        double v[N] = {};                                                      \
        Zcad::ErrorStatus es = readTagged(Tag::TAG, v, sizeof v);              \
        if (value) std::memcpy(reinterpret_cast<double*>(value), v, sizeof v); \
        return es;                                                             \
    }                                                                          \
    Zcad::ErrorStatus ZcDbDwgFiler::write##NAME(const TYPE& value) {           \
        double v[N];                                                           \
        std::memcpy(v, reinterpret_cast<const double*>(&value), sizeof v);     \
        return writeTagged(Tag::TAG, v, sizeof v);                             \
    }

TQ_FILER_DOUBLES(Point2d, ZcGePoint2d, kPoint2d, 2)
TQ_FILER_DOUBLES(Point3d, ZcGePoint3d, kPoint3d, 3)
TQ_FILER_DOUBLES(Vector2d, ZcGeVector2d, kVector2d, 2)
TQ_FILER_DOUBLES(Vector3d, ZcGeVector3d, kVector3d, 3)
TQ_FILER_DOUBLES(Scale3d, ZcGeScale3d, kScale3d, 3)
#undef TQ_FILER_DOUBLES
