#pragma once
// The DXF filer: a sequence of (group code, value) items with a read
// position. A reader may push the last item back, test whether it stands at
// a subclass marker, and record an error with a message.
#include <cstdint>
#include <string>
#include <vector>

#include "wincore/format.h"
#include "zrx/db/zdbenums.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/rx/zrxobject.h"

class ZcGePoint2d;
class ZcGePoint3d;
class ZcGeVector3d;
class ZcDbDatabase;

class ZcDbDxfFiler : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbDxfFiler);

    struct Item {
        int code = 0;
        std::wstring text;                  // strings and handles
        double real = 0.0;                  // reals
        double point[3] = {0.0, 0.0, 0.0};  // points and vectors
        std::int64_t integer = 0;           // 8-, 16-, 32- and 64-bit integers and bools
        ZcDbObjectId id;                    // object references
        std::vector<std::uint8_t> bytes;    // binary chunks
    };

    explicit ZcDbDxfFiler(ZcDb::FilerType type = ZcDb::kFileFiler, ZcDbDatabase* db = nullptr);

    Zcad::ErrorStatus filerStatus() const { return m_status; }
    ZcDb::FilerType filerType() const { return m_type; }
    void resetFilerStatus() {
        m_status = Zcad::eOk;
        m_errorMessage.clear();
    }
    ZcDbDatabase* database() const { return m_db; }
    int precision() const { return m_precision; }
    void setPrecision(int decimalDigits) { m_precision = decimalDigits; }

    // Records a failure and its message (printf-like); the first one sticks.
    template <class... A>
    void setError(Zcad::ErrorStatus status, const ZCHAR* format, const A&... args) {
        if (m_status != Zcad::eOk) return;
        m_status = status;
        m_errorMessage = wc::format(format ? format : L"", args...);
    }
    void setError(Zcad::ErrorStatus status) { setError(status, L""); }
    const std::wstring& errorMessage() const { return m_errorMessage; }

    // Reading.
    Zcad::ErrorStatus readItem(Item& item);
    // The host's form: the value points into the filer's own storage.
    Zcad::ErrorStatus readItem(resbuf* item);
    Zcad::ErrorStatus readResBuf(resbuf* item) { return readItem(item); }
    Zcad::ErrorStatus pushBackItem();
    // True when the next item is the subclass marker `name` (group 100); the
    // marker is then consumed.
    bool atSubclassData(const ZCHAR* name);
    bool atEOF() const { return m_pos >= m_items.size(); }
    bool atEndOfObject() const { return atEOF() || m_items[m_pos].code == 0; }

    // Writing.
    Zcad::ErrorStatus writeItem(const Item& item);
    Zcad::ErrorStatus writeString(int code, const ZCHAR* value);
    Zcad::ErrorStatus writeString(int code, const std::wstring& value) {
        return writeString(code, value.c_str());
    }
    Zcad::ErrorStatus writeDouble(int code, double value, int precision = 16);
    Zcad::ErrorStatus writeInt8(int code, std::int8_t value) { return writeInteger(code, value); }
    Zcad::ErrorStatus writeUInt8(int code, std::uint8_t value) { return writeInteger(code, value); }
    Zcad::ErrorStatus writeInt16(int code, std::int16_t value) { return writeInteger(code, value); }
    Zcad::ErrorStatus writeUInt16(int code, std::uint16_t value) {
        return writeInteger(code, value);
    }
    Zcad::ErrorStatus writeInt32(int code, std::int32_t value) { return writeInteger(code, value); }
    Zcad::ErrorStatus writeUInt32(int code, std::uint32_t value) {
        return writeInteger(code, value);
    }
    Zcad::ErrorStatus writeInt64(int code, std::int64_t value) { return writeInteger(code, value); }
    Zcad::ErrorStatus writeBool(int code, bool value) { return writeInteger(code, value ? 1 : 0); }
    Zcad::ErrorStatus writeBoolean(int code, bool value) { return writeBool(code, value); }
    Zcad::ErrorStatus writeObjectId(int code, const ZcDbObjectId& id);
    Zcad::ErrorStatus writePoint2d(int code, const ZcGePoint2d& value, int precision = 16);
    Zcad::ErrorStatus writePoint3d(int code, const ZcGePoint3d& value, int precision = 16);
    Zcad::ErrorStatus writeVector3d(int code, const ZcGeVector3d& value, int precision = 16);
    Zcad::ErrorStatus writeBytes(int code, const void* bytes, std::size_t count);
    Zcad::ErrorStatus writeResBuf(const resbuf& item);

    const std::vector<Item>& items() const { return m_items; }
    void setItems(std::vector<Item> items) {
        m_items = std::move(items);
        m_pos = 0;
    }
    void rewind() { m_pos = 0; }
    std::size_t position() const { return m_pos; }

private:
    Zcad::ErrorStatus writeInteger(int code, std::int64_t value);
    ZcDb::FilerType m_type;
    ZcDbDatabase* m_db;
    Zcad::ErrorStatus m_status = Zcad::eOk;
    std::wstring m_errorMessage;
    std::vector<Item> m_items;
    std::size_t m_pos = 0;
    int m_precision = 16;
};
