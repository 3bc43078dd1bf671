/*
 * Translates between the typed settings of a value and their text form, a field written as
 * "<[name(item|item)]>". The token tables pair each enum code with its short text, and a macro
 * turns every table into a writing and a reading overload. analyzeFormatString splits a field into
 * name and items, composeFormatString joins them again, and insertValue puts a shown value in the
 * place of a field inside a longer text. The rest are type-checked downcasts, prefix tests on
 * names and conversions from variants, most of which report failure through their return value.
 */
#include "tqstyles/tqstvalue.h"

#include "../internal/tqstitemtables.h"
#include "tqstyles/tqstvalueangle.h"
#include "tqstyles/tqstvaluearea.h"
#include "tqstyles/tqstvaluecoordinate.h"
#include "tqstyles/tqstvaluedirection.h"
#include "tqstyles/tqstvaluedistance.h"
#include "tqstyles/tqstvaluedouble.h"
#include "tqstyles/tqstvalueelevation.h"
#include "tqstyles/tqstvaluegrade.h"
#include "tqstyles/tqstvalueinteger.h"
#include "tqstyles/tqstvaluepaper.h"
#include "tqstyles/tqstvaluestation.h"
#include "tqstyles/tqstvaluestring.h"
#include "tqstyles/tqstvaluevolume.h"

