/*
 * Files settings by name: each name is bound to the address of a variable, and one generic loop
 * writes or reads all of them. Registration fills a table of names, type codes and addresses;
 * writing follows the addresses, and reading looks each stored name up in the table. The order in
 * the file therefore does not matter, unknown names are dropped, and variables without a stored
 * value keep the one they have. TqDbSettingsBase binds an output scale and the value formats this
 * way in its default constructor, since a name must be registered before filing can see it.
 */
#include "tqstyles/tqdbsettings.h"

#include <variant>
#include <vector>

#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqstvaluearea.h"
#include "tqstyles/tqstvalueangle.h"
#include "tqstyles/tqstvaluecoordinate.h"
#include "tqstyles/tqstvaluedirection.h"
#include "tqstyles/tqstvaluedistance.h"
#include "tqstyles/tqstvaluedouble.h"
#include "tqstyles/tqstvaluegrade.h"
#include "tqstyles/tqstvalueinteger.h"
#include "tqstyles/tqstvaluestation.h"
#include "tqstyles/tqstvaluestring.h"
#include "tqstyles/tqstvaluevolume.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

// The names of the thirteen formats, in the order of the value-type codes.
const wchar_t* const kSettingsBaseFormatNames[TqDbSettingsBase::kFormatCount] = {
    L"FormatInteger",    L"FormatString",    L"FormatDouble", L"FormatDistance",
    L"FormatCoordinate", L"FormatElevation", L"FormatAngle",  L"FormatDirection",
    L"FormatArea",       L"FormatVolume",    L"FormatGrade",  L"FormatStation",
    L"FormatPaper"};

using StoredValue = std::variant<std::int32_t, double, std::wstring, ZcDbObjectId>;

