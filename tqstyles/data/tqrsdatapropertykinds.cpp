/*
 * Implements five kinds of user attribute (boolean, integer, double, string and hyperlink) on a
 * common base that supplies identity, format and domain type. Text form and drawing filing both
 * let the base handle its fields first and then continue with the kind's own, so each reader has
 * to follow its writer field by field. A domain with captions is held as two parallel arrays,
 * where one index means one entry, and edits have to touch both. Display text for numbers joins
 * value and caption, and the reverse conversion uses the same captions to get the number back.
 */
#include "tqstyles/tqrsdatapropertykinds.h"

#include <cmath>
#include <string>
#include <vector>

#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstglobals.h"
#include "tqstyles/tqstvaluedouble.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"

namespace {

// Used only to match a double default against the domain entries. For example 0.1 + 0.2 differs
// from 0.3 by about 5.6e-17 and so still counts as the entry 0.3.
constexpr double kDomenDoubleTolerance = 1e-10;

// The answer for a display text that gives no value. The VT_ERROR type keeps it apart from a valid
// 0, so callers have to look at vt before they take a value.
COleVariant unreadValue() {
    return COleVariant(0, VT_ERROR);
}

// A null BSTR is a valid empty string in COM, so it becomes an empty CString. The union member is
// read without a look at vt, therefore callers check for VT_BSTR first.
CString variantText(const COleVariant& value) {
    return value.bstrVal ? CString(value.bstrVal) : CString();
}

// The version after the base's fields: 1 only.
Zcad::ErrorStatus readKindVersion(ZcDbDwgFiler* filer) {
    // Starts at 0 so that a version left unset is refused below together with a filed 0. The
    // accepted number is a literal here, so raising the version written by the dwgOutFields
    // methods needs a matching change in this function.
    std::uint32_t version = 0;
    const Zcad::ErrorStatus es = tqbsReadVersion(filer, version, std::uint32_t(1));
    if (es != Zcad::eOk) return es;
    // eMakeMeProxy asks the database to keep the object as a proxy instead of loading it with
    // fields this code does not understand.
    if (version == 0) return Zcad::eMakeMeProxy;
    return Zcad::eOk;
}

// Writes the length and then the items, the layout readKindArray expects. Errors are not checked
// per item; the callers return filerStatus() at the end.
template <class T>
void writeKindArray(ZcDbDwgFiler* filer, const ZcArray<T>& values) {
    filer->writeInt32(values.length());
    for (int i = 0; i < values.length(); ++i) {
        // The branch is chosen at compile time. Any type other than int and double is taken for a
        // CString, so a new item type needs its own branch here and in readKindArray.
        if constexpr (std::is_same_v<T, int>)
            filer->writeInt32(values[i]);
        else if constexpr (std::is_same_v<T, double>)
            filer->writeDouble(values[i]);
        else
            filer->writeString(values[i].GetString());
    }
}

// Item by item into `values`; stops at the filer's error.
template <class T>
void readKindArray(ZcDbDwgFiler* filer, ZcArray<T>& values) {
    // A count of zero or below leaves the array empty. After an error the array may hold only the
    // first items, which is why callers read into local arrays and look at filerStatus() before
    // they use them.
    std::int32_t count = 0;
    if (filer->readInt32(&count) != Zcad::eOk) return;
    for (std::int32_t i = 0; i < count; ++i) {
        if constexpr (std::is_same_v<T, int>) {
            std::int32_t v = 0;
            if (filer->readInt32(&v) != Zcad::eOk) return;
            values.append(v);
        } else if constexpr (std::is_same_v<T, double>) {
            double v = 0;
            if (filer->readDouble(&v) != Zcad::eOk) return;
            values.append(v);
        } else {
            // The filer delivers strings as std::wstring, so each one is converted to the CString
            // the domains hold.
            std::wstring v;
            if (filer->readString(v) != Zcad::eOk) return;
            values.append(CString(v.c_str()));
        }
    }
}

// The exchange sort of the domains: a later entry whose key is smaller
// changes places with the earlier one; the companion array travels along.
template <class Key, class Other>
void exchangeSort(ZcArray<Key>& keys, ZcArray<Other>* other,
                  bool (*greater)(const Key&, const Key&)) {
    // With keys 3, 1, 2 the first pass swaps 3 and 1 to give 1, 3, 2, and the second swaps 3 and 2
    // to give 1, 2, 3. Equal keys are not compared as greater, yet their order can still change:
    // 2a, 2b, 1 becomes 1, 2b, 2a.
    for (int i = 0; i + 1 < keys.length(); ++i) {
        for (int j = i + 1; j < keys.length(); ++j) {
            if (!greater(keys[i], keys[j])) continue;
            keys.swap(i, j);
            // The same swap in the companion keeps each caption or link beside its key. The
            // companion must be at least as long as the keys; null means there is none.
            if (other) other->swap(i, j);
        }
    }
}

bool intGreater(const int& a, const int& b) {
    return a > b;
}
bool doubleGreater(const double& a, const double& b) {
    return a > b;
}
// Compare is case sensitive and goes by character codes, not by the rules of a language, so
// capital Latin letters sort before small ones.
bool textGreater(const CString& a, const CString& b) {
    return a.Compare(b) > 0;
}

// The drawing's template of the value type; the plain floating-point
// template for a type that has none. Without drawing settings, a plain value.
const TqStValueDouble* doubleTemplate(TqSt::ValueType type, TqStValueDouble& fallback) {
    // The test relies on the numeric order of the enum: each type from kValueDouble to kValuePaper
    // is looked up as itself, and one outside that span uses the kValueDouble template.
    const bool hasTemplate = type >= TqSt::kValueDouble && type <= TqSt::kValuePaper;
    ZcDbDatabase* working = zcdbHostApplicationServices()->workingDatabase();
    TqStValue* value =
        tqstSettingsValue(hasTemplate ? type : TqSt::kValueDouble, working ? working : nullptr);
    // The cast gives null both for a missing value and for one of another class, so both cases end
    // at the fallback. The caller owns the fallback and must keep it alive as long as it uses the
    // returned pointer; callers here do not delete the result.
    if (auto* typed = dynamic_cast<TqStValueDouble*>(value)) return typed;
    return &fallback;
}

// A number read from a display text: the whole text first, then each domain
// entry whose caption does not open the text, with its caption and " - "
// taken out.
template <class Read>
bool readCaptionedNumber(const CString& text, const ZcArray<CString>& captions, Read read) {
    // A plain number typed without a caption is settled here, before any text is cut.
    if (read(text)) return true;
    for (int i = 0; i < captions.length(); ++i) {
        const CString& caption = captions[i];
        // An empty caption gives nothing to take out. A caption at the very start stands where the
        // number belongs, because valueToDisplayString writes the number first.
        if (caption.IsEmpty() || text.Find(caption.GetString()) == 0) continue;
        CString rest = text;
        // Undoes the join made by valueToDisplayString: with the caption "Steel", "5 - Steel"
        // becomes "5 - " and then "5". The work is done on a copy, so the next caption starts from
        // the full text again.
        rest.Replace(caption.GetString(), L"");
        rest.Replace(L" - ", L"");
        if (read(rest)) return true;
    }
    // The reader has refused the whole text and each shortened form; the callers turn this into
    // unreadValue().
    return false;
}

// The start of a domain line, which ties the entry to its property: number 7 gives "7 ;".
// stringToDomen expects the line with this part already removed.
CString domenLine(int number) {
    CString line;
    line.Format(L"%d ;", number);
    return line;
}

}  // namespace

// ---- Base's kind checks

