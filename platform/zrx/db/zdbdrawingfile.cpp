// ZcDbDatabase: saving and reading the drawing file.
#include "zrx/db/zdbdrawingfile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <immintrin.h>

#include "wincore/codepage.h"
#include "wincore/files.h"
#include "zrx/ge/zcgevector3d.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdatabaseimpl.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbproxyentity.h"
#include "zrx/db/zdbproxyobject.h"
#include "zrx/db/zdbblocktable.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbdimstyletable.h"
#include "zrx/db/zdblayertable.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdblinetypetable.h"
#include "zrx/db/zdblinetypetablerecord.h"
#include "zrx/db/zdbregapptable.h"
#include "zrx/db/zdbtextstyletable.h"
#include "zrx/db/zdbucstable.h"
#include "zrx/db/zdbviewporttable.h"

namespace zdbi {

namespace {
// Eight tables, so that the checksum takes eight bytes a step (the drawing
// file is checked on every save and open).
const std::array<std::array<std::uint32_t, 256>, 8>& crcTables() {
    static const auto tables = [] {
        std::array<std::array<std::uint32_t, 256>, 8> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        for (int k = 1; k < 8; ++k)
            for (std::uint32_t i = 0; i < 256; ++i)
                t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
        return t;
    }();
    return tables;
}
}  // namespace

static std::uint32_t tableCrc32Update(std::uint32_t c, const std::uint8_t* data, std::size_t size) {
    const auto& t = crcTables();
    while (size >= 8) {
        std::uint32_t lo = 0, hi = 0;
        std::memcpy(&lo, data, 4);
        std::memcpy(&hi, data + 4, 4);
        lo ^= c;
        c = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^
            t[3][hi & 0xFF] ^ t[2][(hi >> 8) & 0xFF] ^ t[1][(hi >> 16) & 0xFF] ^ t[0][hi >> 24];
        data += 8;
        size -= 8;
    }
    for (std::size_t i = 0; i < size; ++i) c = t[0][(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c;
}

namespace {

// The checksum sixteen bytes at a time by carry-less multiplication, where
// the processor has it: several times the tables' speed on a large drawing.
// Four 128-bit lanes are folded forward 64 bytes at a time, then into one,
// then reduced to 32 bits (Barrett); the constants are powers of x modulo
// the checksum's polynomial, bit-reflected as the checksum is.
__attribute__((target("pclmul,sse4.1"))) inline __m128i foldCrc(__m128i x, __m128i k,
                                                                __m128i next) {
    return _mm_xor_si128(
        _mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)), next);
}

// Needs at least 64 bytes.
__attribute__((target("pclmul,sse4.1"))) std::uint32_t foldedCrc32Update(std::uint32_t c,
                                                                         const std::uint8_t* data,
                                                                         std::size_t size) {
    const __m128i by64 = _mm_set_epi64x(0x1c6e41596, 0x154442bd4);
    const __m128i by16 = _mm_set_epi64x(0x0ccaa009e, 0x1751997d0);
    const __m128i by4 = _mm_set_epi64x(0, 0x163cd6124);
    const __m128i barrett = _mm_set_epi64x(0x1f7011641, 0x1db710641);
    const __m128i low32 = _mm_set_epi32(0, 0, 0, -1);
    auto load = [](const std::uint8_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    };
    __m128i x1 = _mm_xor_si128(load(data), _mm_cvtsi32_si128(int(c))), x2 = load(data + 16),
            x3 = load(data + 32), x4 = load(data + 48);
    data += 64;
    size -= 64;
    while (size >= 64) {
        x1 = foldCrc(x1, by64, load(data));
        x2 = foldCrc(x2, by64, load(data + 16));
        x3 = foldCrc(x3, by64, load(data + 32));
        x4 = foldCrc(x4, by64, load(data + 48));
        data += 64;
        size -= 64;
    }
    x1 = foldCrc(x1, by16, x2);
    x1 = foldCrc(x1, by16, x3);
    x1 = foldCrc(x1, by16, x4);
    while (size >= 16) {
        x1 = foldCrc(x1, by16, load(data));
        data += 16;
        size -= 16;
    }
    __m128i high = _mm_srli_si128(x1, 8);
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(x1, by16, 0x10), high);
    high = _mm_srli_si128(x1, 4);
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), by4, 0x00), high);
    const __m128i whole = x1;
    x1 = _mm_and_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), barrett, 0x10), low32);
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(x1, barrett, 0x00), whole);
    return tableCrc32Update(std::uint32_t(_mm_extract_epi32(x1, 1)), data, size);
}

bool foldedCrcAvailable() {
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    }();
    return available;
}

}  // namespace

std::uint32_t crc32Update(std::uint32_t c, const std::uint8_t* data, std::size_t size) {
    if (size >= 64 && foldedCrcAvailable()) return foldedCrc32Update(c, data, size);
    return tableCrc32Update(c, data, size);
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    return crc32Finish(crc32Update(kCrc32Start, data, size));
}

ZcGeVector3d filedNormal(const ZcGeVector3d& read) {
    if (!std::isfinite(read.x) || !std::isfinite(read.y) || !std::isfinite(read.z) ||
        read.isZeroLength())
        return ZcGeVector3d::kZAxis;
    const double squared = read.x * read.x + read.y * read.y + read.z * read.z;
    // A normalized vector's squared length is 1 within a few rounding steps.
    if (std::fabs(squared - 1.0) <= 8 * std::numeric_limits<double>::epsilon()) return read;
    // Scaled first, so that a huge vector's length does not overflow (its
    // normal would come out as zeros).
    const double largest = std::max({std::fabs(read.x), std::fabs(read.y), std::fabs(read.z)});
    return ZcGeVector3d(read.x / largest, read.y / largest, read.z / largest).normal();
}

}  // namespace zdbi

namespace {

// Ids travel as handles. Writing: a reference to an object that is not
// saved (erased, another database) becomes null. Reading: a handle that
// names no object of the drawing read becomes null.
class DrawingFiler : public ZcDbDwgFiler {
public:
    // `loaded`: the database being read, whose handle table resolves the
    // ids; null while writing.
    DrawingFiler(ZcDbDatabase* db, const ZcDbDatabase::Impl* loaded)
        : ZcDbDwgFiler(ZcDb::kFileFiler, db), m_loaded(loaded) {}