namespace {

// Trim treats this as a set of characters, so any mix of them is stripped from both ends.
const wchar_t* const kWhiteSpace = L" \t\r\n";

CString trimmed(const CString& text) {
    CString copy = text;
    copy.Trim(kWhiteSpace);
    return copy;
}

// Each pair is an enum code and its token. readEnum casts the code straight to the enum, so the
// numbers here must agree with the TqSt enumerators.
const TqStItemToken kPrecisionTokens[] = {{0, L"0"}, {1, L"1"}, {2, L"2"}, {3, L"3"}, {4, L"4"},
                                          {5, L"5"}, {6, L"6"}, {7, L"7"}, {8, L"8"}};
const TqStItemToken kRoundingTokens[] = {{0, L"n"}, {1, L"u"}, {2, L"t"}, {3, L"s"}};
const TqStItemToken kSignTokens[] = {{0, L"n"}, {1, L"b"},   {2, L"a"},
                                     {3, L"d"}, {4, L"s_b"}, {5, L"s_a"}};
const TqStItemToken kDecimalTokens[] = {{0, L"p"}, {1, L"c"}};
const TqStItemToken kDropTokens[] = {{0, L"n"}, {1, L"y"}};
// "с_d" and "с_s" begin with the Cyrillic с.
const TqStItemToken kOutputTokens[] = {
    {0, L"f"},    {1, L"l_d"},       {2, L"r_d"},  {3, L"\u0441_d"}, {10, L"l_s"},  {11, L"l_sl"},
    {12, L"r_s"}, {13, L"\u0441_s"}, {14, L"x_s"}, {15, L"n_s"},     {20, L"a_d"},  {21, L"a_m"},
    {22, L"a_s"}, {23, L"d_t"},      {24, L"d_v"}, {30, L"co_i"},    {31, L"co_c"}, {32, L"co_p"}};
// Codes are looked up by value and not by position, as the output table above shows: it jumps from
// 3 to 10, from 15 to 20 and from 24 to 30.
const TqStItemToken kCapitalizationTokens[] = {{0, L"p"}, {1, L"u"}, {2, L"l"}, {3, L"t"}};
const TqStItemToken kAngleUnitTokens[] = {{0, L"an_deg"}, {1, L"an_rad"}, {2, L"an_grad"}};
const TqStItemToken kAngleFormatTokens[] = {{0, L"an_d"},     {1, L"an_dms_d"}, {2, L"an_dms_s"},
                                            {3, L"an_dms_p"}, {4, L"an_dms_h"}, {5, L"an_dms_a"}};
const TqStItemToken kGradeFormatTokens[] = {{0, L"gr_d"},  {1, L"gr_pc"},   {2, L"gr_pc_s"},
                                            {3, L"gr_pm"}, {4, L"gr_pm_s"}, {5, L"gr_rise"},
                                            {6, L"gr_run"}};
const TqStItemToken kCoordinateFormatTokens[] = {{0, L"co_d"}, {1, L"co_c"}};
const TqStItemToken kStationFormatTokens[] = {{0, L"st_s"}, {1, L"st_d"}, {2, L"st_i"}};
const TqStItemToken kMeasurementTokens[] = {{0, L"ms_a"}, {1, L"ms_b"}};
const TqStItemToken kCoordinateLetterTokens[] = {{0, L"a"}, {1, L"b"}, {2, L"x"}, {3, L"y"}};
const TqStItemToken kStationDelimiterTokens[] = {
    {0, L"p"}, {1, L"m"}, {2, L"a"}, {3, L"u"}, {4, L"n"}};
// The token is one higher than the code here: code 0 is written "1" and code 4 is written "5".
// Mixing the two up shifts the unit size by one step.
const TqStItemToken kStationDigitTokens[] = {{0, L"1"}, {1, L"2"}, {2, L"3"}, {3, L"4"}, {4, L"5"}};
const TqStItemToken kDropPlusTokens[] = {{0, L"n"}, {1, L"y"}};

// N is deduced from the array, so a token added to a list is counted without a second edit.
template <std::size_t N>
constexpr TqStItemTable table(wchar_t letter, const TqStItemToken (&tokens)[N]) {
    return TqStItemTable{letter, tokens, static_cast<int>(N)};
}

const TqStItemTable kPrecisionItems = table(L'P', kPrecisionTokens);
const TqStItemTable kRoundingItems = table(L'R', kRoundingTokens);
const TqStItemTable kSignItems = table(L'S', kSignTokens);
const TqStItemTable kDecimalItems = table(L'A', kDecimalTokens);
const TqStItemTable kDropItems = table(L'E', kDropTokens);
const TqStItemTable kOutputItems = table(L'O', kOutputTokens);
const TqStItemTable kCapitalizationItems = table(L'C', kCapitalizationTokens);
const TqStItemTable kAngleUnitItems = table(L'U', kAngleUnitTokens);
// The letter F serves four tables here and T serves two, so a letter alone does not identify its
// table. The enum type passed to getEnumValue decides which one is used.
const TqStItemTable kAngleFormatItems = table(L'F', kAngleFormatTokens);
const TqStItemTable kGradeFormatItems = table(L'F', kGradeFormatTokens);
const TqStItemTable kCoordinateFormatItems = table(L'F', kCoordinateFormatTokens);
const TqStItemTable kStationFormatItems = table(L'F', kStationFormatTokens);
const TqStItemTable kMeasurementItems = table(L'M', kMeasurementTokens);
const TqStItemTable kCoordinateLetterItems = table(L'T', kCoordinateLetterTokens);
const TqStItemTable kStationDelimiterItems = table(L'T', kStationDelimiterTokens);
const TqStItemTable kStationDigitItems = table(L'B', kStationDigitTokens);
const TqStItemTable kDropPlusItems = table(L'D', kDropPlusTokens);

// Returns 1 on success. When the item is not readable with this table it returns 0 and out keeps
// its value, so a caller can preset a default.
template <class E>
int readEnum(const CString& item, const TqStItemTable& items, E& out) {
    int code = 0;
    if (!tqstitems::readItem(item, items, code)) return 0;
    out = static_cast<E>(code);
    return 1;
}

// A field of this name: "<[" + name, then "(" or "]>".
int findField(const CString& text, const CString& name, int& start, int& end) {
    // The opener is matched literally, with no blanks allowed between "<[" and the name, although
    // analyzeFormatString accepts them.
    const CString opener = CString(L"<[") + name;
    // A hit may be only the beginning of a longer name, so the search goes on one character later:
    // "Sta" must not match "<[Station(".
    for (int at = text.Find(opener); at >= 0; at = text.Find(opener, at + 1)) {
        const CString rest = text.Mid(at + opener.GetLength());
        if (rest.Left(1) == L"(" || rest.Left(2) == L"]>") {
            // The first "]>" after the opener ends the field. An unclosed field ends the search
            // with 0.
            const int close = text.Find(L"]>", at);
            if (close < 0) return 0;
            start = at;
            // end lies just past the two closing characters, so end - start is the full length of
            // the field.
            end = close + 2;
            return 1;
        }
    }
    return 0;
}

}  // namespace