TqRsDataPropertyBoolean* TqRsDataProperty::asBoolean() {
    // The five checks are defined beside the kinds because static_cast needs the complete derived
    // class. The cast is unchecked and rests on propertyType() alone, so a class that reports this
    // type must derive from TqRsDataPropertyBoolean.
    return propertyType() == TqSt::kDataPropertyBoolean
               ? static_cast<TqRsDataPropertyBoolean*>(this)
               : nullptr;
}

TqRsDataPropertyInteger* TqRsDataProperty::asInteger() {
    return propertyType() == TqSt::kDataPropertyInteger
               ? static_cast<TqRsDataPropertyInteger*>(this)
               : nullptr;
}

TqRsDataPropertyString* TqRsDataProperty::asString() {
    return propertyType() == TqSt::kDataPropertyString ? static_cast<TqRsDataPropertyString*>(this)
                                                       : nullptr;
}

TqRsDataPropertyDouble* TqRsDataProperty::asDouble() {
    return propertyType() == TqSt::kDataPropertyDouble ? static_cast<TqRsDataPropertyDouble*>(this)
                                                       : nullptr;
}

TqRsDataPropertyHyperlink* TqRsDataProperty::asHyperlink() {
    return propertyType() == TqSt::kDataPropertyHyperlink
               ? static_cast<TqRsDataPropertyHyperlink*>(this)
               : nullptr;
}

// ---- Boolean

TqRsDataPropertyBoolean::TqRsDataPropertyBoolean(const CString& name, ZcDbObject* owner)
    : TqRsDataProperty(name, owner), m_strCaptionYes(L"Да"), m_strCaptionNo(L"Нет") {
    // The format is that of a string, in line with valueType(), since a boolean is shown as one of
    // its two captions and not as a number.
    setValueFormat(tqstDefaultValueFormatString(TqSt::kValueString));
}

// Builds an empty base and leaves the copying to operator=, so a new member has to be added in
// that one place only. The other kinds copy the same way.
TqRsDataPropertyBoolean::TqRsDataPropertyBoolean(const TqRsDataPropertyBoolean& other)
    : TqRsDataProperty() {
    *this = other;
}

// The base assignment carries the common fields; a member missing from this list would be lost in
// clone() and copyFrom() as well, since both go through here.
TqRsDataPropertyBoolean& TqRsDataPropertyBoolean::operator=(const TqRsDataPropertyBoolean& other) {
    if (this == &other) return *this;
    TqRsDataProperty::operator=(other);
    m_bDefault = other.m_bDefault;
    m_strCaptionYes = other.m_strCaptionYes;
    m_strCaptionNo = other.m_strCaptionNo;
    return *this;
}

TqRsDataPropertyBoolean::~TqRsDataPropertyBoolean() = default;

TqSt::DataPropertyType TqRsDataPropertyBoolean::propertyType() const {
    return TqSt::kDataPropertyBoolean;
}

CString TqRsDataPropertyBoolean::propertyTypeString() const {
    return L"Логический";
}

TqSt::ValueType TqRsDataPropertyBoolean::valueType() const {
    return TqSt::kValueString;
}

// Fixed at two, the yes and the no caption, whatever the captions contain.
int TqRsDataPropertyBoolean::domenCount() const {
    return 2;
}

// Does nothing, because both captions must exist for valueToDisplayString; they can be changed but
// not removed.
void TqRsDataPropertyBoolean::domenRemoveAt(int) {}

COleVariant TqRsDataPropertyBoolean::defaultValueVariant() const {
    assertReadEnabled();
    // A VT_I2 variant holding 1 or 0, the same form displayStringToValue returns, and not a
    // VT_BOOL.
    return COleVariant(short(m_bDefault ? 1 : 0));
}

void TqRsDataPropertyBoolean::setDefaultValueVariant(const COleVariant& value) {
    if (value.vt != VT_BOOL) return;
    assertWriteEnabled();
    m_bDefault = value.boolVal == VARIANT_TRUE;
}

CString TqRsDataPropertyBoolean::propertyToString() const {
    CString text = TqRsDataProperty::propertyToString();
    // Appended behind the base text, which ends in a space, so the result goes on as "... ;-1 ;1 "
    // for a property without a semantic number whose default is true.
    text.AppendFormat(L";%d ", m_bDefault ? 1 : 0);
    return text;
}

// The base call moves the position behind its own fields, so the flag must be read after it. When
// the base refuses the text the result is 0 and the default is not touched.
int TqRsDataPropertyBoolean::stringToProperty(const CString& text, int& position) {
    if (!TqRsDataProperty::stringToProperty(text, position)) return 0;
    int flag = 0;
    // A field that is no integer keeps the present default, while any integer other than 1 sets it
    // to false. Either way the result is 1, since the common fields were read.
    if (tqutStrToInt(nextTextField(text, position).GetString(), flag)) m_bDefault = flag == 1;
    return 1;
}

// Both captions share a single line, unlike the other kinds with one line per entry. With number 7
// and the initial captions it reads "7 ;Да ;Нет " and a line break.
CString TqRsDataPropertyBoolean::domenToString() const {
    assertReadEnabled();
    CString text = domenLine(number());
    text.AppendFormat(L"%s ;%s \n", escapeTextField(m_strCaptionYes).GetString(),
                      escapeTextField(m_strCaptionNo).GetString());
    return text;
}

// Replaces the two captions instead of adding an entry, so reading a second line overwrites the
// first.
void TqRsDataPropertyBoolean::stringToDomen(const CString& line) {
    assertWriteEnabled();
    int position = 0;
    m_strCaptionYes = nextTextField(line, position);
    m_strCaptionNo = nextTextField(line, position);
}

TqRsDataProperty* TqRsDataPropertyBoolean::clone() const {
    return new TqRsDataPropertyBoolean(*this);
}

// A source of the same kind is copied whole. From another kind only the common fields are taken,
// and the default and captions of this object stay as they are.
void TqRsDataPropertyBoolean::copyFrom(const TqRsDataProperty& other) {
    if (auto* same = dynamic_cast<const TqRsDataPropertyBoolean*>(&other))
        *this = *same;
    else
        TqRsDataProperty::copyFrom(other);
}

CString TqRsDataPropertyBoolean::valueToDisplayString(const COleVariant& value) const {
    assertReadEnabled();
    // Accepts the VT_I2 form this class produces as well as a real VT_BOOL. Any short other than 1
    // shows the no caption, and any other variant type shows the unset text.
    if (value.vt == VT_I2) return value.iVal == 1 ? m_strCaptionYes : m_strCaptionNo;
    if (value.vt == VT_BOOL)
        return value.boolVal == VARIANT_TRUE ? m_strCaptionYes : m_strCaptionNo;
    return TqSt::g_strUnset;
}

COleVariant TqRsDataPropertyBoolean::displayStringToValue(const CString& text) const {
    assertReadEnabled();
    // The text must equal a caption exactly, including case and spaces. The yes caption is tested
    // first, so if both captions are the same the value read is 1.
    if (text == m_strCaptionYes) return COleVariant(short(1));
    if (text == m_strCaptionNo) return COleVariant(short(0));
    return unreadValue();
}

