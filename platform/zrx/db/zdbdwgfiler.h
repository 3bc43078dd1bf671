#pragma once
// The DWG filer: a binary stream in which every item carries a one-byte type
// tag. Signed and unsigned integers of one width share a tag, and so do bool
// and Boolean, because modules write an Int32 and read back a UInt32 or write
// a Boolean and read a bool. Any other mismatch, or a read past the end, sets
// an error status (the first error sticks) and yields zeros: a reader that
// meets bad bytes stops making sense instead of reading on out of step.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zrx/db/zdbenums.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zrxobject.h"

class ZcGePoint2d;
class ZcGePoint3d;
class ZcGeVector2d;
class ZcGeVector3d;
class ZcGeScale3d;
class ZcDbDatabase;

class ZcDbDwgFiler : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbDwgFiler);

    // The item tags of the stream.
    enum class Tag : std::uint8_t {
        kBool = 1,
        kInt8 = 2,
        kInt16 = 3,
        kInt32 = 4,
        kInt64 = 5,
        kDouble = 6,
        kString = 7,
        kBytes = 8,
        kPoint2d = 9,
        kPoint3d = 10,
        kVector2d = 11,
        kVector3d = 12,
        kScale3d = 13,
        kHardOwnershipId = 14,
        kSoftOwnershipId = 15,
        kHardPointerId = 16,
        kSoftPointerId = 17,
        kAddress = 18,
    };

    explicit ZcDbDwgFiler(ZcDb::FilerType type = ZcDb::kFileFiler, ZcDbDatabase* db = nullptr);
    ~ZcDbDwgFiler() override;

    virtual Zcad::ErrorStatus filerStatus() const { return m_status; }
    virtual ZcDb::FilerType filerType() const { return m_type; }
    virtual void setFilerStatus(Zcad::ErrorStatus status);
    virtual void resetFilerStatus() { m_status = Zcad::eOk; }
    void setFilerType(ZcDb::FilerType type) { m_type = type; }
    // The database the filed objects belong to (ids are translated against it).
    virtual ZcDbDatabase* database() const { return m_db; }
    void setDatabase(ZcDbDatabase* db) { m_db = db; }

    virtual Zcad::ErrorStatus readBool(bool* value);
    virtual Zcad::ErrorStatus writeBool(bool value);
    Zcad::ErrorStatus readBoolean(bool* value) { return readBool(value); }
    Zcad::ErrorStatus writeBoolean(bool value) { return writeBool(value); }
    virtual Zcad::ErrorStatus readInt8(std::int8_t* value);
    virtual Zcad::ErrorStatus writeInt8(std::int8_t value);
    virtual Zcad::ErrorStatus readUInt8(std::uint8_t* value);
    virtual Zcad::ErrorStatus writeUInt8(std::uint8_t value);
    Zcad::ErrorStatus readChar(char* value) {
        return readInt8(reinterpret_cast<std::int8_t*>(value));
    }
    Zcad::ErrorStatus writeChar(char value) { return writeInt8(static_cast<std::int8_t>(value)); }
    virtual Zcad::ErrorStatus readInt16(std::int16_t* value);
    virtual Zcad::ErrorStatus writeInt16(std::int16_t value);
    virtual Zcad::ErrorStatus readUInt16(std::uint16_t* value);
    virtual Zcad::ErrorStatus writeUInt16(std::uint16_t value);
    virtual Zcad::ErrorStatus readInt32(std::int32_t* value);
    virtual Zcad::ErrorStatus writeInt32(std::int32_t value);
    virtual Zcad::ErrorStatus readUInt32(std::uint32_t* value);
    virtual Zcad::ErrorStatus writeUInt32(std::uint32_t value);
    virtual Zcad::ErrorStatus readInt64(std::int64_t* value);
    virtual Zcad::ErrorStatus writeInt64(std::int64_t value);
    virtual Zcad::ErrorStatus readUInt64(std::uint64_t* value);
    virtual Zcad::ErrorStatus writeUInt64(std::uint64_t value);
    virtual Zcad::ErrorStatus readDouble(double* value);
    virtual Zcad::ErrorStatus writeDouble(double value);
    // Strings travel as UTF-16 units. The pointer form allocates with new[];
    // the caller releases with delete[] (or zcutDelString).
    virtual Zcad::ErrorStatus readString(ZCHAR** value);
    virtual Zcad::ErrorStatus readString(std::wstring& value);
    virtual Zcad::ErrorStatus writeString(const ZCHAR* value);
    // The whole text, nulls included: a null inside it does not end it.
    Zcad::ErrorStatus writeString(const std::wstring& value);
    // Exactly `count` bytes: a stored block of another length is a mismatch.
    virtual Zcad::ErrorStatus readBytes(void* buffer, std::size_t count);
    virtual Zcad::ErrorStatus writeBytes(const void* buffer, std::size_t count);
    virtual Zcad::ErrorStatus readAddress(void** value);
    virtual Zcad::ErrorStatus writeAddress(const void* value);

    virtual Zcad::ErrorStatus readPoint2d(ZcGePoint2d* value);
    virtual Zcad::ErrorStatus writePoint2d(const ZcGePoint2d& value);
    virtual Zcad::ErrorStatus readPoint3d(ZcGePoint3d* value);
    virtual Zcad::ErrorStatus writePoint3d(const ZcGePoint3d& value);
    virtual Zcad::ErrorStatus readVector2d(ZcGeVector2d* value);
    virtual Zcad::ErrorStatus writeVector2d(const ZcGeVector2d& value);
    virtual Zcad::ErrorStatus readVector3d(ZcGeVector3d* value);
    virtual Zcad::ErrorStatus writeVector3d(const ZcGeVector3d& value);
    virtual Zcad::ErrorStatus readScale3d(ZcGeScale3d* value);
    virtual Zcad::ErrorStatus writeScale3d(const ZcGeScale3d& value);

    virtual Zcad::ErrorStatus readHardOwnershipId(ZcDbHardOwnershipId* value);
    virtual Zcad::ErrorStatus writeHardOwnershipId(const ZcDbHardOwnershipId& value);
    virtual Zcad::ErrorStatus readSoftOwnershipId(ZcDbSoftOwnershipId* value);
    virtual Zcad::ErrorStatus writeSoftOwnershipId(const ZcDbSoftOwnershipId& value);
    virtual Zcad::ErrorStatus readHardPointerId(ZcDbHardPointerId* value);
    virtual Zcad::ErrorStatus writeHardPointerId(const ZcDbHardPointerId& value);
    virtual Zcad::ErrorStatus readSoftPointerId(ZcDbSoftPointerId* value);
    virtual Zcad::ErrorStatus writeSoftPointerId(const ZcDbSoftPointerId& value);

    // Overloads in the style of the host's readItem/writeItem.
    Zcad::ErrorStatus readItem(bool* v) { return readBool(v); }
    Zcad::ErrorStatus readItem(std::int8_t* v) { return readInt8(v); }
    Zcad::ErrorStatus readItem(std::uint8_t* v) { return readUInt8(v); }
    Zcad::ErrorStatus readItem(std::int16_t* v) { return readInt16(v); }
    Zcad::ErrorStatus readItem(std::uint16_t* v) { return readUInt16(v); }
    Zcad::ErrorStatus readItem(std::int32_t* v) { return readInt32(v); }
    Zcad::ErrorStatus readItem(std::uint32_t* v) { return readUInt32(v); }
    Zcad::ErrorStatus readItem(std::int64_t* v) { return readInt64(v); }
    Zcad::ErrorStatus readItem(std::uint64_t* v) { return readUInt64(v); }
    Zcad::ErrorStatus readItem(double* v) { return readDouble(v); }
    Zcad::ErrorStatus readItem(std::wstring& v) { return readString(v); }
    Zcad::ErrorStatus writeItem(bool v) { return writeBool(v); }
    Zcad::ErrorStatus writeItem(std::int8_t v) { return writeInt8(v); }
    Zcad::ErrorStatus writeItem(std::uint8_t v) { return writeUInt8(v); }
    Zcad::ErrorStatus writeItem(std::int16_t v) { return writeInt16(v); }
    Zcad::ErrorStatus writeItem(std::uint16_t v) { return writeUInt16(v); }
    Zcad::ErrorStatus writeItem(std::int32_t v) { return writeInt32(v); }
    Zcad::ErrorStatus writeItem(std::uint32_t v) { return writeUInt32(v); }
    Zcad::ErrorStatus writeItem(std::int64_t v) { return writeInt64(v); }
    Zcad::ErrorStatus writeItem(std::uint64_t v) { return writeUInt64(v); }
    Zcad::ErrorStatus writeItem(double v) { return writeDouble(v); }
    Zcad::ErrorStatus writeItem(const ZCHAR* v) { return writeString(v); }

    // The stream.
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    void setBytes(std::vector<std::uint8_t> bytes);
    // Room for `bytes` in all; at least doubles, so that many small requests
    // into one long stream (a drawing's records) stay linear.
    void reserve(std::size_t bytes) {
        if (bytes > m_bytes.capacity()) m_bytes.reserve(std::max(bytes, 2 * m_bytes.capacity()));
    }
    // Hands the stream over, leaving the filer empty.
    std::vector<std::uint8_t> takeBytes() {
        m_pos = 0;
        return std::move(m_bytes);
    }
    void clear();
    void rewind() { m_pos = 0; }
    std::size_t position() const { return m_pos; }
    void setPosition(std::size_t pos) { m_pos = pos <= m_bytes.size() ? pos : m_bytes.size(); }
    std::size_t bytesLeft() const { return m_bytes.size() - m_pos; }
    bool atEnd() const { return m_pos >= m_bytes.size(); }
    // Raw bytes, untagged, for containers that frame items (the drawing file).
    void appendRaw(const void* data, std::size_t count);
    // Replaces bytes written already (a frame's length known only after its
    // content); false when they lie beyond the stream.
    bool overwriteRaw(std::size_t at, const void* data, std::size_t count);
    bool takeRaw(void* data, std::size_t count);

    static const wchar_t* tagName(Tag tag);

protected:
    // How ids travel: by default the raw id value; filers that cross a
    // database boundary (the drawing file, clone translation) override these.
    virtual std::uint64_t idToWire(const ZcDbObjectId& id, Tag kind);
    virtual ZcDbObjectId wireToId(std::uint64_t wire, Tag kind);
    // Every item written, with its tag and payload width; the recording filer listens.
    virtual void itemWritten(Tag tag, std::size_t width) {}

    Zcad::ErrorStatus writeTagged(Tag tag, const void* payload, std::size_t width);
    // Reads the tag and a fixed payload; a mismatch or short stream zeroes `payload`.
    Zcad::ErrorStatus readTagged(Tag expected, void* payload, std::size_t width);
    Zcad::ErrorStatus readId(Tag kind, ZcDbObjectId* value);
    Zcad::ErrorStatus writeId(Tag kind, const ZcDbObjectId& value);
    // A string item of exactly these characters.
    Zcad::ErrorStatus writeStringUnits(std::wstring_view value);

private:
    ZcDb::FilerType m_type;
    ZcDbDatabase* m_db;
    Zcad::ErrorStatus m_status = Zcad::eOk;
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};