    // Reading the start of a file: where the stream must reach for the
    // longest string that ran past what it holds, so that the reader knows
    // whether more of the file can mend it.
    std::size_t stringsReach() const { return m_stringsReach; }
    Zcad::ErrorStatus readString(std::wstring& value) override {
        const std::vector<std::uint8_t>& b = bytes();
        const std::size_t at = position();
        if (filerStatus() == Zcad::eOk && b.size() - at >= 5 &&
            b[at] == static_cast<std::uint8_t>(Tag::kString)) {
            std::uint32_t units = 0;
            std::memcpy(&units, b.data() + at + 1, 4);
            const std::size_t reach = at + 5 + std::size_t(units) * 2;
            if (reach > b.size()) m_stringsReach = std::max(m_stringsReach, reach);
        }
        return ZcDbDwgFiler::readString(value);
    }
    using ZcDbDwgFiler::readString;

protected:
    std::uint64_t idToWire(const ZcDbObjectId& id, Tag) override {
        if (id.isNull() || id.database() != database() || id.isErased()) return 0;
        return id.handle().value();
    }
    ZcDbObjectId wireToId(std::uint64_t wire, Tag) override {
        if (!wire || !m_loaded) return ZcDbObjectId();
        auto it = m_loaded->byHandle.find(wire);
        return it == m_loaded->byHandle.end()
                   ? ZcDbObjectId()
                   : ZcDbObjectId::fromParts(m_loaded->serial, it->second);
    }

private:
    const ZcDbDatabase::Impl* m_loaded;
    std::size_t m_stringsReach = 0;
};

// The names of the root ids, in file order.
ZcDbObjectId* rootSlot(ZcDbDatabase::Impl& m, int i) {
    ZcDbObjectId* roots[] = {
        &m.blockTable,    &m.layerTable,       &m.linetypeTable, &m.textStyleTable,
        &m.dimStyleTable, &m.viewportTable,    &m.ucsTable,      &m.regAppTable,
        &m.namedObjects,  &m.layoutDictionary, &m.modelSpace,    &m.paperSpace,
        &m.layerZero,     &m.ltByLayer,        &m.ltByBlock,     &m.ltContinuous};
    return i < int(sizeof roots / sizeof roots[0]) ? roots[i] : nullptr;
}
constexpr int kRootCount = 16;

void writeHeaderValue(ZcDbDwgFiler& f, const ZcDbHeaderValue& v) {
    f.writeInt16(static_cast<std::int16_t>(v.kind));
    switch (v.kind) {
        case ZcDbHeaderValue::Kind::kInt16:
            f.writeInt16(static_cast<std::int16_t>(v.integer));
            break;
        case ZcDbHeaderValue::Kind::kInt32:
            f.writeInt32(v.integer);
            break;
        case ZcDbHeaderValue::Kind::kBool:
            f.writeBool(v.integer != 0);
            break;
        case ZcDbHeaderValue::Kind::kDouble:
            f.writeDouble(v.real);
            break;
        case ZcDbHeaderValue::Kind::kString:
            f.writeString(v.text);
            break;
        case ZcDbHeaderValue::Kind::kId:
            f.writeSoftPointerId(v.id);
            break;
        case ZcDbHeaderValue::Kind::kColor:
            v.color.dwgOut(&f);
            break;
    }
}

bool readHeaderValue(ZcDbDwgFiler& f, ZcDbHeaderValue& v) {
    std::int16_t kind = 0;
    f.readInt16(&kind);
    if (kind < 0 || kind > static_cast<int>(ZcDbHeaderValue::Kind::kColor)) return false;
    v.kind = static_cast<ZcDbHeaderValue::Kind>(kind);
    switch (v.kind) {
        case ZcDbHeaderValue::Kind::kInt16: {
            std::int16_t x = 0;
            f.readInt16(&x);
            v.integer = x;
            break;
        }
        case ZcDbHeaderValue::Kind::kInt32:
            f.readInt32(&v.integer);
            break;
        case ZcDbHeaderValue::Kind::kBool: {
            bool b = false;
            f.readBool(&b);
            v.integer = b;
            break;
        }
        case ZcDbHeaderValue::Kind::kDouble:
            f.readDouble(&v.real);
            break;
        case ZcDbHeaderValue::Kind::kString:
            f.readString(v.text);
            break;
        case ZcDbHeaderValue::Kind::kId: {
            ZcDbSoftPointerId id;
            f.readSoftPointerId(&id);
            v.id = id;
            break;
        }
        case ZcDbHeaderValue::Kind::kColor:
            v.color.dwgIn(&f);
            break;
    }
    return f.filerStatus() == Zcad::eOk;
}

// A drawing handed over in memory, in one or more pieces.
class MemorySource : public zdbi::DrawingSource {
public:
    struct Piece {
        const std::uint8_t* data;
        std::size_t size;
    };
    explicit MemorySource(std::initializer_list<Piece> pieces) : m_pieces(pieces) {
        for (const Piece& p : m_pieces) m_size += p.size;
    }
    std::uint64_t size() const override { return m_size; }
    bool readAt(std::uint64_t offset, void* data, std::size_t count) const override {
        if (offset > m_size || count > m_size - offset) return false;
        auto* out = static_cast<std::uint8_t*>(data);
        for (const Piece& p : m_pieces) {
            if (count == 0) break;
            if (offset >= p.size) {
                offset -= p.size;
                continue;
            }
            const std::size_t n = std::min<std::uint64_t>(count, p.size - offset);
            std::memcpy(out, p.data + offset, n);
            out += n;
            count -= n;
            offset = 0;
        }
        return count == 0;
    }

private:
    std::vector<Piece> m_pieces;
    std::uint64_t m_size = 0;
};

class FileSource : public zdbi::DrawingSource {
public:
    explicit FileSource(const wc::RegularFileReader& file) : m_file(file) {}
    std::uint64_t size() const override { return m_file.size(); }
    bool readAt(std::uint64_t offset, void* data, std::size_t count) const override {
        return m_file.readAt(offset, data, count);
    }

private:
    const wc::RegularFileReader& m_file;
};

// Bytes about to be overwritten by a read: growing takes room without
// clearing it first (a megabyte per piece read).
template <class T>
struct UnclearedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnclearedAllocator<U>;
    };
    UnclearedAllocator() = default;
    template <class U>
    UnclearedAllocator(const UnclearedAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... A>
    void construct(U* at, A&&... a) {
        ::new (static_cast<void*>(at)) U(std::forward<A>(a)...);
    }
};
using ReadBytes = std::vector<std::uint8_t, UnclearedAllocator<std::uint8_t>>;