Zcad::ErrorStatus TqRsDataPropertyBoolean::dwgOutFields(ZcDbDwgFiler* filer) const {
    Zcad::ErrorStatus es = TqRsDataProperty::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The kind's version follows the base's fields and is separate from whatever the base files.
    // Fields added later have to go behind the present ones under a new number.
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Filed with writeBoolean and read with readBoolean, whereas the range flags of the number
    // kinds use writeBool and readBool. The two sides of each pair have to stay matched.
    filer->writeBoolean(m_bDefault);
    filer->writeString(m_strCaptionYes.GetString());
    filer->writeString(m_strCaptionNo.GetString());
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsDataPropertyBoolean::dwgInFields(ZcDbDwgFiler* filer) {
    Zcad::ErrorStatus es = TqRsDataProperty::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = readKindVersion(filer)) != Zcad::eOk) return es;
    // Read into locals first, so that a failed read leaves default and captions as they were. The
    // base's fields have already been read by then.
    bool flag = false;
    std::wstring yes, no;
    filer->readBoolean(&flag);
    filer->readString(yes);
    filer->readString(no);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_bDefault = flag;
    m_strCaptionYes = yes.c_str();
    m_strCaptionNo = no.c_str();
    return filer->filerStatus();
}

bool TqRsDataPropertyBoolean::defaultValue() const {
    assertReadEnabled();
    return m_bDefault;
}

void TqRsDataPropertyBoolean::setDefaultValue(bool value) {
    assertWriteEnabled();
    m_bDefault = value;
}

CString TqRsDataPropertyBoolean::captionYes() const {
    assertReadEnabled();
    return m_strCaptionYes;
}

void TqRsDataPropertyBoolean::setCaptionYes(const CString& caption) {
    assertWriteEnabled();
    m_strCaptionYes = caption;
}

CString TqRsDataPropertyBoolean::captionNo() const {
    assertReadEnabled();
    return m_strCaptionNo;
}

void TqRsDataPropertyBoolean::setCaptionNo(const CString& caption) {
    assertWriteEnabled();
    m_strCaptionNo = caption;
}

CString TqRsDataPropertyBoolean::captionValue(bool value) const {
    assertReadEnabled();
    return value ? m_strCaptionYes : m_strCaptionNo;
}

// ---- Integer

TqRsDataPropertyInteger::TqRsDataPropertyInteger(const CString& name, ZcDbObject* owner)
    : TqRsDataProperty(name, owner) {
    // Sets the starting format only; setValueFormat can replace it later, and copying or reading a
    // property brings its own.
    setValueFormat(tqstDefaultValueFormatString(TqSt::kValueInteger));
}

TqRsDataPropertyInteger::TqRsDataPropertyInteger(const TqRsDataPropertyInteger& other)
    : TqRsDataProperty() {
    *this = other;
}

// Copies both domain arrays together, which keeps entry i of the values and entry i of the
// captions one pair in the copy.
TqRsDataPropertyInteger& TqRsDataPropertyInteger::operator=(const TqRsDataPropertyInteger& other) {
    if (this == &other) return *this;
    TqRsDataProperty::operator=(other);
    m_nDefault = other.m_nDefault;
    m_bUseRange = other.m_bUseRange;
    m_nMinimum = other.m_nMinimum;
    m_nMaximum = other.m_nMaximum;
    m_arrValues = other.m_arrValues;
    m_arrCaptions = other.m_arrCaptions;
    return *this;
}

TqRsDataPropertyInteger::~TqRsDataPropertyInteger() = default;

TqSt::DataPropertyType TqRsDataPropertyInteger::propertyType() const {
    return TqSt::kDataPropertyInteger;
}

CString TqRsDataPropertyInteger::propertyTypeString() const {
    return L"Целый";
}

TqSt::ValueType TqRsDataPropertyInteger::valueType() const {
    return TqSt::kValueInteger;
}

int TqRsDataPropertyInteger::domenCount() const {
    assertReadEnabled();
    return m_arrValues.length();
}

// The index is checked before assertWriteEnabled, so a call with a bad index changes nothing and
// does not open a write. Both arrays lose the same index, or all later captions would belong to
// the wrong values.
void TqRsDataPropertyInteger::domenRemoveAt(int index) {
    if (!validIndex(index)) return;
    assertWriteEnabled();
    m_arrValues.removeAt(index);
    m_arrCaptions.removeAt(index);
}

// Orders by value, ascending, with the captions moving along. Indexes a caller has kept from
// before no longer fit afterwards.
void TqRsDataPropertyInteger::domenSort() {
    assertWriteEnabled();
    exchangeSort(m_arrValues, &m_arrCaptions, &intGreater);
}

COleVariant TqRsDataPropertyInteger::defaultValueVariant() const {
    assertReadEnabled();
    // A list domain must offer its own values, so a default outside it is replaced by the first
    // entry: default 5 with the entries 10 and 20 gives 10, but 5 when the domain is free or
    // empty. The stored default does not change, and defaultValue() still returns 5.
    if (domenType() == TqSt::kDomenList && !m_arrValues.isEmpty() &&
        !m_arrValues.contains(m_nDefault))
        return COleVariant(long(m_arrValues[0]));
    return COleVariant(long(m_nDefault));
}

void TqRsDataPropertyInteger::setDefaultValueVariant(const COleVariant& value) {
    // Only VT_I4 is taken; a variant of another type is ignored without conversion and without a
    // sign to the caller. The value is not compared with range or domain.
    if (value.vt != VT_I4) return;
    assertWriteEnabled();
    m_nDefault = value.lVal;
}

bool TqRsDataPropertyInteger::checkValueByRange(const COleVariant& value) const {
    assertReadEnabled();
    if (!m_bUseRange) return true;
    // Both limits belong to the range. A variant that is not VT_I4 is judged as 0, so it passes a
    // range of 0 to 10 and fails one of 1 to 10.
    const int v = value.vt == VT_I4 ? value.lVal : 0;
    return m_nMinimum <= v && v <= m_nMaximum;
}

CString TqRsDataPropertyInteger::propertyToString() const {
    CString text = TqRsDataProperty::propertyToString();
    // The limits are written even when the range is off, so the number of fields is constant:
    // default 5 with no range and zero limits gives ";5 ;0 ;0 ;0 ".
    text.AppendFormat(L";%d ;%d ;%d ;%d ", m_nDefault, m_bUseRange ? 1 : 0, m_nMinimum, m_nMaximum);
    return text;
}

int TqRsDataPropertyInteger::stringToProperty(const CString& text, int& position) {
    if (!TqRsDataProperty::stringToProperty(text, position)) return 0;
    int v = 0;
    if (tqutStrToInt(nextTextField(text, position).GetString(), v)) m_nDefault = v;
    int use = 0;
    // A missing or unreadable flag switches the range off, unlike the default above, which keeps
    // its old value.
    m_bUseRange = tqutStrToInt(nextTextField(text, position).GetString(), use) && use == 1;
    // With the range off the limits in the text are skipped: the object keeps its present ones,
    // and the position is left in front of them.
    if (m_bUseRange) {
        if (tqutStrToInt(nextTextField(text, position).GetString(), v)) m_nMinimum = v;
        if (tqutStrToInt(nextTextField(text, position).GetString(), v)) m_nMaximum = v;
    }
    return 1;
}

// Gives one line per entry in array order, and an empty string for an empty domain. The caption is
// escaped so that a ";" in it does not start a new field.
CString TqRsDataPropertyInteger::domenToString() const {
    assertReadEnabled();
    CString text;
    for (int i = 0; i < m_arrValues.length(); ++i) {
        text += domenLine(number());
        text.AppendFormat(L"%d ;%s \n", m_arrValues[i],
                          escapeTextField(m_arrCaptions[i]).GetString());
    }
    return text;
}