// Each use defines one overload pair that is told apart by the enum type alone, so an enum may be
// listed once only. The writer looks the code up in the table and the reader goes through
// readEnum.
#define TQST_ENUM_ITEMS(Enum, Items)                                    \
    CString TqStValue::enumValueToString(TqSt::Enum value) {            \
        return tqstitems::writeItem(Items, value);                      \
    }                                                                   \
    int TqStValue::getEnumValue(const CString& item, TqSt::Enum& out) { \
        return readEnum(item, Items, out);                              \
    }

// The five unit enums in this list take their tables from tqstitems through a pointer, which is
// followed at each call and not during static initialisation.
TQST_ENUM_ITEMS(PrecisionType, kPrecisionItems)
TQST_ENUM_ITEMS(RoundingType, kRoundingItems)
TQST_ENUM_ITEMS(SignType, kSignItems)
TQST_ENUM_ITEMS(DecimalCharacterType, kDecimalItems)
TQST_ENUM_ITEMS(DropDecimalType, kDropItems)
TQST_ENUM_ITEMS(OutputType, kOutputItems)
TQST_ENUM_ITEMS(CapitalizationType, kCapitalizationItems)
TQST_ENUM_ITEMS(DistanceUnitType, *tqstitems::kDistanceUnits.items)
TQST_ENUM_ITEMS(AreaUtitType, *tqstitems::kAreaUnits.items)
TQST_ENUM_ITEMS(VolumeUnitType, *tqstitems::kVolumeUnits.items)
TQST_ENUM_ITEMS(MassUnitType, *tqstitems::kMassUnits.items)
TQST_ENUM_ITEMS(TimeUnitType, *tqstitems::kTimeUnits.items)
TQST_ENUM_ITEMS(AngleUnitType, kAngleUnitItems)
TQST_ENUM_ITEMS(AngleFormatType, kAngleFormatItems)
TQST_ENUM_ITEMS(GradeFormatType, kGradeFormatItems)
TQST_ENUM_ITEMS(CoordinateFormatType, kCoordinateFormatItems)
TQST_ENUM_ITEMS(StationFormatType, kStationFormatItems)
TQST_ENUM_ITEMS(DirectionMeasurementType, kMeasurementItems)
TQST_ENUM_ITEMS(CoordinateDelimiterCharType, kCoordinateLetterItems)
TQST_ENUM_ITEMS(StationDelimiterCharacterType, kStationDelimiterItems)
TQST_ENUM_ITEMS(StationDelimiterDigitType, kStationDigitItems)
TQST_ENUM_ITEMS(StationDropPlusType, kDropPlusItems)

#undef TQST_ENUM_ITEMS

TqStValue::TqStValue() = default;
TqStValue::TqStValue(const TqStValue& other) = default;
TqStValue& TqStValue::operator=(const TqStValue& other) = default;
TqStValue::~TqStValue() = default;

// The comparison is exact: kUnsetDouble itself shows as ".", while any other number gives
// kErrorText, as the integer and text overloads below do for every input.
CString TqStValue::valueString(double value) const {
    return value == kUnsetDouble ? CString(L".") : CString(kErrorText);
}

CString TqStValue::valueString(int) const {
    return kErrorText;
}

CString TqStValue::valueString(const CString&) const {
    return kErrorText;
}

// Requires both a listed type code and a successful dynamic_cast, and gives null otherwise.
// Callers must therefore test the result before using it.
template <class T>
static const T* castByType(const TqStValue* value, std::initializer_list<int> types) {
    const int type = value->valueType();
    for (int t : types) {
        if (t == type) return dynamic_cast<const T*>(value);
    }
    return nullptr;
}