// One pass over a stretch of the source, in order, taking the checksum of
// every byte on the way: the record heads are read from it while the
// checksum is taken, so that checking a file reads it once.
class ChecksummedReader {
public:
    ChecksummedReader(const zdbi::DrawingSource& source, std::uint64_t start, std::uint64_t end,
                      std::uint32_t crc)
        : m_source(source), m_start(start), m_read(start), m_end(end), m_crc(crc) {}
    // The `count` bytes at `offset`, valid until the next call; null when
    // the stretch does not hold them. Offsets asked for never go back.
    const std::uint8_t* at(std::uint64_t offset, std::size_t count) {
        if (offset < m_start || offset > m_end || count > m_end - offset) return nullptr;
        if (offset + count <= m_read) return m_window.data() + (offset - m_start);
        if (offset >= m_read) {
            // Past the window: what lies between is read for its checksum only.
            if (!readOn(offset, nullptr)) return nullptr;
            m_window.clear();
            m_start = offset;
        } else {
            m_window.erase(m_window.begin(),
                           m_window.begin() + static_cast<std::ptrdiff_t>(offset - m_start));
            m_start = offset;
        }
        const std::uint64_t want = std::max<std::uint64_t>(offset + count, m_read + kPiece);
        if (!readOn(std::min(want, m_end), &m_window)) return nullptr;
        return m_window.data();
    }
    // The checksum of the whole stretch; false when the source fails.
    bool finish(std::uint32_t& crc) {
        if (!readOn(m_end, nullptr)) return false;
        crc = m_crc;
        return true;
    }

private:
    static constexpr std::size_t kPiece = std::size_t(1) << 20;
    // Reads on to `until`, into the end of `keep` when given.
    bool readOn(std::uint64_t until, ReadBytes* keep) {
        while (m_read < until) {
            const std::size_t n = std::min<std::uint64_t>(kPiece, until - m_read);
            ReadBytes& into = keep ? *keep : m_scratch;
            const std::size_t at = keep ? into.size() : 0;
            into.resize(at + n);
            if (!m_source.readAt(m_read, into.data() + at, n)) return false;
            m_crc = zdbi::crc32Update(m_crc, into.data() + at, n);
            m_read += n;
        }
        return true;
    }

    const zdbi::DrawingSource& m_source;
    ReadBytes m_window;   // the bytes from m_start to m_read
    ReadBytes m_scratch;  // bytes read for their checksum only
    std::uint64_t m_start, m_read, m_end;
    std::uint32_t m_crc;
};

// Whether an object's reader took its whole record, as opening a drawing
// takes it: a record of a newer version opens as a proxy. (The save's check
// of what it has just written takes only a record read whole with eOk.)
bool recordReadWhole(Zcad::ErrorStatus es, const DrawingFiler& filer) {
    return es == Zcad::eMakeMeProxy ||
           (es == Zcad::eOk && filer.filerStatus() == Zcad::eOk && filer.atEnd());
}

struct ParsedObject {
    std::uint32_t classIndex = 0;
    std::uint32_t size = 0;
    std::uint64_t handle = 0, owner = 0;
    std::uint64_t offset = 0;  // of the record's head; its bytes follow the head
};

}  // namespace