void TqRsDataPropertyInteger::stringToDomen(const CString& line) {
    assertWriteEnabled();
    int position = 0;
    int value = 0;
    // A line whose first field is no integer adds nothing at all, so no caption is left without
    // its value.
    if (!tqutStrToInt(nextTextField(line, position).GetString(), value)) return;
    m_arrValues.append(value);
    // The field behind the value, unescaped by nextTextField. It has to be read after the value
    // because both calls move the same position.
    m_arrCaptions.append(nextTextField(line, position));
}

TqRsDataProperty* TqRsDataPropertyInteger::clone() const {
    return new TqRsDataPropertyInteger(*this);
}

void TqRsDataPropertyInteger::copyFrom(const TqRsDataProperty& other) {
    if (auto* same = dynamic_cast<const TqRsDataPropertyInteger*>(&other))
        *this = *same;
    else
        TqRsDataProperty::copyFrom(other);
}

CString TqRsDataPropertyInteger::valueToDisplayString(const COleVariant& value) const {
    assertReadEnabled();
    if (value.vt != VT_I4) return TqSt::g_strUnset;
    CString text;
    text.Format(L"%d", static_cast<int>(value.lVal));
    // The caption is looked up by value: 5 with the caption "Steel" shows as "5 - Steel", and a
    // value outside the domain or with an empty caption shows as "5" alone.
    const CString caption = domenCaption(value.lVal);
    if (!caption.IsEmpty()) {
        CString joined;
        joined.Format(L"%s - %s", text.GetString(), caption.GetString());
        return joined;
    }
    return text;
}

COleVariant TqRsDataPropertyInteger::displayStringToValue(const CString& text) const {
    assertReadEnabled();
    int value = 0;
    // The captions given here are those of the present domain. A text made before a caption was
    // changed may therefore no longer be readable.
    const bool read = readCaptionedNumber(text, m_arrCaptions, [&value](const CString& t) {
        return tqutStrToInt(t.GetString(), value);
    });
    return read ? COleVariant(long(value)) : unreadValue();
}

Zcad::ErrorStatus TqRsDataPropertyInteger::dwgOutFields(ZcDbDwgFiler* filer) const {
    Zcad::ErrorStatus es = TqRsDataProperty::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeInt32(m_nDefault);
    filer->writeBool(m_bUseRange);
    filer->writeInt32(m_nMinimum);
    filer->writeInt32(m_nMaximum);
    // Values and captions are filed as two arrays, each with its own count, and not as pairs.
    writeKindArray(filer, m_arrValues);
    writeKindArray(filer, m_arrCaptions);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsDataPropertyInteger::dwgInFields(ZcDbDwgFiler* filer) {
    Zcad::ErrorStatus es = TqRsDataProperty::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = readKindVersion(filer)) != Zcad::eOk) return es;
    std::int32_t def = 0, minimum = 0, maximum = 0;
    bool use = false;
    // All fields go into locals and are assigned only after the status check, so a read that
    // breaks off cannot leave values from one state beside captions from another.
    ZcArray<int> values;
    ZcArray<CString> captions;
    filer->readInt32(&def);
    filer->readBool(&use);
    filer->readInt32(&minimum);
    filer->readInt32(&maximum);
    readKindArray(filer, values);
    readKindArray(filer, captions);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_nDefault = def;
    m_bUseRange = use;
    m_nMinimum = minimum;
    m_nMaximum = maximum;
    m_arrValues = values;
    m_arrCaptions = captions;
    return filer->filerStatus();
}

int TqRsDataPropertyInteger::defaultValue() const {
    assertReadEnabled();
    return m_nDefault;
}

void TqRsDataPropertyInteger::setDefaultValue(int value) {
    assertWriteEnabled();
    m_nDefault = value;
}

bool TqRsDataPropertyInteger::useRange() const {
    assertReadEnabled();
    return m_bUseRange;
}

// Only switches the check on or off. The limits are kept, so turning the range on again brings
// back the old ones.
void TqRsDataPropertyInteger::setUseRange(bool use) {
    assertWriteEnabled();
    m_bUseRange = use;
}

int TqRsDataPropertyInteger::rangeMinimum() const {
    assertReadEnabled();
    return m_nMinimum;
}

void TqRsDataPropertyInteger::setRangeMinimum(int value) {
    assertWriteEnabled();
    m_nMinimum = value;
}

int TqRsDataPropertyInteger::rangeMaximum() const {
    assertReadEnabled();
    return m_nMaximum;
}

void TqRsDataPropertyInteger::setRangeMaximum(int value) {
    assertWriteEnabled();
    m_nMaximum = value;
}

// Returns 1 and fills both results, or returns 0 for a bad index and leaves the caller's variables
// unchanged.
int TqRsDataPropertyInteger::domenAt(int index, int& value, CString& caption) const {
    assertReadEnabled();
    if (!validIndex(index)) return 0;
    value = m_arrValues[index];
    caption = m_arrCaptions[index];
    return 1;
}

// A bad index gives 0, which can also be a real entry; domenAt tells the two apart by its return
// value.
int TqRsDataPropertyInteger::domenValueAt(int index) const {
    assertReadEnabled();
    return validIndex(index) ? m_arrValues[index] : 0;
}

CString TqRsDataPropertyInteger::domenCaptionAt(int index) const {
    assertReadEnabled();
    return validIndex(index) ? m_arrCaptions[index] : CString();
}

CString TqRsDataPropertyInteger::domenCaption(int value) const {
    assertReadEnabled();
    // The first entry with this value decides. An empty result means either that the value is not
    // in the domain or that its caption is empty.
    const int at = m_arrValues.find(value);
    return at >= 0 ? m_arrCaptions[at] : CString();
}

int TqRsDataPropertyInteger::domenAppend(int value, const CString& caption) {
    assertWriteEnabled();
    // Values are unique among entries added this way, because domenCaption finds an entry by its
    // value. Captions may repeat.
    if (m_arrValues.contains(value)) return 0;
    m_arrValues.append(value);
    m_arrCaptions.append(caption);
    return 1;
}

int TqRsDataPropertyInteger::domenSetAt(int index, int value, const CString& caption) {
    // The search covers the entry at the index too, so giving it the value it already has is
    // refused and the caption stays as well. To change a caption alone, use domenSetCaptionAt.
    if (!validIndex(index) || m_arrValues.contains(value)) return 0;
    assertWriteEnabled();
    m_arrValues[index] = value;
    m_arrCaptions[index] = caption;
    return 1;
}

int TqRsDataPropertyInteger::domenSetValueAt(int index, int value) {
    if (!validIndex(index) || m_arrValues.contains(value)) return 0;
    assertWriteEnabled();
    m_arrValues[index] = value;
    return 1;
}

// Needs no duplicate check, since entries are told apart by value and not by caption.
int TqRsDataPropertyInteger::domenSetCaptionAt(int index, const CString& caption) {
    if (!validIndex(index)) return 0;
    assertWriteEnabled();
    m_arrCaptions[index] = caption;
    return 1;
}

void TqRsDataPropertyInteger::domenRemoveAll() {
    assertWriteEnabled();
    // Both arrays are emptied in the same call. Default, range and domain type are left alone, and
    // with no entries a list domain falls back to the stored default.
    m_arrValues.setLogicalLength(0);
    m_arrCaptions.setLogicalLength(0);
}

// ---- Double

TqRsDataPropertyDouble::TqRsDataPropertyDouble(const CString& name, ZcDbObject* owner)
    : TqRsDataProperty(name, owner) {
    // A new property starts with the plain floating-point format; setValueType puts the format of
    // another type in its place.
    setValueFormat(tqstDefaultValueFormatString(TqSt::kValueDouble));
}