const TqStValueInteger* TqStValue::asInteger() const {
    return castByType<TqStValueInteger>(this, {0});
}
const TqStValueString* TqStValue::asString() const {
    return castByType<TqStValueString>(this, {1});
}
// Works by exclusion, unlike its neighbours: codes 0 and 1, the ones asInteger and asString
// accept, are refused, and for the rest dynamic_cast decides.
const TqStValueDouble* TqStValue::asDouble() const {
    const int type = valueType();
    return type == 0 || type == 1 ? nullptr : dynamic_cast<const TqStValueDouble*>(this);
}
// Several codes are accepted because the kinds overlap: 4 also answers to asCoordinate and 5 to
// asElevation. In the same way, code 7 passes both asAngle and asDirection.
const TqStValueDistance* TqStValue::asDistance() const {
    return castByType<TqStValueDistance>(this, {3, 4, 5});
}
const TqStValueElevation* TqStValue::asElevation() const {
    return castByType<TqStValueElevation>(this, {5});
}
const TqStValueCoordinate* TqStValue::asCoordinate() const {
    return castByType<TqStValueCoordinate>(this, {4});
}
const TqStValueAngle* TqStValue::asAngle() const {
    return castByType<TqStValueAngle>(this, {6, 7});
}
const TqStValueDirection* TqStValue::asDirection() const {
    return castByType<TqStValueDirection>(this, {7});
}
const TqStValueGrade* TqStValue::asGrade() const {
    return castByType<TqStValueGrade>(this, {10});
}
const TqStValueStation* TqStValue::asStation() const {
    return castByType<TqStValueStation>(this, {11});
}
const TqStValueArea* TqStValue::asArea() const {
    return castByType<TqStValueArea>(this, {8});
}
const TqStValueVolume* TqStValue::asVolume() const {
    return castByType<TqStValueVolume>(this, {9});
}
const TqStValuePaper* TqStValue::asPaper() const {
    return castByType<TqStValuePaper>(this, {12});
}

// Returns 1 and fills name and items when the whole text is one field, with blanks allowed around
// every part. "<[ Len ( a | b ) ]>" gives the name "Len" and the items "a" and "b". On 0 both
// outputs are unchanged.
int TqStValue::analyzeFormatString(const CString& formatString, CString& name,
                                   CStringArray& items) {
    CString text = trimmed(formatString);
    if (text.IsEmpty() || text.Left(2) != L"<[") return 0;
    text = trimmed(text.Mid(2));
    // The first "]>" must also be the last two characters, which refuses text after the field as
    // well as a second field.
    const int close = text.Find(L"]>");
    if (close < 0 || close != text.GetLength() - 2) return 0;
    text = trimmed(text.Left(close));
    if (text.Find(L"<[") >= 0) return 0;

    const int open = text.Find(L'(');
    // A field without parentheses is only a name. The item list stays as it was, and a stray bar
    // or closing parenthesis makes the text invalid.
    if (open < 0) {
        if (text.Find(L'|') >= 0 || text.Find(L')') >= 0) return 0;
        name = trimmed(text);
        return 1;
    }
    CString rest = trimmed(text.Mid(open + 1));
    // The first closing parenthesis must end the text, so items cannot contain one. An empty pair
    // of parentheses is refused below.
    const int closing = rest.Find(L')');
    if (closing < 0 || closing != rest.GetLength() - 1) return 0;
    rest = trimmed(rest.Left(closing));
    if (rest.IsEmpty()) return 0;

    CStringArray found;
    // Each pass cuts off the part before the first bar. Blank parts are kept as empty items, so
    // "a||b" yields three and positions are preserved.
    for (int bar = rest.Find(L'|'); bar >= 0; bar = rest.Find(L'|')) {
        found.Add(trimmed(rest.Left(bar)));
        rest = trimmed(rest.Mid(bar + 1));
    }
    found.Add(rest);
    name = trimmed(text.Left(open));
    // Items are appended to whatever the caller's array already holds, so pass an empty array to
    // get this field's items alone.
    for (INT_PTR i = 0; i < found.GetSize(); ++i) items.Add(found[i]);
    return 1;
}

// Writes the parentheses even for an empty list, a form that analyzeFormatString does not accept.
// Names and items go in unchanged, so they must not contain the delimiters.
CString TqStValue::composeFormatString(const CString& name, const CStringArray& items) {
    CString text = L"<[" + name + L"(";
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        if (i > 0) text += L"|";
        text += items[i];
    }
    return text + L")]>";
}