namespace {

// The smallest filed items: a tag and its payload.
constexpr std::size_t kInt32Item = 5, kInt64Item = 9, kEmptyStringItem = 5;
// A class entry: a name of at least one character, two strings that may be
// empty, three Int32 values and the parent count.
constexpr std::size_t kMinClassEntry =
    (kEmptyStringItem + 2) + 2 * kEmptyStringItem + 4 * kInt32Item;  // 37
// An object record: class, handle, owner, size and an empty block of bytes.
constexpr std::size_t kMinObjectRecord =
    kInt32Item + 2 * kInt64Item + kInt32Item + kInt32Item;  // 33
static_assert(kMinClassEntry == 37 && kMinObjectRecord == 33);
// A record's head is its first items up to its block's length.
constexpr std::size_t kRecordHead = kMinObjectRecord;
constexpr std::size_t kMagicSize = sizeof zdbi::kDrawingMagic;
// The bytes of a small entity's record (a circle takes about 170), rounded
// up: room reserved and never written costs address space, not memory,
// while a guess too small copies the whole stream once.
constexpr std::size_t kRecordGuess = 256;

// A name in the class table: a null inside would not survive the C forms
// that the runtime classes use.
bool plainName(const std::wstring& name) {
    return name.find(L'\0') == std::wstring::npos;
}

struct ParsedDrawing {
    std::vector<ZcDbProxyClassInfo> classes;
    std::uint32_t headerCount = 0;
    std::uint64_t handseed = 0;
    std::vector<ParsedObject> objects;
    // The bytes after the magic up to the first record (and perhaps more).
    std::vector<std::uint8_t> front;
    std::size_t frontSize = 0;
    std::uint32_t storedCrc = 0;
};

// The head of a record as written: the tags and the block's length.
bool readRecordHead(const std::uint8_t* p, ParsedObject& o) {
    using Tag = ZcDbDwgFiler::Tag;
    auto tagged = [p](std::size_t at, Tag tag) { return p[at] == static_cast<std::uint8_t>(tag); };
    if (!tagged(0, Tag::kInt32) || !tagged(5, Tag::kInt64) || !tagged(14, Tag::kInt64) ||
        !tagged(23, Tag::kInt32) || !tagged(28, Tag::kBytes))
        return false;
    std::uint32_t blockLength = 0;
    std::memcpy(&o.classIndex, p + 1, 4);
    std::memcpy(&o.handle, p + 6, 8);
    std::memcpy(&o.owner, p + 15, 8);
    std::memcpy(&o.size, p + 24, 4);
    std::memcpy(&blockLength, p + 29, 4);
    return blockLength == o.size;
}

bool checksumMatches(const zdbi::DrawingSource& source, std::uint32_t& stored) {
    const std::uint64_t body = source.size() - 4;
    if (!source.readAt(body, &stored, 4)) return false;
    std::vector<std::uint8_t> piece(std::min<std::uint64_t>(body, std::uint64_t(1) << 20));
    std::uint32_t crc = zdbi::kCrc32Start;
    for (std::uint64_t at = 0; at < body;) {
        const std::size_t n = std::min<std::uint64_t>(piece.size(), body - at);
        if (!source.readAt(at, piece.data(), n)) return false;
        crc = zdbi::crc32Update(crc, piece.data(), n);
        at += n;
    }
    return zdbi::crc32Finish(crc) == stored;
}

// The part before the records, from a filer over the start of the body;
// `bodySize` is the whole body's, which bounds the counts. Answers the
// reason for a refusal, or an empty text.
std::wstring parseFront(DrawingFiler& in, std::uint64_t bodySize, ParsedDrawing& out,
                        std::uint32_t& nObjects) {
    auto left = [&] { return bodySize - std::min<std::uint64_t>(bodySize, in.position()); };
    std::uint32_t version = 0;
    in.readUInt32(&version);
    if (in.filerStatus() != Zcad::eOk) return L"the drawing file is truncated (no version)";
    if (version != zdbi::kDrawingFormatVersion)
        return L"the drawing file has an unknown format version " + std::to_wstring(version);

    std::uint32_t nClasses = 0;
    in.readUInt32(&nClasses);
    // A count beyond what the bytes left can hold is corrupt.
    if (in.filerStatus() != Zcad::eOk || nClasses > left() / kMinClassEntry)
        return L"the drawing file's class table is damaged";
    std::vector<ZcDbProxyClassInfo>& classes = out.classes;
    classes.assign(nClasses, {});
    for (auto& c : classes) {
        std::uint32_t nParents = 0;
        in.readString(c.name);
        in.readString(c.dxfName);
        in.readString(c.appName);
        in.readInt32(&c.dwgVersion);
        in.readInt32(&c.maintenanceVersion);
        in.readInt32(&c.proxyFlags);
        in.readUInt32(&nParents);
        if (in.filerStatus() != Zcad::eOk || nParents > left() / kEmptyStringItem ||
            c.name.empty() || !plainName(c.name) || !plainName(c.dxfName) || !plainName(c.appName))
            return L"the drawing file's class table is damaged";
        c.parents.resize(nParents);
        for (auto& p : c.parents) in.readString(p);
        for (const auto& p : c.parents)
            if (!plainName(p)) return L"the drawing file's class table is damaged";
    }
    std::uint32_t nHeader = 0;
    in.readUInt32(&nHeader);
    if (in.filerStatus() != Zcad::eOk || nHeader > left() / 8)
        return L"the drawing file's header is damaged";
    out.headerCount = nHeader;
    // Handles are not resolved yet: the values are read to check them only.
    for (std::uint32_t k = 0; k < nHeader; ++k) {
        std::wstring name;
        ZcDbHeaderValue value;
        in.readString(name);
        if (!readHeaderValue(in, value)) return L"the drawing file's header is damaged";
    }
    for (int i = 0; i < kRootCount; ++i) {
        ZcDbSoftPointerId id;
        in.readSoftPointerId(&id);
    }
    in.readUInt64(&out.handseed);
    in.readUInt32(&nObjects);
    if (in.filerStatus() != Zcad::eOk || nObjects > left() / kMinObjectRecord)
        return L"the drawing file's object table is damaged";
    return std::wstring();
}

// Pass 1: checks the whole file and reads its tables; makes no object and
// holds no record's bytes. Answers the reason for a refusal, or an empty
// text; a damaged checksum is the reason given before any other.
std::wstring parseDrawingChecked(ZcDbDatabase* db, const zdbi::DrawingSource& source,
                                 ParsedDrawing& out, bool& checksumChecked) {
    checksumChecked = false;
    const std::wstring checksumRefusal =
        L"the drawing file is truncated or damaged (checksum mismatch)";
    const std::uint64_t bodySize = source.size() - kMagicSize - 4;
    if (!source.readAt(source.size() - 4, &out.storedCrc, 4)) return checksumRefusal;

    // The part before the records is read from a start of the body that
    // grows (at least doubling) while it falls short of that part. Only a
    // read that ran out of the bytes taken, and wanted no more than the body
    // holds, is mended by more of them: a damaged item, or a string longer
    // than the file, ends the reading at once, so that what is held tracks
    // the drawing and not the file.
    std::uint32_t nObjects = 0;
    for (std::uint64_t take = std::min<std::uint64_t>(bodySize, 64 * 1024);;) {
        std::vector<std::uint8_t> start(take);
        if (!source.readAt(kMagicSize, start.data(), start.size())) return checksumRefusal;
        DrawingFiler in(db, nullptr);
        in.setBytes(std::move(start));
        out = ParsedDrawing{{}, 0, 0, {}, {}, 0, out.storedCrc};
        std::wstring refused = parseFront(in, bodySize, out, nObjects);
        if (refused.empty()) {
            out.frontSize = in.position();
            out.front = in.takeBytes();
            break;
        }
        const bool shortOfBytes = in.filerStatus() == Zcad::eEndOfFile && take < bodySize &&
                                  in.stringsReach() <= bodySize;
        if (!shortOfBytes) return refused;
        take =
            std::min<std::uint64_t>(bodySize, std::max<std::uint64_t>(take * 2, in.stringsReach()));
    }

    const std::uint64_t end = source.size() - 4;
    std::uint64_t at = kMagicSize + out.frontSize;
    std::uint32_t crc = zdbi::crc32Update(
        zdbi::kCrc32Start, reinterpret_cast<const std::uint8_t*>(zdbi::kDrawingMagic), kMagicSize);
    crc = zdbi::crc32Update(crc, out.front.data(), out.frontSize);
    ChecksummedReader reader(source, at, end, crc);
    out.objects.assign(nObjects, {});
    // Handles are saved in rising order: a repeated one is looked for in a
    // set only once the order breaks.
    std::unordered_set<std::uint64_t> seen;
    std::uint64_t lastHandle = 0;
    bool rising = true;
    for (std::size_t i = 0; i < out.objects.size(); ++i) {
        ParsedObject& o = out.objects[i];
        const std::uint8_t* head = end - at >= kRecordHead ? reader.at(at, kRecordHead) : nullptr;
        if (!head || !readRecordHead(head, o) || o.size > end - at - kRecordHead)
            return L"the drawing file's object table is damaged";
        o.offset = at;
        if (o.classIndex >= out.classes.size())
            return L"an object names a class the file does not list";
        bool repeated = o.handle == 0;
        if (!repeated && rising && o.handle > lastHandle) {
            lastHandle = o.handle;
        } else if (!repeated) {
            if (rising) {
                rising = false;
                seen.reserve(out.objects.size());
                for (std::size_t k = 0; k < i; ++k) seen.insert(out.objects[k].handle);
            }
            repeated = !seen.insert(o.handle).second;
        }
        if (repeated)
            return L"an object has a null or repeated handle " + ZcDbHandle(o.handle).text();
        at += kRecordHead + o.size;
    }
    if (at != end) return L"the drawing file has data after its last object";
    checksumChecked = true;
    if (!reader.finish(crc) || zdbi::crc32Finish(crc) != out.storedCrc) return checksumRefusal;
    return std::wstring();
}

std::wstring parseDrawing(ZcDbDatabase* db, const zdbi::DrawingSource& source, ParsedDrawing& out) {
    std::uint8_t magic[kMagicSize] = {};
    if (source.size() < kMagicSize + 4 || !source.readAt(0, magic, kMagicSize) ||
        std::memcmp(magic, zdbi::kDrawingMagic, kMagicSize) != 0)
        return L"not a drawing file";
    bool checksumChecked = false;
    std::wstring refused = parseDrawingChecked(db, source, out, checksumChecked);
    // A file refused before its checksum was taken is refused for a damaged
    // checksum where it has one.
    std::uint32_t stored = 0;
    if (!refused.empty() && !checksumChecked && !checksumMatches(source, stored))
        return L"the drawing file is truncated or damaged (checksum mismatch)";
    return refused;
}

// The tables, dictionaries and records the host relies on, each of its
// class: a drawing without them cannot be worked on. Answers what is
// missing, or an empty text.
std::wstring missingStructure(ZcDbDatabase::Impl& d, ZcDbDatabase* db) {
    struct Need {
        const wchar_t* what;
        ZcRxClass* cls;
    };
    const Need needs[kRootCount] = {
        {L"block table", ZcDbBlockTable::desc()},
        {L"layer table", ZcDbLayerTable::desc()},
        {L"linetype table", ZcDbLinetypeTable::desc()},
        {L"text style table", ZcDbTextStyleTable::desc()},
        {L"dimension style table", ZcDbDimStyleTable::desc()},
        {L"viewport table", ZcDbViewportTable::desc()},
        {L"UCS table", ZcDbUCSTable::desc()},
        {L"registered application table", ZcDbRegAppTable::desc()},
        {L"named objects dictionary", ZcDbDictionary::desc()},
        {L"layout dictionary", ZcDbDictionary::desc()},
        {L"model space", ZcDbBlockTableRecord::desc()},
        {L"paper space", ZcDbBlockTableRecord::desc()},
        {L"layer 0", ZcDbLayerTableRecord::desc()},
        {L"linetype ByLayer", ZcDbLinetypeTableRecord::desc()},
        {L"linetype ByBlock", ZcDbLinetypeTableRecord::desc()},
        {L"linetype Continuous", ZcDbLinetypeTableRecord::desc()},
    };
    for (int i = 0; i < kRootCount; ++i) {
        const ZcDbObjectId& id = *rootSlot(d, i);
        ZcDbObject* obj =
            id.isNull() || id.database() != db ? nullptr : db->slotObject(id.slotIndex());
        if (!obj || obj->isErased() || !obj->isKindOf(needs[i].cls))
            return std::wstring(L"the drawing file lacks its ") + needs[i].what;
    }
    return std::wstring();
}

}  // namespace