TqRsDataPropertyDouble::TqRsDataPropertyDouble(const TqRsDataPropertyDouble& other)
    : TqRsDataProperty() {
    *this = other;
}

// Copies the value type next to the format the base has copied, so both stay as they were set in
// the source, including a format chosen by hand.
TqRsDataPropertyDouble& TqRsDataPropertyDouble::operator=(const TqRsDataPropertyDouble& other) {
    if (this == &other) return *this;
    TqRsDataProperty::operator=(other);
    m_valueType = other.m_valueType;
    m_dDefault = other.m_dDefault;
    m_bUseRange = other.m_bUseRange;
    m_dMinimum = other.m_dMinimum;
    m_dMaximum = other.m_dMaximum;
    m_arrValues = other.m_arrValues;
    m_arrCaptions = other.m_arrCaptions;
    return *this;
}

TqRsDataPropertyDouble::~TqRsDataPropertyDouble() = default;

TqSt::DataPropertyType TqRsDataPropertyDouble::propertyType() const {
    return TqSt::kDataPropertyDouble;
}

CString TqRsDataPropertyDouble::propertyTypeString() const {
    return L"Вещественный";
}

TqSt::ValueType TqRsDataPropertyDouble::valueType() const {
    assertReadEnabled();
    return m_valueType;
}

void TqRsDataPropertyDouble::setValueType(TqSt::ValueType type) {
    // Integers and strings have kinds of their own, so these two types are ignored here and both
    // type and format stay as they are.
    if (type == TqSt::kValueInteger || type == TqSt::kValueString) return;
    assertWriteEnabled();
    m_valueType = type;
    // Overwrites any format set earlier with the default of the new type. A custom format
    // therefore has to be set after the value type, not before.
    setValueFormat(tqstDefaultValueFormatString(type));
}

int TqRsDataPropertyDouble::domenCount() const {
    assertReadEnabled();
    return m_arrValues.length();
}

void TqRsDataPropertyDouble::domenRemoveAt(int index) {
    if (!validIndex(index)) return;
    assertWriteEnabled();
    m_arrValues.removeAt(index);
    m_arrCaptions.removeAt(index);
}

// Sorts by the numeric value and moves the captions with it, so the order can differ from that of
// the formatted texts.
void TqRsDataPropertyDouble::domenSort() {
    assertWriteEnabled();
    exchangeSort(m_arrValues, &m_arrCaptions, &doubleGreater);
}

COleVariant TqRsDataPropertyDouble::defaultValueVariant() const {
    assertReadEnabled();
    // The entry close to the default is returned in place of the stored number, so the result is
    // exactly a value of the domain. If none lies within the tolerance, the first entry is used:
    // default 3.0 with the entries 1.5 and 2.5 gives 1.5.
    if (domenType() == TqSt::kDomenList && !m_arrValues.isEmpty()) {
        for (int i = 0; i < m_arrValues.length(); ++i)
            if (std::fabs(m_arrValues[i] - m_dDefault) < kDomenDoubleTolerance)
                return COleVariant(m_arrValues[i]);
        return COleVariant(m_arrValues[0]);
    }
    return COleVariant(m_dDefault);
}

// Takes VT_R8 only; an integer variant is ignored and not widened to a double.
void TqRsDataPropertyDouble::setDefaultValueVariant(const COleVariant& value) {
    if (value.vt != VT_R8) return;
    assertWriteEnabled();
    m_dDefault = value.dblVal;
}

bool TqRsDataPropertyDouble::checkValueByRange(const COleVariant& value) const {
    assertReadEnabled();
    if (!m_bUseRange) return true;
    // A variant of another type counts as 0.0, as in the integer kind. The comparison is exact and
    // does not use the tolerance of the default lookup.
    const double v = value.vt == VT_R8 ? value.dblVal : 0.0;
    return m_dMinimum <= v && v <= m_dMaximum;
}

CString TqRsDataPropertyDouble::propertyToString() const {
    CString text = TqRsDataProperty::propertyToString();
    // The value type stands between default and range flag. %f writes six decimals, so 1.23456789
    // goes out as 1.234568, while drawing filing keeps the full double.
    text.AppendFormat(L";%f ;%d ;%d ;%f ;%f ", m_dDefault, static_cast<int>(m_valueType),
                      m_bUseRange ? 1 : 0, m_dMinimum, m_dMaximum);
    return text;
}

int TqRsDataPropertyDouble::stringToProperty(const CString& text, int& position) {
    if (!TqRsDataProperty::stringToProperty(text, position)) return 0;
    double v = 0;
    if (tqutStrToDouble(nextTextField(text, position).GetString(), v, false)) m_dDefault = v;
    int type = 0;
    // Sets the member directly and not through setValueType, which would replace the format the
    // base has just read from the same text. A number outside 0 to 15 keeps the present type.
    if (tqutStrToInt(nextTextField(text, position).GetString(), type) && type >= 0 && type <= 15)
        m_valueType = static_cast<TqSt::ValueType>(type);
    int use = 0;
    m_bUseRange = tqutStrToInt(nextTextField(text, position).GetString(), use) && use == 1;
    // The limits are taken only with the range on, and a limit that cannot be read keeps its old
    // value without failing the call.
    if (m_bUseRange) {
        if (tqutStrToDouble(nextTextField(text, position).GetString(), v, false)) m_dMinimum = v;
        if (tqutStrToDouble(nextTextField(text, position).GetString(), v, false)) m_dMaximum = v;
    }
    return 1;
}

CString TqRsDataPropertyDouble::domenToString() const {
    assertReadEnabled();
    CString text;
    for (int i = 0; i < m_arrValues.length(); ++i) {
        text += domenLine(number());
        // Values are written with %f and not in the property's format, so the line does not depend
        // on the settings of the drawing.
        text.AppendFormat(L"%f ;%s \n", m_arrValues[i],
                          escapeTextField(m_arrCaptions[i]).GetString());
    }
    return text;
}

void TqRsDataPropertyDouble::stringToDomen(const CString& line) {
    assertWriteEnabled();
    int position = 0;
    double value = 0;
    // The number is tested before either array grows, which keeps values and captions equally long
    // when a line is refused.
    if (!tqutStrToDouble(nextTextField(line, position).GetString(), value, false)) return;
    m_arrValues.append(value);
    m_arrCaptions.append(nextTextField(line, position));
}

TqRsDataProperty* TqRsDataPropertyDouble::clone() const {
    return new TqRsDataPropertyDouble(*this);
}

void TqRsDataPropertyDouble::copyFrom(const TqRsDataProperty& other) {
    if (auto* same = dynamic_cast<const TqRsDataPropertyDouble*>(&other))
        *this = *same;
    else
        TqRsDataProperty::copyFrom(other);
}

CString TqRsDataPropertyDouble::valueToDisplayString(const COleVariant& value) const {
    assertReadEnabled();
    if (value.vt != VT_R8) return TqSt::g_strUnset;
    // Lives here because doubleTemplate may return its address; it has to outlast the
    // valueToPrompt call.
    TqStValueDouble fallback;
    // The text comes from the drawing's template for the value type, so the same number can look
    // different in another drawing. The caption is joined on afterwards as in the integer kind.
    CString text = doubleTemplate(m_valueType, fallback)->valueToPrompt(value.dblVal);
    // The lookup takes the value itself and not the formatted text, so two numbers that look alike
    // when rounded do not share a caption on that account.
    const CString caption = domenCaption(value.dblVal);
    if (!caption.IsEmpty()) {
        CString joined;
        joined.Format(L"%s - %s", text.GetString(), caption.GetString());
        return joined;
    }
    return text;
}

