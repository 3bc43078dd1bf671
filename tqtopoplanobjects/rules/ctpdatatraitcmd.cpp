#include "tqtopoplanobjects/ctpdatatraitcmd.h"

#include <string>
#include <utility>

#include "../internal/tqtpfiling.h"
#include "zrx/ge/zcgedwgio.h"
#include "zrx/ge/zcgedxfio.h"
#include "zrx/ge/zcgepoint2d.h"

CTpDataTraitCmd::CTpDataTraitCmd() = default;

CTpDataTraitCmd::CTpDataTraitCmd(int code, Kind kind, Value value)
    : m_code(code), m_kind(kind), m_value(std::move(value)) {}

CTpDataTraitCmd::CTpDataTraitCmd(const CTpDataTraitCmd& other) = default;

CTpDataTraitCmd& CTpDataTraitCmd::operator=(const CTpDataTraitCmd& other) {
    if (this == &other) return *this;
    m_value = std::monostate();
    m_code = other.m_code;
    m_kind = other.m_kind;
    m_value = other.m_value;
    return *this;
}

CTpDataTraitCmd::~CTpDataTraitCmd() = default;

std::int64_t CTpDataTraitCmd::integerOfKind(std::int64_t value) const {
    switch (m_kind) {
        case kFlag:
        case kByte:
            return static_cast<std::uint8_t>(value);
        case kInt16:
            return static_cast<std::int16_t>(value);
        case kUInt16:
            return static_cast<std::uint16_t>(value);
        case kInt32:
            return static_cast<std::int32_t>(value);
        case kUInt32:
            return static_cast<std::uint32_t>(value);
        default:
            return value;
    }
}

bool CTpDataTraitCmd::GetInteger(std::int64_t& value) const {
    value = 0;
    const auto* held = std::get_if<std::int64_t>(&m_value);
    if (!held || m_kind < kFlag || m_kind > kUInt32) return false;
    value = *held;
    return true;
}

bool CTpDataTraitCmd::GetDouble(double& value) const {
    value = 0.0;
    const auto* held = std::get_if<double>(&m_value);
    if (!held || m_kind != kDouble) return false;
    value = *held;
    return true;
}

const ZcGeDoubleArray* CTpDataTraitCmd::GetNumbers() const {
    return m_kind == kNumbers ? std::get_if<ZcGeDoubleArray>(&m_value) : nullptr;
}

const CString* CTpDataTraitCmd::GetText() const {
    return m_kind == kText ? std::get_if<CString>(&m_value) : nullptr;
}

const CTpDataTraitCmd::TextRecord* CTpDataTraitCmd::GetTextRecord() const {
    return m_kind == kTextRecord ? std::get_if<TextRecord>(&m_value) : nullptr;
}

const CTpDataTraitCmd::FontRecord* CTpDataTraitCmd::GetFontRecord() const {
    return m_kind == kFontRecord ? std::get_if<FontRecord>(&m_value) : nullptr;
}

void CTpDataTraitCmd::Dump() const {}