Zcad::ErrorStatus ZcDbDatabase::writeDrawingParts(zdbi::DrawingParts& parts) {
    Impl& d = *m;
    // The class table lists exactly the classes in use, in order of first
    // use; it is known before the records, which then go straight out.
    std::vector<ZcDbProxyClassInfo> classes;
    std::map<std::wstring, std::uint32_t> classIndex;
    std::unordered_map<const ZcRxClass*, std::uint32_t> byClass;
    std::unordered_set<const ZcRxClass*> opensAsItsClass;
    constexpr std::uint32_t kNotWritten = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> classOfSlot(d.slots.size(), kNotWritten);
    const ZcRxClass* proxyObject = ZcDbProxyObject::desc();
    const ZcRxClass* proxyEntity = ZcDbProxyEntity::desc();
    std::uint32_t count = 0;
    for (std::size_t i = 0; i < d.slots.size(); ++i) {
        ZcDbObject* obj = d.slots[i].object.get();
        if (!obj || obj->isErased()) continue;
        // A class is described once; proxies are keyed by the class they
        // stand for. Only classes that are not proxies are in byClass.
        auto known = byClass.find(obj->isA());
        if (known != byClass.end()) {
            classOfSlot[i] = known->second;
        } else {
            const bool proxy = obj->isKindOf(proxyObject) || obj->isKindOf(proxyEntity);
            ZcDbProxyClassInfo info = zdbi::proxyClassInfoOf(obj);
            auto [it, added] =
                classIndex.emplace(info.name, static_cast<std::uint32_t>(classes.size()));
            if (added) classes.push_back(info);
            classOfSlot[i] = it->second;
            if (!proxy) {
                byClass.emplace(obj->isA(), it->second);
                // Opening finds the class by the name the file gives it.
                if (zcrxFindZcRxClass(info.name.c_str()) == obj->isA())
                    opensAsItsClass.insert(obj->isA());
            }
        }
        ++count;
    }

    DrawingFiler out(this, nullptr);
    out.appendRaw(zdbi::kDrawingMagic, sizeof zdbi::kDrawingMagic);
    out.writeUInt32(zdbi::kDrawingFormatVersion);
    out.writeUInt32(static_cast<std::uint32_t>(classes.size()));
    for (const auto& c : classes) {
        out.writeString(c.name);
        out.writeString(c.dxfName);
        out.writeString(c.appName);
        out.writeInt32(c.dwgVersion);
        out.writeInt32(c.maintenanceVersion);
        out.writeInt32(c.proxyFlags);
        out.writeUInt32(static_cast<std::uint32_t>(c.parents.size()));
        for (const auto& p : c.parents) out.writeString(p);
    }
    out.writeUInt32(static_cast<std::uint32_t>(d.header.size()));
    for (const auto& [name, value] : d.header) {
        out.writeString(name);
        writeHeaderValue(out, value);
    }
    for (int i = 0; i < kRootCount; ++i) out.writeSoftPointerId(*rootSlot(d, i));
    out.writeUInt64(d.handseed);
    out.writeUInt32(count);
    std::vector<std::uint8_t> front = out.takeBytes();

    auto cannotWrite = [&] {
        d.lastFileError = L"the drawing's bytes could not be written";
        return Zcad::eFilerError;
    };
    std::uint32_t crc = zdbi::crc32Update(zdbi::kCrc32Start, front.data(), front.size());
    if (!parts.sink.put(front.data(), front.size())) return cannotWrite();

    // The records, each head taking its block's length once the object has
    // written it, handed on a piece of about a megabyte at a time.
    constexpr std::size_t kPiece = std::size_t(1) << 20;
    DrawingFiler records(this, nullptr);
    records.reserve(2 * kPiece);
    std::uint64_t recordBytes = 0;
    auto handOn = [&] {
        const std::vector<std::uint8_t>& piece = records.bytes();
        crc = zdbi::crc32Update(crc, piece.data(), piece.size());
        recordBytes += piece.size();
        const bool taken = parts.sink.put(piece.data(), piece.size());
        records.clear();
        return taken;
    };
    std::uint32_t written = 0;
    // Each record is read back by a fresh object of its class, as opening the
    // file will, and must be taken whole with eOk: a record its own class
    // refuses would make the whole drawing refuse to open, and one it answers
    // with "make me a proxy" would come back as a proxy, since writer and
    // reader disagree on the version of a record this build has just
    // written; so would an object whose class opening would not find under
    // its name, or that makes no object. Proxies keep the bytes they were
    // given and are not asked. Null when the record reads back; else why not.
    // Kept out of line, so that a profile shows what the check costs.
    DrawingFiler readBack(this, &d);
    std::vector<std::uint8_t> readBackBytes;
    auto readBackFault = [&](const ZcDbObject* obj, std::size_t blockAt) __attribute__((noinline))
                             ->const wchar_t* {
        if (obj->isKindOf(proxyObject) || obj->isKindOf(proxyEntity)) return nullptr;
        constexpr const wchar_t* kNotItsClass = L" would not open as its class";
        if (!opensAsItsClass.count(obj->isA())) return kNotItsClass;
        ZcRxObject* made = obj->isA()->create();
        ZcDbObject* fresh = ZcDbObject::cast(made);
        if (!fresh) {
            delete made;
            return kNotItsClass;
        }
        const std::vector<std::uint8_t>& all = records.bytes();
        readBackBytes.assign(all.begin() + static_cast<std::ptrdiff_t>(blockAt), all.end());
        readBack.setBytes(std::move(readBackBytes));
        readBack.resetFilerStatus();
        const Zcad::ErrorStatus es = fresh->dwgInFields(&readBack);
        const bool whole =
            es == Zcad::eOk && readBack.filerStatus() == Zcad::eOk && readBack.atEnd();
        readBackBytes = readBack.takeBytes();
        delete fresh;
        if (whole) return nullptr;
        if (es == Zcad::eMakeMeProxy)
            return L" reads its own record as a newer version than it knows (it would open as a "
                   L"proxy)";
        return L" cannot read its own record";
    };
    for (std::size_t i = 0; i < d.slots.size(); ++i) {
        ZcDbObject* obj = d.slots[i].object.get();
        const std::uint32_t cls = classOfSlot[i];
        if (cls == kNotWritten) continue;
        const ZcDbHandle handle = d.slots[i].handle;
        records.writeUInt32(cls);
        records.writeUInt64(handle.value());
        const std::size_t ownerAt = records.bytes().size() + 1;
        records.writeUInt64(0);
        const std::size_t sizeAt = records.bytes().size() + 1;
        records.writeUInt32(0);
        records.writeBytes(nullptr, 0);
        const std::size_t blockAt = records.bytes().size();
        // What a refused write changed is not filed: an object closed since
        // is filed as it was; one still open is filed as it was kept, its
        // open going on with what it holds; one that writes itself as it is
        // filed is not filed at all.
        const ZcDbObject::OpenState& open = obj->m_open;
        const bool closed = !open.write && !open.notify && open.readers == 0;
        ZcDbObjectAccess::KeptLoan loan;
        bool lent = false;
        if (!d.refused.empty()) {
            if (closed)
                ZcDbObjectAccess::giveBackRefusedWrite(this, obj);
            else
                lent = ZcDbObjectAccess::lendKeptState(this, obj, loan);
        }
        const std::size_t refused = d.refused.size();
        Zcad::ErrorStatus es = Zcad::eOk;
        bool changedItself = false;
        {
            // The read ends, and a loan with it, whatever the filing does (an
            // abort thrown included): the open goes on with what it held.
            struct Reading {
                ZcDbDatabase* db;
                ZcDbObject* obj;
                ZcDbObjectAccess::KeptLoan& loan;
                bool lent;
                ~Reading() {
                    --obj->m_open.readers;
                    if (lent) ZcDbObjectAccess::endLoan(db, obj, std::move(loan));
                }
            } reading{this, obj, loan, lent};
            ++obj->m_open.readers;  // the host reads its own objects whatever their open state
            es = obj->dwgOutFields(&records);
            // Before the loan ends, which keeps the image again.
            changedItself = d.refused.size() != refused;
        }
        if (changedItself && closed) ZcDbObjectAccess::giveBackRefusedWrite(this, obj);
        if (changedItself) {
            d.lastFileError = L"object " + handle.text() + L" of class " + classes[cls].name +
                              L" changed itself as it was written";
            return Zcad::eNotOpenForWrite;
        }
        if (es != Zcad::eOk) {
            d.lastFileError = L"object " + handle.text() + L" of class " + classes[cls].name +
                              L" could not be written";
            return es;
        }
        if (const wchar_t* fault = readBackFault(obj, blockAt)) {
            d.lastFileError = L"the drawing could not be written so that it reads back: object " +
                              handle.text() + L" of class " + classes[cls].name + fault;
            return Zcad::eFilerError;
        }
        const std::size_t block = records.bytes().size() - blockAt;
        if (block > std::numeric_limits<std::uint32_t>::max()) {
            d.lastFileError = L"object " + handle.text() + L" of class " + classes[cls].name +
                              L" is too large for the drawing file";
            return Zcad::eFilerError;
        }
        ZcDbObjectId owner = obj->ownerId();
        const std::uint64_t ownerHandle =
            owner.database() == this && !owner.isErased() ? owner.handle().value() : 0;
        const auto size = static_cast<std::uint32_t>(block);
        records.overwriteRaw(ownerAt, &ownerHandle, 8);
        records.overwriteRaw(sizeAt, &size, 4);
        records.overwriteRaw(blockAt - 4, &size, 4);
        ++written;
        if (records.bytes().size() >= kPiece && !handOn()) return cannotWrite();
    }
    if (!records.bytes().empty() && !handOn()) return cannotWrite();
    d.lastRecordsSize = recordBytes;

    // A file that its own reader would refuse is never handed out as saved:
    // its tables are read back against the file's length, and every record
    // was written under a handle of its own with a head that holds its length.
    DrawingFiler check(this, nullptr);
    check.setBytes(std::vector<std::uint8_t>(front.begin() + kMagicSize, front.end()));
    ParsedDrawing tables;
    std::uint32_t listed = 0;
    std::wstring refused =
        parseFront(check, front.size() - kMagicSize + recordBytes, tables, listed);
    if (refused.empty() && (check.position() != front.size() - kMagicSize || listed != written))
        refused = L"the drawing file's object table is damaged";
    if (!refused.empty()) {
        d.lastFileError = L"the drawing could not be written so that it reads back: " + refused;
        return Zcad::eFilerError;
    }
    const std::uint32_t stored = zdbi::crc32Finish(crc);
    if (!parts.sink.put(reinterpret_cast<const std::uint8_t*>(&stored), 4)) return cannotWrite();
    return Zcad::eOk;
}