COleVariant TqRsDataPropertyDouble::displayStringToValue(const CString& text) const {
    assertReadEnabled();
    TqStValueDouble fallback;
    // The same template lookup as in valueToDisplayString, so that a text is read by the settings
    // it was written with. It is done once and serves each attempt of readCaptionedNumber.
    const TqStValueDouble* format = doubleTemplate(m_valueType, fallback);
    double value = 0;
    const bool read = readCaptionedNumber(text, m_arrCaptions, [&](const CString& t) {
        // Each attempt reads into its own local, so what a failed promptToValue may leave behind
        // does not reach the result.
        double v = 0;
        if (!format->promptToValue(t, v)) return false;
        value = v;
        return true;
    });
    return read ? COleVariant(value) : unreadValue();
}

Zcad::ErrorStatus TqRsDataPropertyDouble::dwgOutFields(ZcDbDwgFiler* filer) const {
    Zcad::ErrorStatus es = TqRsDataProperty::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    // The value type is filed as a single byte by its number. The enum's numbers are therefore
    // part of the drawing format and must not be reassigned.
    filer->writeUInt8(static_cast<std::uint8_t>(m_valueType));
    filer->writeDouble(m_dDefault);
    filer->writeBool(m_bUseRange);
    filer->writeDouble(m_dMinimum);
    filer->writeDouble(m_dMaximum);
    writeKindArray(filer, m_arrValues);
    writeKindArray(filer, m_arrCaptions);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsDataPropertyDouble::dwgInFields(ZcDbDwgFiler* filer) {
    Zcad::ErrorStatus es = TqRsDataProperty::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = readKindVersion(filer)) != Zcad::eOk) return es;
    std::uint8_t type = 0;
    double def = 0, minimum = 0, maximum = 0;
    bool use = false;
    // Held back like the scalar locals above until the filer reports success, because type, limits
    // and domain only make sense together.
    ZcArray<double> values;
    ZcArray<CString> captions;
    filer->readUInt8(&type);
    filer->readDouble(&def);
    filer->readBool(&use);
    filer->readDouble(&minimum);
    filer->readDouble(&maximum);
    readKindArray(filer, values);
    readKindArray(filer, captions);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_valueType = static_cast<TqSt::ValueType>(type);
    m_dDefault = def;
    m_bUseRange = use;
    m_dMinimum = minimum;
    m_dMaximum = maximum;
    m_arrValues = values;
    m_arrCaptions = captions;
    return filer->filerStatus();
}

double TqRsDataPropertyDouble::defaultValue() const {
    assertReadEnabled();
    return m_dDefault;
}

void TqRsDataPropertyDouble::setDefaultValue(double value) {
    assertWriteEnabled();
    m_dDefault = value;
}

bool TqRsDataPropertyDouble::useRange() const {
    assertReadEnabled();
    return m_bUseRange;
}

void TqRsDataPropertyDouble::setUseRange(bool use) {
    assertWriteEnabled();
    m_bUseRange = use;
}

double TqRsDataPropertyDouble::rangeMinimum() const {
    assertReadEnabled();
    return m_dMinimum;
}

void TqRsDataPropertyDouble::setRangeMinimum(double value) {
    assertWriteEnabled();
    m_dMinimum = value;
}

double TqRsDataPropertyDouble::rangeMaximum() const {
    assertReadEnabled();
    return m_dMaximum;
}

// The limits are stored as given; minimum and maximum are not compared. With the minimum above the
// maximum, checkValueByRange refuses all values while the range is on.
void TqRsDataPropertyDouble::setRangeMaximum(double value) {
    assertWriteEnabled();
    m_dMaximum = value;
}

// Fills value and caption together and returns 1. With a bad index it returns 0 and both stay as
// the caller had them.
int TqRsDataPropertyDouble::domenAt(int index, double& value, CString& caption) const {
    assertReadEnabled();
    if (!validIndex(index)) return 0;
    value = m_arrValues[index];
    caption = m_arrCaptions[index];
    return 1;
}

double TqRsDataPropertyDouble::domenValueAt(int index) const {
    assertReadEnabled();
    return validIndex(index) ? m_arrValues[index] : 0.0;
}

CString TqRsDataPropertyDouble::domenCaptionAt(int index) const {
    assertReadEnabled();
    return validIndex(index) ? m_arrCaptions[index] : CString();
}

CString TqRsDataPropertyDouble::domenCaption(double value) const {
    assertReadEnabled();
    // Uses the array's own search and not the tolerance of defaultValueVariant, so the value
    // should be one taken from the domain.
    const int at = m_arrValues.find(value);
    return at >= 0 ? m_arrCaptions[at] : CString();
}

int TqRsDataPropertyDouble::domenAppend(double value, const CString& caption) {
    assertWriteEnabled();
    // A value already in the domain is refused with 0 and its caption is not updated;
    // domenSetCaptionAt does that.
    if (m_arrValues.contains(value)) return 0;
    m_arrValues.append(value);
    m_arrCaptions.append(caption);
    return 1;
}

int TqRsDataPropertyDouble::domenSetAt(int index, double value, const CString& caption) {
    // Like its integer counterpart this also refuses the value already at the index. The checks
    // come before the write, so a refused call changes neither array.
    if (!validIndex(index) || m_arrValues.contains(value)) return 0;
    assertWriteEnabled();
    m_arrValues[index] = value;
    m_arrCaptions[index] = caption;
    return 1;
}

// Changes the number and leaves the caption, which from then on describes the new value.
int TqRsDataPropertyDouble::domenSetValueAt(int index, double value) {
    if (!validIndex(index) || m_arrValues.contains(value)) return 0;
    assertWriteEnabled();
    m_arrValues[index] = value;
    return 1;
}

int TqRsDataPropertyDouble::domenSetCaptionAt(int index, const CString& caption) {
    if (!validIndex(index)) return 0;
    assertWriteEnabled();
    m_arrCaptions[index] = caption;
    return 1;
}

void TqRsDataPropertyDouble::domenRemoveAll() {
    assertWriteEnabled();
    // Sets the length of both arrays to zero in one step, so that no caption outlives its value.
    m_arrValues.setLogicalLength(0);
    m_arrCaptions.setLogicalLength(0);
}

// ---- String

TqRsDataPropertyString::TqRsDataPropertyString(const CString& name, ZcDbObject* owner)
    : TqRsDataProperty(name, owner) {
    // Strings take the string format. The display methods of this kind do not apply it and pass
    // the text through as it is.
    setValueFormat(tqstDefaultValueFormatString(TqSt::kValueString));
}

TqRsDataPropertyString::TqRsDataPropertyString(const TqRsDataPropertyString& other)
    : TqRsDataProperty() {
    *this = other;
}

TqRsDataPropertyString& TqRsDataPropertyString::operator=(const TqRsDataPropertyString& other) {
    if (this == &other) return *this;
    TqRsDataProperty::operator=(other);
    m_strDefault = other.m_strDefault;
    m_arrTexts = other.m_arrTexts;
    return *this;
}

TqRsDataPropertyString::~TqRsDataPropertyString() = default;

TqSt::DataPropertyType TqRsDataPropertyString::propertyType() const {
    return TqSt::kDataPropertyString;
}

CString TqRsDataPropertyString::propertyTypeString() const {
    return L"Текстовый";
}

TqSt::ValueType TqRsDataPropertyString::valueType() const {
    return TqSt::kValueString;
}

int TqRsDataPropertyString::domenCount() const {
    assertReadEnabled();
    return m_arrTexts.length();
}

