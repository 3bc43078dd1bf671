/*
 * Writes GUIDs and variants to a DWG filer and reads them back. Each reader mirrors its writer
 * field by field, because apart from a variant's type code nothing in the stream marks what comes
 * next. A change of order or width on one side alone would misread everything filed after it.
 */
#include "tqstyles/tqgedwgio.h"

#include <string>

#include "zrx/db/zdbdwgfiler.h"

namespace {

// These codes are compared with the variant's own vt and stored in drawings, so their values must
// not change.
constexpr std::uint8_t kFiledShort = 2;
constexpr std::uint8_t kFiledLong = 3;
constexpr std::uint8_t kFiledDouble = 5;
constexpr std::uint8_t kFiledText = 8;

}  // namespace

Zcad::ErrorStatus TqGeDwgIO::outFields(ZcDbDwgFiler* filer, const GUID& guid) {
    filer->writeUInt32(guid.Data1);
    filer->writeUInt16(guid.Data2);
    filer->writeUInt16(guid.Data3);
    filer->writeBytes(guid.Data4, sizeof(guid.Data4));
    return Zcad::eOk;
}

Zcad::ErrorStatus TqGeDwgIO::inFields(ZcDbDwgFiler* filer, GUID& guid) {
    // Zero is what a group gets if its read fails and leaves the local untouched.
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0, data3 = 0;
    filer->readUInt32(&data1);
    filer->readUInt16(&data2);
    filer->readUInt16(&data3);
    guid.Data1 = data1;
    guid.Data2 = data2;
    guid.Data3 = data3;
    filer->readBytes(guid.Data4, sizeof(guid.Data4));
    return Zcad::eOk;
}

Zcad::ErrorStatus TqGeDwgIO::outFields(ZcDbDwgFiler* filer, const COleVariant& value) {
    const auto type = static_cast<std::uint8_t>(value.vt & 0xFF);
    filer->writeUInt8(type);
    switch (type) {
        case kFiledShort:
            // Such variants carry only flags, and stored drawings hold them so.
            filer->writeBool((value.iVal & 0xFF) != 0);
            break;
        case kFiledLong:
            filer->writeInt32(value.lVal);
            break;
        case kFiledDouble:
            filer->writeDouble(value.dblVal);
            break;
        case kFiledText:
            // A null BSTR counts as an empty text, so a string always follows code 8.
            filer->writeString(value.bstrVal ? value.bstrVal : L"");
            break;
        // Only the code has been filed; the reader's default case consumes nothing more, which
        // keeps both sides aligned.
        default:
            break;
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqGeDwgIO::inFields(ZcDbDwgFiler* filer, COleVariant& value) {
    std::uint8_t type = 0;
    // Without a type code there is nothing to decode, so the variant keeps its former content.
    if (filer->readUInt8(&type) != Zcad::eOk) return Zcad::eOk;
    switch (type) {
        case kFiledShort: {
            bool flag = false;
            // The variant is replaced only after a successful read, here and in the cases below.
            if (filer->readBool(&flag) == Zcad::eOk) value = COleVariant(short(flag ? 1 : 0));
            break;
        }
        case kFiledLong: {
            std::int32_t number = 0;
            if (filer->readInt32(&number) == Zcad::eOk) value = COleVariant(long(number));
            break;
        }
        case kFiledDouble: {
            double number = 0;
            if (filer->readDouble(&number) == Zcad::eOk) value = COleVariant(number);
            break;
        }
        case kFiledText: {
            std::wstring text;
            if (filer->readString(text) == Zcad::eOk) value = COleVariant(text.c_str());
            break;
        }
        default:
            break;
    }
    return Zcad::eOk;
}