Zcad::ErrorStatus CTpDataTraitCmd::dwgOutFields(ZcDbDwgFiler* filer) const {
    filer->writeUInt8(static_cast<std::uint8_t>(m_code));
    filer->writeUInt8(static_cast<std::uint8_t>(m_kind));
    std::int64_t integer = 0;
    GetInteger(integer);
    switch (m_kind) {
        case kFlag:
        case kByte:
            filer->writeUInt8(static_cast<std::uint8_t>(integer));
            break;
        case kInt16:
            filer->writeInt16(static_cast<std::int16_t>(integer));
            break;
        case kUInt16:
            filer->writeUInt16(static_cast<std::uint16_t>(integer));
            break;
        case kInt32:
            filer->writeInt32(static_cast<std::int32_t>(integer));
            break;
        case kUInt32:
            filer->writeUInt32(static_cast<std::uint32_t>(integer));
            break;
        case kDouble: {
            double value = 0.0;
            GetDouble(value);
            filer->writeDouble(value);
            break;
        }
        case kNumbers:
            ZcGeDwgIO::outFields(filer, GetNumbers() ? *GetNumbers() : ZcGeDoubleArray());
            break;
        case kText:
            filer->writeString(tqtp::wholeText(GetText() ? *GetText() : CString()));
            break;
        case kTextRecord: {
            const TextRecord record = GetTextRecord() ? *GetTextRecord() : TextRecord();
            filer->writeDouble(record.x);
            filer->writeDouble(record.y);
            filer->writeString(tqtp::wholeText(record.text));
            filer->writeUInt8(static_cast<std::uint8_t>(record.justification));
            break;
        }
        case kFontRecord: {
            const FontRecord record = GetFontRecord() ? *GetFontRecord() : FontRecord();
            filer->writeDouble(record.height);
            filer->writeDouble(record.widthFactor);
            filer->writeDouble(record.obliquingAngle);
            filer->writeString(tqtp::wholeText(record.fontFile));
            break;
        }
        default:
            break;
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus CTpDataTraitCmd::dwgInFields(ZcDbDwgFiler* filer) {
    std::uint8_t code = 0, kind = 0;
    filer->readUInt8(&code);
    if (filer->readUInt8(&kind) != Zcad::eOk) return filer->filerStatus();
    m_code = code;
    m_kind = kind;
    m_value = std::monostate();
    switch (m_kind) {
        case kFlag:
        case kByte: {
            std::uint8_t value = 0;
            filer->readUInt8(&value);
            m_value = std::int64_t{value};
            break;
        }
        case kInt16: {
            std::int16_t value = 0;
            filer->readInt16(&value);
            m_value = std::int64_t{value};
            break;
        }
        case kUInt16: {
            std::uint16_t value = 0;
            filer->readUInt16(&value);
            m_value = std::int64_t{value};
            break;
        }
        case kInt32: {
            std::int32_t value = 0;
            filer->readInt32(&value);
            m_value = std::int64_t{value};
            break;
        }
        case kUInt32: {
            std::uint32_t value = 0;
            filer->readUInt32(&value);
            m_value = std::int64_t{value};
            break;
        }
        case kDouble: {
            double value = 0.0;
            filer->readDouble(&value);
            m_value = value;
            break;
        }
        case kNumbers: {
            ZcGeDoubleArray numbers;
            ZcGeDwgIO::inFields(filer, numbers);
            m_value = std::move(numbers);
            break;
        }
        case kText: {
            std::wstring text;
            filer->readString(text);
            m_value = CString(std::move(text));
            break;
        }
        case kTextRecord: {
            TextRecord record;
            filer->readDouble(&record.x);
            filer->readDouble(&record.y);
            std::wstring text;
            filer->readString(text);
            record.text = CString(std::move(text));
            std::uint8_t justification = 0;
            filer->readUInt8(&justification);
            record.justification = justification;
            m_value = std::move(record);
            break;
        }
        case kFontRecord: {
            FontRecord record;
            filer->readDouble(&record.height);
            filer->readDouble(&record.widthFactor);
            filer->readDouble(&record.obliquingAngle);
            std::wstring font;
            filer->readString(font);
            record.fontFile = CString(std::move(font));
            m_value = std::move(record);
            break;
        }
        default:
            break;
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus CTpDataTraitCmd::dxfOutFields(ZcDbDxfFiler* filer) const {
    if (!tqtp::fits<std::int16_t>(filer, m_code) || !tqtp::fits<std::int16_t>(filer, m_kind))
        return filer->filerStatus();
    filer->writeInt16(70, static_cast<std::int16_t>(m_code));
    filer->writeInt16(70, static_cast<std::int16_t>(m_kind));
    std::int64_t integer = 0;
    GetInteger(integer);
    switch (m_kind) {
        case kFlag:
        case kByte:
            filer->writeUInt8(280, static_cast<std::uint8_t>(integer));
            break;
        case kInt16:
            filer->writeInt16(70, static_cast<std::int16_t>(integer));
            break;
        case kUInt16:
            filer->writeUInt16(70, static_cast<std::uint16_t>(integer));
            break;
        case kInt32:
            filer->writeInt32(90, static_cast<std::int32_t>(integer));
            break;
        case kUInt32:
            filer->writeUInt32(90, static_cast<std::uint32_t>(integer));
            break;
        case kDouble: {
            double value = 0.0;
            GetDouble(value);
            filer->writeDouble(40, value);
            break;
        }
        case kNumbers:
            ZcGeDxfIO::outFields(filer, GetNumbers() ? *GetNumbers() : ZcGeDoubleArray());
            break;
        case kText:
            filer->writeString(1, tqtp::wholeText(GetText() ? *GetText() : CString()));
            break;
        case kTextRecord: {
            const TextRecord record = GetTextRecord() ? *GetTextRecord() : TextRecord();
            filer->writePoint2d(10, ZcGePoint2d(record.x, record.y));
            filer->writeString(1, tqtp::wholeText(record.text));
            filer->writeUInt8(280, static_cast<std::uint8_t>(record.justification));
            break;
        }
        case kFontRecord: {
            const FontRecord record = GetFontRecord() ? *GetFontRecord() : FontRecord();
            filer->writeDouble(40, record.height);
            filer->writeDouble(40, record.widthFactor);
            filer->writeDouble(40, record.obliquingAngle);
            filer->writeString(1, tqtp::wholeText(record.fontFile));
            break;
        }
        default:
            break;
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus CTpDataTraitCmd::dxfInFields(ZcDbDxfFiler* filer) {
    tqtp::DxfReader in(filer);
    if (!in.expect(70)) return in.status();
    m_code = static_cast<std::int16_t>(in.integer());
    if (!in.expect(70)) return in.status();
    m_kind = static_cast<std::int16_t>(in.integer());
    m_value = std::monostate();
    // The group that carries each integer kind.
    auto integerGroup = [this]() {
        switch (m_kind) {
            case kFlag:
            case kByte:
                return 280;
            case kInt16:
            case kUInt16:
                return 70;
            default:
                return 90;
        }
    };
    switch (m_kind) {
        case kFlag:
        case kByte:
        case kInt16:
        case kUInt16:
        case kInt32:
        case kUInt32:
            if (in.expect(integerGroup())) m_value = integerOfKind(in.integer());
            break;
        case kDouble:
            if (in.expect(40)) m_value = in.real();
            break;
        case kNumbers: {
            ZcGeDoubleArray numbers;
            if (ZcGeDxfIO::inFields(filer, numbers) == Zcad::eOk) m_value = std::move(numbers);
            break;
        }
        case kText:
            if (in.expect(1)) m_value = CString(in.item().text);
            break;
        case kTextRecord: {
            TextRecord record;
            if (!in.expect(10)) break;
            record.x = in.item().point[0];
            record.y = in.item().point[1];
            if (!in.expect(1)) break;
            record.text = CString(in.item().text);
            if (!in.expect(280)) break;
            record.justification = static_cast<std::uint8_t>(in.integer());
            m_value = std::move(record);
            break;
        }
        case kFontRecord: {
            FontRecord record;
            for (double* value : {&record.height, &record.widthFactor, &record.obliquingAngle}) {
                if (!in.expect(40)) return in.status();
                *value = in.real();
            }
            if (!in.expect(1)) break;
            record.fontFile = CString(in.item().text);
            m_value = std::move(record);
            break;
        }
        default:
            break;
    }
    return in.status();
}