void TqRsDataPropertyString::domenRemoveAt(int index) {
    if (!validIndex(index)) return;
    assertWriteEnabled();
    m_arrTexts.removeAt(index);
}

void TqRsDataPropertyString::domenSort() {
    assertWriteEnabled();
    // The template arguments are spelled out because the companion type cannot be deduced from
    // nullptr. A string is its own key and has no caption to carry along.
    exchangeSort<CString, CString>(m_arrTexts, nullptr, &textGreater);
}

COleVariant TqRsDataPropertyString::defaultValueVariant() const {
    assertReadEnabled();
    // The same rule as for integers, with the text as key: default "C" in a list of "A" and "B"
    // gives "A", and the stored default is kept.
    if (domenType() == TqSt::kDomenList && !m_arrTexts.isEmpty() &&
        !m_arrTexts.contains(m_strDefault))
        return COleVariant(m_arrTexts[0]);
    return COleVariant(m_strDefault);
}

void TqRsDataPropertyString::setDefaultValueVariant(const COleVariant& value) {
    // Checked first because variantText reads the BSTR member without a test of its own. A null
    // BSTR sets an empty default.
    if (value.vt != VT_BSTR) return;
    assertWriteEnabled();
    m_strDefault = variantText(value);
}

CString TqRsDataPropertyString::propertyToString() const {
    CString text = TqRsDataProperty::propertyToString();
    // The default is free text, so it is escaped: "a;b" is written as "a\;b" and nextTextField
    // puts it together again.
    text.AppendFormat(L";%s ", escapeTextField(m_strDefault).GetString());
    return text;
}

int TqRsDataPropertyString::stringToProperty(const CString& text, int& position) {
    if (!TqRsDataProperty::stringToProperty(text, position)) return 0;
    // Assigned without a check, since any text is a valid default. Escapes and surrounding spaces
    // are already removed by nextTextField.
    m_strDefault = nextTextField(text, position);
    return 1;
}

CString TqRsDataPropertyString::domenToString() const {
    assertReadEnabled();
    CString text;
    for (int i = 0; i < m_arrTexts.length(); ++i) {
        text += domenLine(number());
        text.AppendFormat(L"%s \n", escapeTextField(m_arrTexts[i]).GetString());
    }
    return text;
}

// A line holds a single field, the text itself, because this kind has no captions.
void TqRsDataPropertyString::stringToDomen(const CString& line) {
    assertWriteEnabled();
    int position = 0;
    m_arrTexts.append(nextTextField(line, position));
}

TqRsDataProperty* TqRsDataPropertyString::clone() const {
    return new TqRsDataPropertyString(*this);
}

void TqRsDataPropertyString::copyFrom(const TqRsDataProperty& other) {
    if (auto* same = dynamic_cast<const TqRsDataPropertyString*>(&other))
        *this = *same;
    else
        TqRsDataProperty::copyFrom(other);
}

// The string is its own display text, without caption or format. Variants of another type give the
// unset text.
CString TqRsDataPropertyString::valueToDisplayString(const COleVariant& value) const {
    return value.vt == VT_BSTR ? variantText(value) : TqSt::g_strUnset;
}

// Any text is a valid value, an empty one included, so this conversion has no failing case and
// does not compare with the domain.
COleVariant TqRsDataPropertyString::displayStringToValue(const CString& text) const {
    return COleVariant(text);
}

Zcad::ErrorStatus TqRsDataPropertyString::dwgOutFields(ZcDbDwgFiler* filer) const {
    Zcad::ErrorStatus es = TqRsDataProperty::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeString(m_strDefault.GetString());
    writeKindArray(filer, m_arrTexts);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsDataPropertyString::dwgInFields(ZcDbDwgFiler* filer) {
    Zcad::ErrorStatus es = TqRsDataProperty::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = readKindVersion(filer)) != Zcad::eOk) return es;
    // Both are locals until the status is known, so a broken read keeps the old default together
    // with the old texts.
    std::wstring def;
    ZcArray<CString> texts;
    filer->readString(def);
    readKindArray(filer, texts);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_strDefault = def.c_str();
    m_arrTexts = texts;
    return filer->filerStatus();
}

CString TqRsDataPropertyString::defaultValue() const {
    assertReadEnabled();
    return m_strDefault;
}

void TqRsDataPropertyString::setDefaultValue(const CString& value) {
    assertWriteEnabled();
    m_strDefault = value;
}

CString TqRsDataPropertyString::domenAt(int index) const {
    assertReadEnabled();
    return validIndex(index) ? m_arrTexts[index] : CString();
}

int TqRsDataPropertyString::domenAppend(const CString& text) {
    // Refuses an empty text or one already present, both before the write check, so the object is
    // not touched when 0 is returned.
    if (text.IsEmpty() || m_arrTexts.contains(text)) return 0;
    assertWriteEnabled();
    m_arrTexts.append(text);
    return 1;
}

int TqRsDataPropertyString::domenSetAt(int index, const CString& text) {
    // An entry cannot be emptied this way; domenRemoveAt takes it out instead. Setting the text
    // the entry already has also returns 0.
    if (!validIndex(index) || text.IsEmpty() || m_arrTexts.contains(text)) return 0;
    assertWriteEnabled();
    m_arrTexts[index] = text;
    return 1;
}

// Lets a caller arrange the entries by hand. The order matters, since the first entry stands in
// for a default that is not in a list domain.
void TqRsDataPropertyString::domenSwap(int first, int second) {
    if (!validIndex(first) || !validIndex(second)) return;
    assertWriteEnabled();
    m_arrTexts.swap(first, second);
}

void TqRsDataPropertyString::domenRemoveAll() {
    assertWriteEnabled();
    m_arrTexts.setLogicalLength(0);
}

// ---- Hyperlink

TqRsDataPropertyHyperlink::TqRsDataPropertyHyperlink(const CString& name, ZcDbObject* owner)
    : TqRsDataProperty(name, owner) {
    // Link and caption are both plain text, so this kind starts with the string format, as
    // valueType() reports a string.
    setValueFormat(tqstDefaultValueFormatString(TqSt::kValueString));
}

TqRsDataPropertyHyperlink::TqRsDataPropertyHyperlink(const TqRsDataPropertyHyperlink& other)
    : TqRsDataProperty() {
    *this = other;
}

// Links and captions are copied in one call, along with the default, so the pairs stay intact in
// the target.
TqRsDataPropertyHyperlink& TqRsDataPropertyHyperlink::operator=(
    const TqRsDataPropertyHyperlink& other) {
    if (this == &other) return *this;
    TqRsDataProperty::operator=(other);
    m_strDefault = other.m_strDefault;
    m_arrLinks = other.m_arrLinks;
    m_arrCaptions = other.m_arrCaptions;
    return *this;
}

TqRsDataPropertyHyperlink::~TqRsDataPropertyHyperlink() = default;

TqSt::DataPropertyType TqRsDataPropertyHyperlink::propertyType() const {
    return TqSt::kDataPropertyHyperlink;
}

CString TqRsDataPropertyHyperlink::propertyTypeString() const {
    return L"Гиперссылка";
}

TqSt::ValueType TqRsDataPropertyHyperlink::valueType() const {
    return TqSt::kValueString;
}

int TqRsDataPropertyHyperlink::domenCount() const {
    assertReadEnabled();
    return m_arrLinks.length();
}

void TqRsDataPropertyHyperlink::domenRemoveAt(int index) {
    if (!validIndex(index)) return;
    assertWriteEnabled();
    // Must follow the removal of the link at the same index, otherwise the links behind it would
    // take over each other's captions.
    m_arrLinks.removeAt(index);
    m_arrCaptions.removeAt(index);
}