// One stored value in the filer type of its stored code; false for a code
// no build writes (the rest of the record cannot be found then).
bool readValue(ZcDbDwgFiler* filer, std::int32_t type, StoredValue& value) {
    // Reads only; a filer failure still answers true here, so the caller checks the filer status
    // before it uses the value.
    switch (type) {
        case TqDbSettings::kInteger: {
            std::int32_t v = 0;
            filer->readInt32(&v);
            value = v;
            return true;
        }
        case TqDbSettings::kDouble: {
            double v = 0;
            filer->readDouble(&v);
            value = v;
            return true;
        }
        case TqDbSettings::kString: {
            std::wstring v;
            filer->readString(v);
            value = v;
            return true;
        }
        case TqDbSettings::kObjectId: {
            ZcDbHardPointerId v;
            filer->readHardPointerId(&v);
            value = ZcDbObjectId(v);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbSettings, L"AcDbObject", 3071, L"TQDBSETTINGS",
                     {L"TqStyles", L"Хранилище установок", L"\t\t\t\t\t\t"})

TqDbSettings::TqDbSettings() {
    m_names.setGrowLength(8);
    m_types.setGrowLength(8);
    m_pointers.setGrowLength(8);
}

TqDbSettings::~TqDbSettings() = default;

void TqDbSettings::createDefault(ZcDbDatabase*) {}

// The three arrays run in parallel: one index gives the name, type and address of one value, so
// they must grow together. The first registration of a name wins and a repeated one is ignored;
// the comparison is case-sensitive. The address is stored as it is, so the variable must live as
// long as this object.
void TqDbSettings::append(const CString& name, ValueType type, void* member) {
    assertWriteEnabled();
    for (const CString& known : m_names)
        if (known.Compare(name) == 0) return;
    m_names.append(name);
    m_types.append(type);
    m_pointers.append(member);
}

// The typed overloads derive the type code from the pointer, so the code and the variable behind
// it agree. Filing relies on that when it casts the address back.
void TqDbSettings::registerValue(const CString& name, int* member) {
    append(name, kInteger, member);
}

void TqDbSettings::registerValue(const CString& name, double* member) {
    append(name, kDouble, member);
}

void TqDbSettings::registerValue(const CString& name, CString* member) {
    append(name, kString, member);
}

void TqDbSettings::registerValue(const CString& name, ZcDbObjectId* member) {
    append(name, kObjectId, member);
}

// Here the caller vouches for the type: the cast is not checked, and a wrong code would make
// filing read or write the variable as something else.
void TqDbSettings::registerValue(const CString& name, ValueType type, void* member) {
    switch (type) {
        case kInteger:
            registerValue(name, static_cast<int*>(member));
            break;
        case kDouble:
            registerValue(name, static_cast<double*>(member));
            break;
        case kString:
            registerValue(name, static_cast<CString*>(member));
            break;
        case kObjectId:
            registerValue(name, static_cast<ZcDbObjectId*>(member));
            break;
        // An unknown code registers nothing, which keeps the table to the four types that filing
        // handles.
        default:
            break;
    }
}

Zcad::ErrorStatus TqDbSettings::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es = ZcDbObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The layout is version, count, then name, type code and value for each entry. A
    // TqDbSettingsBase made by its default constructor writes 14 entries: the output scale and
    // thirteen formats.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeInt32(static_cast<std::int32_t>(m_names.length()));
    for (int i = 0; i < m_names.length(); ++i) {
        filer->writeString(static_cast<const wchar_t*>(m_names[i]));
        // The code goes before the value because the reader needs it to choose the filer call,
        // even for a name it does not know and only has to read past.
        filer->writeInt32(m_types[i]);
        void* member = m_pointers[i];
        switch (m_types[i]) {
            case kInteger:
                filer->writeInt32(*static_cast<const int*>(member));
                break;
            case kDouble:
                filer->writeDouble(*static_cast<const double*>(member));
                break;
            case kString:
                filer->writeString(
                    static_cast<const wchar_t*>(*static_cast<const CString*>(member)));
                break;
            // registerValue admits four codes, so what is left here is an object id. Filing it as
            // a hard pointer keeps the referenced object from being purged.
            default:
                filer->writeHardPointerId(*static_cast<const ZcDbObjectId*>(member));
                break;
        }
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSettings::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Version 1 is a layout this code does not read: the record stays a proxy.
    if (version == 1) return Zcad::eMakeMeProxy;
    // Version 0 carries no entries, so the members keep their values.
    if (version == 0) return filer->filerStatus();
    std::int32_t count = 0;
    if ((es = filer->readInt32(&count)) != Zcad::eOk) return es;
    // Values are read one by one until the count or the filer's first error
    // (the count is the file's word, not a size to trust), and the members
    // change only when the whole record reads.
    std::vector<std::pair<int, StoredValue>> found;
    // A count of zero or less reads no entries.
    for (std::int32_t i = 0; i < count; ++i) {
        std::wstring name;
        std::int32_t type = -1;
        filer->readString(name);
        filer->readInt32(&type);
        // After a failed read the type code means nothing, so the status is checked before the
        // code picks how to read the value.
        if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
        StoredValue value;
        // Returning here leaves all members as they were, because the values read so far are only
        // in the local list.
        if (!readValue(filer, type, value)) return Zcad::eInvalidInput;
        if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
        // Finds the table index of the stored name; an entry without a match is simply not kept.
        // Names are unique in the table, so the first match is the only one.
        for (int k = 0; k < m_names.length(); ++k) {
            // A value stored under another type than its name's member is
            // read past and dropped: the member keeps its value.
            if (m_names[k].Compare(name.c_str()) == 0 && m_types[k] == type) {
                found.emplace_back(k, std::move(value));
                break;
            }
        }
    }
    // Nothing below can fail. An entry was kept only when its stored code equalled the member's,
    // and readValue chose the variant alternative by that code, so std::get finds the type it asks
    // for. If the file holds a name twice, the later value wins.
    for (auto& [k, value] : found) {
        void* member = m_pointers[k];
        switch (m_types[k]) {
            case kInteger:
                *static_cast<int*>(member) = std::get<std::int32_t>(value);
                break;
            case kDouble:
                *static_cast<double*>(member) = std::get<double>(value);
                break;
            case kString:
                *static_cast<CString*>(member) = std::get<std::wstring>(value).c_str();
                break;
            default:
                *static_cast<ZcDbObjectId*>(member) = std::get<ZcDbObjectId>(value);
                break;
        }
    }
    return filer->filerStatus();
}

TQBS_DEFINE_RX_CLASS(TqDbSettingsBase, L"TqDbSettings", 3071, L"TQDBSETTINGSGENERAL",
                     {L"TqStyles", L"Хранилище главных установок ", L"\t\t\t\t\t\t"})

TqDbSettingsBase::TqDbSettingsBase() {
    // The elevation starts as a distance and the paper as a plain double.
    m_formats[TqSt::kValueInteger] = TqStValueInteger::formatStringDefault();
    m_formats[TqSt::kValueString] = TqStValueString::formatStringDefault();
    m_formats[TqSt::kValueDouble] = TqStValueDouble::formatStringDefault();
    m_formats[TqSt::kValueDistance] = TqStValueDistance::formatStringDefault();
    m_formats[TqSt::kValueCoordinate] = TqStValueCoordinate::formatStringDefault();
    m_formats[TqSt::kValueElevation] = TqStValueDistance::formatStringDefault();
    m_formats[TqSt::kValueAngle] = TqStValueAngle::formatStringDefault();
    m_formats[TqSt::kValueDirection] = TqStValueDirection::formatStringDefault();
    m_formats[TqSt::kValueArea] = TqStValueArea::formatStringDefault();
    m_formats[TqSt::kValueVolume] = TqStValueVolume::formatStringDefault();
    m_formats[TqSt::kValueGrade] = TqStValueGrade::formatStringDefault();
    m_formats[TqSt::kValueStation] = TqStValueStation::formatStringDefault();
    m_formats[TqSt::kValuePaper] = TqStValueDouble::formatStringDefault();
    // These names are the keys in the file. If one is changed, values saved under the old name are
    // no longer matched on reading and the default set above stays.
    registerValue(L"OutputScale", &m_dOutputScale);
    for (int i = 0; i < kFormatCount; ++i)
        registerValue(kSettingsBaseFormatNames[i], &m_formats[i]);
}

TqDbSettingsBase::TqDbSettingsBase(const TqDbSettingsBase& other)
    : TqDbSettings(), m_dOutputScale(other.m_dOutputScale) {
    for (int i = 0; i < kFormatCount; ++i) m_formats[i] = other.m_formats[i];
}

// Copies values only. The table is left alone because its addresses point into this object, and
// taking over the other's would make filing work on the other object's members.
TqDbSettingsBase& TqDbSettingsBase::operator=(const TqDbSettingsBase& other) {
    if (this == &other) return *this;
    m_dOutputScale = other.m_dOutputScale;
    for (int i = 0; i < kFormatCount; ++i) m_formats[i] = other.m_formats[i];
    return *this;
}

TqDbSettingsBase::~TqDbSettingsBase() = default;

double TqDbSettingsBase::outputScale() const {
    assertReadEnabled();
    return m_dOutputScale;
}

void TqDbSettingsBase::setOutputScale(double scale) {
    assertWriteEnabled();
    m_dOutputScale = scale;
}

CString TqDbSettingsBase::valueFormat(TqSt::ValueType type) const {
    assertReadEnabled();
    // The type indexes the array directly, so a code outside it answers an empty string.
    if (type < 0 || type >= kFormatCount) return CString();
    return m_formats[type];
}

void TqDbSettingsBase::setValueFormat(TqSt::ValueType type, const CString& format) {
    // An unknown type is ignored before the write assertion, so such a call changes nothing and
    // does not need the object open for write.
    if (type < 0 || type >= kFormatCount) return;
    assertWriteEnabled();
    m_formats[type] = format;
}

Zcad::ErrorStatus TqDbSettingsBase::dwgOutFields(ZcDbDwgFiler* filer) const {
    // The base class writes the scale and the formats through the table. Only this class's own
    // version number follows, and dwgInFields must read it in the same place to leave the filer at
    // the end of the record.
    const Zcad::ErrorStatus es = TqDbSettings::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kOwnVersionNumber);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSettingsBase::dwgInFields(ZcDbDwgFiler* filer) {
    // The members already hold the stored values when this returns; what remains is to take the
    // version number off the filer and check it.
    Zcad::ErrorStatus es = TqDbSettings::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kOwnVersionNumber)) != Zcad::eOk) return es;
    return filer->filerStatus();
}