int TqStValue::insertValue(CString& text, const COleVariant& value) const {
    return insertValue(text, valueString(value));
}

// Finds the first field with this value's name and replaces every identical copy of it. With
// "<[A(x)]> <[A(y)]> <[A(x)]>" one call fills the first and third, and another call is needed for
// the second. Returns 0 when there is no such field.
int TqStValue::insertValue(CString& text, const CString& shown) const {
    int start = 0;
    int end = 0;
    if (!findField(text, m_name, start, end)) return 0;
    const CString field = text.Mid(start, end - start);
    return text.Replace(field, shown) > 0 ? 1 : 0;
}

int TqStValue::getNameValue(const CString& formatString, CString& name) {
    CStringArray items;
    return analyzeFormatString(formatString, name, items);
}

int TqStValue::isSemanticDataValue(const CString& name) {
    return name.Find(L"SD:") >= 0 ? 1 : 0;
}

// "SD:Slope" gives "Slope". property is untouched when the marker is absent.
int TqStValue::getSemanticDataValueName(const CString& name, CString& property) {
    if (!isSemanticDataValue(name)) return 0;
    property = name.Mid(3);
    return 1;
}

int TqStValue::isObjectDataValue(const CString& name) {
    return name.Find(L"OD:") >= 0 ? 1 : 0;
}

// Splits at the first colon after the prefix, so "OD:Pipes:Size:Inner" gives the set "Pipes" and
// the property "Size:Inner". Without that second colon it returns 0 and leaves both outputs alone.
int TqStValue::getObjectDataValueName(const CString& name, CString& propertySet,
                                      CString& property) {
    if (!isObjectDataValue(name)) return 0;
    const CString rest = name.Mid(3);
    const int colon = rest.Find(L':');
    if (colon < 0) return 0;
    propertySet = rest.Left(colon);
    property = rest.Mid(colon + 1);
    return 1;
}

static bool changedTo(const COleVariant& value, VARTYPE type, VARIANT& out) {
    // Initialised before any return, because VariantChangeType needs a valid destination variant.
    VariantInit(&out);
    // An empty or null variant holds no value of any kind.
    const VARTYPE base = static_cast<VARTYPE>(value.vt & ~VT_BYREF);
    // VariantChangeType would turn an empty variant into 0 or an empty string and report success,
    // so this check is what keeps "no value" apart from a real zero.
    if (base == VT_EMPTY || base == VT_NULL) return false;
    return SUCCEEDED(VariantChangeType(&out, &value, 0, type));
}

// A plain double is taken directly and everything else, by-reference variants included, goes
// through changedTo. On failure out keeps its value.
bool TqStValue::variantToDouble(const COleVariant& value, double& out) {
    if (value.vt == VT_R8) {
        out = value.dblVal;
        return true;
    }
    VARIANT converted;
    if (!changedTo(value, VT_R8, converted)) return false;
    out = converted.dblVal;
    return true;
}

bool TqStValue::variantToInteger(const COleVariant& value, int& out) {
    if (value.vt == VT_I4) {
        out = static_cast<int>(value.lVal);
        return true;
    }
    VARIANT converted;
    // The conversion rounds instead of cutting, so 2.7 becomes 3, and a number outside the 32-bit
    // range fails.
    if (!changedTo(value, VT_I4, converted)) return false;
    out = static_cast<int>(converted.lVal);
    return true;
}

bool TqStValue::variantToText(const COleVariant& value, CString& out) {
    if (value.vt == VT_BSTR) {
        // A null BSTR stands for an empty string, so it counts as success and not as a missing
        // value.
        out = value.bstrVal ? CString(value.bstrVal) : CString();
        return true;
    }
    VARIANT converted;
    if (!changedTo(value, VT_BSTR, converted)) return false;
    out = converted.bstrVal ? CString(converted.bstrVal) : CString();
    // The converted string belongs to this function, unlike the plain numbers in the two methods
    // above, which need no release. It must be copied into out before it is freed here.
    VariantClear(&converted);
    return true;
}