void TqRsDataPropertyHyperlink::domenSort() {
    assertWriteEnabled();
    // Sorted by caption, the text a user sees, while the number kinds sort by value. Here the
    // links are the companion array, and links with equal captions can change their order.
    exchangeSort(m_arrCaptions, &m_arrLinks, &textGreater);
}

COleVariant TqRsDataPropertyHyperlink::defaultValueVariant() const {
    assertReadEnabled();
    // Unlike the other kinds with a domain list, the default is returned as stored, even when the
    // domain type is a list that does not contain it.
    return COleVariant(m_strDefault);
}

void TqRsDataPropertyHyperlink::setDefaultValueVariant(const COleVariant& value) {
    if (value.vt != VT_BSTR) return;
    assertWriteEnabled();
    m_strDefault = variantText(value);
}

CString TqRsDataPropertyHyperlink::propertyToString() const {
    CString text = TqRsDataProperty::propertyToString();
    text.AppendFormat(L";%s ", escapeTextField(m_strDefault).GetString());
    return text;
}

int TqRsDataPropertyHyperlink::stringToProperty(const CString& text, int& position) {
    if (!TqRsDataProperty::stringToProperty(text, position)) return 0;
    // Replaces the default with the next field, which may be empty. It is not looked up in the
    // links of the domain.
    m_strDefault = nextTextField(text, position);
    return 1;
}

CString TqRsDataPropertyHyperlink::domenToString() const {
    assertReadEnabled();
    CString text;
    for (int i = 0; i < m_arrLinks.length(); ++i) {
        text += domenLine(number());
        // The link comes first and the caption second, both escaped, in the order stringToDomen
        // takes them.
        text.AppendFormat(L"%s ;%s \n", escapeTextField(m_arrLinks[i]).GetString(),
                          escapeTextField(m_arrCaptions[i]).GetString());
    }
    return text;
}

void TqRsDataPropertyHyperlink::stringToDomen(const CString& line) {
    assertWriteEnabled();
    int position = 0;
    // Kept in a variable so that the link is read before the caption; both reads advance the same
    // position, and swapping them would swap the two texts.
    const CString link = nextTextField(line, position);
    m_arrLinks.append(link);
    m_arrCaptions.append(nextTextField(line, position));
}

TqRsDataProperty* TqRsDataPropertyHyperlink::clone() const {
    return new TqRsDataPropertyHyperlink(*this);
}

void TqRsDataPropertyHyperlink::copyFrom(const TqRsDataProperty& other) {
    if (auto* same = dynamic_cast<const TqRsDataPropertyHyperlink*>(&other))
        *this = *same;
    else
        TqRsDataProperty::copyFrom(other);
}

CString TqRsDataPropertyHyperlink::valueToDisplayString(const COleVariant& value) const {
    if (value.vt != VT_BSTR) return TqSt::g_strUnset;
    const CString text = variantText(value);
    // A value may hold two parts around a bar, and the part in front is shown: "a|b" gives "a".
    // With nothing in front, "|b" gives "b", and a text without a bar is shown whole. Only the
    // first bar counts.
    const int bar = text.Find(L'|');
    if (bar > 0) return text.Left(bar);
    if (bar == 0) return text.Mid(1);
    return text;
}

COleVariant TqRsDataPropertyHyperlink::displayStringToValue(const CString&) const {
    // The display text keeps just one part of a value with a bar, so the full value cannot be
    // rebuilt from it, and the answer is the same for any input.
    return unreadValue();
}

Zcad::ErrorStatus TqRsDataPropertyHyperlink::dwgOutFields(ZcDbDwgFiler* filer) const {
    Zcad::ErrorStatus es = TqRsDataProperty::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeString(m_strDefault.GetString());
    writeKindArray(filer, m_arrLinks);
    writeKindArray(filer, m_arrCaptions);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsDataPropertyHyperlink::dwgInFields(ZcDbDwgFiler* filer) {
    Zcad::ErrorStatus es = TqRsDataProperty::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = readKindVersion(filer)) != Zcad::eOk) return es;
    std::wstring def;
    // Two locals filled one after the other, links first as in dwgOutFields. They replace the
    // members only when the whole read has succeeded.
    ZcArray<CString> links, captions;
    filer->readString(def);
    readKindArray(filer, links);
    readKindArray(filer, captions);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_strDefault = def.c_str();
    m_arrLinks = links;
    m_arrCaptions = captions;
    return filer->filerStatus();
}

CString TqRsDataPropertyHyperlink::defaultValue() const {
    assertReadEnabled();
    return m_strDefault;
}

void TqRsDataPropertyHyperlink::setDefaultValue(const CString& value) {
    assertWriteEnabled();
    m_strDefault = value;
}

// On success link and caption come from the same index. On a bad index both references are left
// alone and 0 is returned.
int TqRsDataPropertyHyperlink::domenAt(int index, CString& link, CString& caption) const {
    assertReadEnabled();
    if (!validIndex(index)) return 0;
    link = m_arrLinks[index];
    caption = m_arrCaptions[index];
    return 1;
}

// An empty string answers a bad index; use domenAt when an empty link has to be told from a
// missing entry.
CString TqRsDataPropertyHyperlink::domenValueAt(int index) const {
    assertReadEnabled();
    return validIndex(index) ? m_arrLinks[index] : CString();
}

CString TqRsDataPropertyHyperlink::domenCaptionAt(int index) const {
    assertReadEnabled();
    return validIndex(index) ? m_arrCaptions[index] : CString();
}

CString TqRsDataPropertyHyperlink::domenCaption(const CString& link) const {
    assertReadEnabled();
    // The whole link must match. A value that also carries a caption in front of a bar is not
    // split here, so it is found only if the domain holds it in that same form.
    const int at = m_arrLinks.find(link);
    return at >= 0 ? m_arrCaptions[at] : CString();
}

int TqRsDataPropertyHyperlink::domenAppend(const CString& link, const CString& caption) {
    // The link is the key of an entry, so it may occur once among entries added here, while the
    // same caption may serve several links.
    if (m_arrLinks.contains(link)) return 0;
    assertWriteEnabled();
    m_arrLinks.append(link);
    m_arrCaptions.append(caption);
    return 1;
}

int TqRsDataPropertyHyperlink::domenSetAt(int index, const CString& link, const CString& caption) {
    // The link must be new to the whole domain, the entry at the index included; a change of
    // caption alone goes through domenSetCaptionAt.
    if (!validIndex(index) || m_arrLinks.contains(link)) return 0;
    assertWriteEnabled();
    m_arrLinks[index] = link;
    m_arrCaptions[index] = caption;
    return 1;
}

// Points the entry to another link and keeps its caption. Returns 0 and changes nothing when the
// link is already present or the index is out of range.
int TqRsDataPropertyHyperlink::domenSetValueAt(int index, const CString& link) {
    if (!validIndex(index) || m_arrLinks.contains(link)) return 0;
    assertWriteEnabled();
    m_arrLinks[index] = link;
    return 1;
}

int TqRsDataPropertyHyperlink::domenSetCaptionAt(int index, const CString& caption) {
    if (!validIndex(index)) return 0;
    assertWriteEnabled();
    m_arrCaptions[index] = caption;
    return 1;
}

// Clears links and captions together. The default stays, as it is stored apart from the domain.
void TqRsDataPropertyHyperlink::domenRemoveAll() {
    assertWriteEnabled();
    m_arrLinks.setLogicalLength(0);
    m_arrCaptions.setLogicalLength(0);
}