namespace {

class MemorySink : public zdbi::DrawingSink {
public:
    // Writes into `room`'s memory (reserved to the expected size).
    MemorySink(std::vector<std::uint8_t>&& room, std::size_t expected) : bytes(std::move(room)) {
        bytes.clear();
        bytes.reserve(expected);
    }
    bool put(const std::uint8_t* data, std::size_t size) override {
        bytes.insert(bytes.end(), data, data + size);
        return true;
    }
    std::vector<std::uint8_t> bytes;
};

// A drawing written to memory again and again (a save benchmark, an undo
// copy) reuses the memory of the copy it replaces: the caller's old vector is
// kept on the thread for the next write instead of a fresh mapping faulted in
// page by page for every copy. Kept pages are given back to the system
// lazily: they are its to take when it needs memory, and only a page it took
// is faulted in again.
std::vector<std::uint8_t>& spareWriteRoom() {
    thread_local std::vector<std::uint8_t> room;
    return room;
}

// Rooms smaller than this are the allocator's to reuse.
constexpr std::size_t kKeptWriteRoom = std::size_t(1) << 20;

void keepWriteRoom(std::vector<std::uint8_t>&& used) {
    std::vector<std::uint8_t> room(std::move(used));
    room.clear();
    if (room.capacity() < kKeptWriteRoom) return;
    const long page = ::sysconf(_SC_PAGESIZE);
    const auto from = reinterpret_cast<std::uintptr_t>(room.data());
    const std::uintptr_t first = (from + page - 1) & ~std::uintptr_t(page - 1),
                         last = (from + room.capacity()) & ~std::uintptr_t(page - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_FREE);
    std::vector<std::uint8_t>& spare = spareWriteRoom();
    if (room.capacity() > spare.capacity()) spare.swap(room);
}

class FileSink : public zdbi::DrawingSink {
public:
    explicit FileSink(int fd) : m_fd(fd) {}
    bool failed = false;
    bool put(const std::uint8_t* data, std::size_t size) override {
        while (size) {
            const ssize_t n = ::write(m_fd, data, size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                failed = true;
                return false;
            }
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }

private:
    int m_fd;
};

}  // namespace

Zcad::ErrorStatus ZcDbDatabase::writeDrawing(std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint8_t>& spare = spareWriteRoom();
    MemorySink sink(std::move(spare), m->lastRecordsSize + 64 * 1024);
    spare = {};
    zdbi::DrawingParts parts{sink};
    Zcad::ErrorStatus es = writeDrawingParts(parts);
    if (es == Zcad::eOk) sink.bytes.swap(bytes);  // the caller's old memory is the spare now
    keepWriteRoom(std::move(sink.bytes));
    return es;
}

Zcad::ErrorStatus ZcDbDatabase::readDrawing(const std::vector<std::uint8_t>& bytes) {
    return readDrawingFrom(MemorySource{{bytes.data(), bytes.size()}});
}

Zcad::ErrorStatus ZcDbDatabase::readDrawingFrom(const zdbi::DrawingSource& source) {
    Impl& d = *m;
    d.lastFileError.clear();
    if (!d.slots.empty()) {
        d.lastFileError = L"a drawing is read only into an empty database";
        return Zcad::eInvalidInput;
    }
    auto fail = [&](const std::wstring& why) {
        d.lastFileError = why;
        d.reset();  // nothing of a refused file stays in the database
        return Zcad::eDwgNotRecoverable;
    };
    ParsedDrawing parsed;
    std::wstring refused = parseDrawing(this, source, parsed);
    if (!refused.empty()) return fail(refused);
    const std::vector<ZcDbProxyClassInfo>& classes = parsed.classes;
    const std::vector<ParsedObject>& objects = parsed.objects;
    const std::uint32_t nHeader = parsed.headerCount;
    const std::uint64_t handseed = parsed.handseed;

    // The objects, made empty under their handles; the handle table then
    // resolves the ids their records hold.
    bool wasDisabled = d.undoDisabled;
    d.undoDisabled = true;  // a loaded drawing is not an undoable change
    d.slots.reserve(objects.size());
    d.byHandle.reserve(objects.size());
    // Each class is looked up once: its runtime class (null when this host
    // lacks it) and, for a proxy, whether it stands for an entity.
    // Whether its objects are proxies is known by the class as well: no
    // object is asked its kind one by one.
    struct Maker {
        ZcRxClass* cls = nullptr;
        bool entity = false;
        bool proxyClass = false;
    };
    std::vector<Maker> makers(classes.size());
    for (std::size_t c = 0; c < classes.size(); ++c) {
        const ZcDbProxyClassInfo& info = classes[c];
        ZcRxClass* cls = zcrxFindZcRxClass(info.name.c_str());
        makers[c].cls = cls && cls->isDerivedFrom(ZcDbObject::desc()) ? cls : nullptr;
        for (const auto& p : info.parents)
            makers[c].entity = makers[c].entity || p == L"AcDbEntity";
        makers[c].proxyClass = !makers[c].cls ||
                               makers[c].cls->isDerivedFrom(ZcDbProxyObject::desc()) ||
                               makers[c].cls->isDerivedFrom(ZcDbProxyEntity::desc());
    }
    std::vector<ZcDbObject*> made;
    made.reserve(objects.size());
    for (const ParsedObject& o : objects) {
        const Maker& maker = makers[o.classIndex];
        ZcDbObject* obj = nullptr;
        if (maker.cls) {
            ZcRxObject* created = maker.cls->create();
            // An object of the class itself needs no look along its parents.
            obj = created && created->isA() == maker.cls ? static_cast<ZcDbObject*>(created)
                                                         : ZcDbObject::cast(created);
            if (!obj) delete created;
        }
        if (!obj) {
            const ZcDbProxyClassInfo& info = classes[o.classIndex];
            if (maker.entity) {
                auto* proxy = new ZcDbProxyEntity();
                proxy->setProxyData(info, {});
                obj = proxy;
            } else {
                auto* proxy = new ZcDbProxyObject();
                proxy->setProxyData(info, {});
                obj = proxy;
            }
        }
        ZcDbObjectId id;
        addWithHandle(obj, ZcDbHandle(o.handle), id);
        made.push_back(obj);
    }

    // Pass 2: each object reads its own bytes, taken again from the source;
    // the checksum is taken again on the way (a piece at a time, as the
    // records lie end to end), so a file that changed since pass 1 is
    // refused, not half read.
    std::uint32_t crc = zdbi::crc32Update(
        zdbi::kCrc32Start, reinterpret_cast<const std::uint8_t*>(zdbi::kDrawingMagic), kMagicSize);
    crc = zdbi::crc32Update(crc, parsed.front.data(), parsed.frontSize);
    ChecksummedReader reader(source, kMagicSize + parsed.frontSize, source.size() - 4, crc);
    std::vector<std::uint8_t> block;
    for (std::size_t i = 0; i < made.size(); ++i) {
        ZcDbObject* obj = made[i];
        const ParsedObject& o = objects[i];
        const std::uint8_t* record = reader.at(o.offset, kRecordHead + o.size);
        ParsedObject again;
        if (!record || !readRecordHead(record, again) || again.size != o.size ||
            again.handle != o.handle || again.classIndex != o.classIndex ||
            again.owner != o.owner) {
            d.undoDisabled = wasDisabled;
            return fail(L"the drawing file changed while it was read");
        }
        block.assign(record + kRecordHead, record + kRecordHead + o.size);
        DrawingFiler rec(this, &d);
        rec.setBytes(std::move(block));
        const Zcad::ErrorStatus es = obj->dwgInFields(&rec);
        const bool toProxy = es == Zcad::eMakeMeProxy;
        if (!recordReadWhole(es, rec)) {
            d.undoDisabled = wasDisabled;
            return fail(L"object " + ZcDbHandle(o.handle).text() + L" of class " +
                        classes[o.classIndex].name + L" could not be read");
        }
        block = rec.takeBytes();
        if (toProxy) {
            // A newer version than the reader knows: keep the bytes as they are.
            ZcDbObject* proxy = zdbi::makeProxyFor(obj, classes[o.classIndex], block);
            handOver(obj, proxy);
            delete obj;
            made[i] = obj = proxy;
        } else if (!makers[o.classIndex].proxyClass && obj->isA() == makers[o.classIndex].cls) {
            // An object of a class of this host's that is no proxy keeps nothing more.
        } else if (auto* p = ZcDbProxyObject::cast(obj)) {
            p->setProxyData(classes[o.classIndex], block);
        } else if (auto* p = ZcDbProxyEntity::cast(obj)) {
            p->setProxyData(classes[o.classIndex], block);
        }
        auto owner = d.byHandle.find(o.owner);
        obj->m_ownerId = owner == d.byHandle.end()
                             ? ZcDbObjectId()
                             : ZcDbObjectId::fromParts(d.serial, owner->second);
    }
    if (!reader.finish(crc) || zdbi::crc32Finish(crc) != parsed.storedCrc) {
        d.undoDisabled = wasDisabled;
        return fail(L"the drawing file changed while it was read");
    }

    // Header and roots, with handles resolved.
    DrawingFiler again(this, &d);
    again.setBytes(std::move(parsed.front));
    std::uint32_t skip32 = 0;
    again.readUInt32(&skip32);
    again.readUInt32(&skip32);
    for (std::size_t c = 0; c < classes.size(); ++c) {
        std::wstring s;
        std::int32_t x;
        std::uint32_t np = 0;
        again.readString(s);
        again.readString(s);
        again.readString(s);
        again.readInt32(&x);
        again.readInt32(&x);
        again.readInt32(&x);
        again.readUInt32(&np);
        for (std::uint32_t k = 0; k < np; ++k) again.readString(s);
    }
    again.readUInt32(&skip32);
    for (std::uint32_t k = 0; k < nHeader; ++k) {
        std::wstring name;
        ZcDbHeaderValue value;
        again.readString(name);
        readHeaderValue(again, value);
        auto it = d.header.find(name);
        // Variables this host does not know are not kept; known ones must keep their kind.
        if (it != d.header.end() && it->second.kind == value.kind) it->second = value;
    }
    for (int i = 0; i < kRootCount; ++i) {
        ZcDbSoftPointerId id;
        again.readSoftPointerId(&id);
        *rootSlot(d, i) = id;
    }
    if (again.filerStatus() != Zcad::eOk) {
        d.undoDisabled = wasDisabled;
        return fail(L"the drawing file's header is damaged");
    }
    std::wstring missing = missingStructure(d, this);
    if (!missing.empty()) {
        d.undoDisabled = wasDisabled;
        return fail(missing);
    }
    if (handseed > d.handseed) d.handseed = handseed;
    for (ZcDbObject* obj : made) {
        obj->m_open = {};
        obj->m_newObject = false;
        obj->m_modified = false;
        obj->m_preimageTaken = false;
    }
    d.undoDisabled = wasDisabled;
    d.clearUndo();
    // The records' owners are set after they were read: the tables are indexed anew.
    ++d.symbolNames;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDatabase::saveAs(const ZCHAR* fileName) {
    if (!fileName || !*fileName) return Zcad::eInvalidInput;
    // Written into a temporary beside the target, which takes its place
    // only once the whole drawing is in it.
    wc::ReplacementFile file;
    if (file.open(fileName) != 0) {
        m->lastFileError = std::wstring(L"cannot write ") + fileName;
        return Zcad::eFilerError;
    }
    FileSink sink(file.descriptor());
    zdbi::DrawingParts parts{sink};
    Zcad::ErrorStatus es = writeDrawingParts(parts);
    if (es != Zcad::eOk && !sink.failed) return es;
    if (sink.failed || file.commit() != 0) {
        m->lastFileError = std::wstring(L"cannot write ") + fileName;
        return Zcad::eFilerError;
    }
    m->fileName = fileName;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDatabase::readDwgFile(const ZCHAR* fileName) {
    if (!fileName || !*fileName) return Zcad::eInvalidInput;
    // A regular file only, read a piece at a time.
    wc::RegularFileReader file;
    DWORD r = file.open(fileName);
    if (r != 0) {
        m->lastFileError = std::wstring(L"cannot read ") + fileName + wc::readRefusalText(r);
        return Zcad::eFilerError;
    }
    Zcad::ErrorStatus es = readDrawingFrom(FileSource(file));
    if (es == Zcad::eOk) m->fileName = fileName;
    return es;
}
