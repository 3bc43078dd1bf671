#pragma once
// The base of the typed values: a name and the text forms of a number, an
// integer, a text or a variant. Settings travel as format strings
// «<[name(item|item|...)]>»: each item a capital letter and a token. The same
// bracketed form is a field of label and table texts, which insertValue fills.
#include "afx/cstringarray.h"
#include "com/colevariant.h"
#include "tqstyles/tqstvaluetypes.h"
#include "wincore/cstring.h"

class TqStValueInteger;
class TqStValueString;
class TqStValueDouble;
class TqStValueDistance;
class TqStValueCoordinate;
class TqStValueElevation;
class TqStValueAngle;
class TqStValueDirection;
class TqStValueArea;
class TqStValueVolume;
class TqStValueGrade;
class TqStValueStation;
class TqStValuePaper;
struct TqStItemTable;
struct TqStUnitTable;

class TqStValue {
public:
    // The unset number and the unset integer, both shown as ".".
    static constexpr double kUnsetDouble = -1e20;
    static constexpr int kUnsetInteger = -2147483647 - 1;

    virtual CString valueString(double value) const;
    virtual CString valueString(int value) const;
    virtual CString valueString(const CString& value) const;
    virtual CString valueString(const COleVariant& value) const = 0;
    virtual TqSt::ValueType valueType() const = 0;
    virtual int isFormatStringValid(const CString& formatString) const = 0;
    virtual CString formatString() const = 0;
    virtual int setFormatString(const CString& formatString) = 0;
    virtual TqStValue* clone() const = 0;
    virtual ~TqStValue();

    CString name() const { return m_name; }
    void setName(const CString& name) { m_name = name; }

    // By valueType() alone; a station is not returned as a distance.
    const TqStValueInteger* asInteger() const;
    const TqStValueString* asString() const;
    const TqStValueDouble* asDouble() const;
    const TqStValueDistance* asDistance() const;
    const TqStValueCoordinate* asCoordinate() const;
    const TqStValueElevation* asElevation() const;
    const TqStValueAngle* asAngle() const;
    const TqStValueDirection* asDirection() const;
    const TqStValueArea* asArea() const;
    const TqStValueVolume* asVolume() const;
    const TqStValueGrade* asGrade() const;
    const TqStValueStation* asStation() const;
    const TqStValuePaper* asPaper() const;

    // Replace this value's field in the text by the display text; 1 when a
    // field was replaced. A field is «<[» + name followed by «(» or «]>», so
    // "A" does not fill «<[AB]>».
    int insertValue(CString& text, const COleVariant& value) const;
    int insertValue(CString& text, const CString& shown) const;

    static int getNameValue(const CString& formatString, CString& name);
    static int isSemanticDataValue(const CString& name);
    static int getSemanticDataValueName(const CString& name, CString& property);
    static int isObjectDataValue(const CString& name);
    static int getObjectDataValueName(const CString& name, CString& propertySet, CString& property);

    static constexpr const wchar_t* kErrorText = L"**ERROR**";

protected:
    TqStValue();
    TqStValue(const TqStValue& other);
    TqStValue& operator=(const TqStValue& other);

    // 1 when the text is a format string; the items are appended, trimmed.
    static int analyzeFormatString(const CString& formatString, CString& name, CStringArray& items);
    // "<[" + name + "(" + items joined by "|" + ")" + "]>".
    static CString composeFormatString(const CString& name, const CStringArray& items);

    // An item written (the letter alone for a code outside the table).
    static CString enumValueToString(TqSt::PrecisionType value);
    static CString enumValueToString(TqSt::RoundingType value);
    static CString enumValueToString(TqSt::SignType value);
    static CString enumValueToString(TqSt::DecimalCharacterType value);
    static CString enumValueToString(TqSt::DropDecimalType value);
    static CString enumValueToString(TqSt::OutputType value);
    static CString enumValueToString(TqSt::CapitalizationType value);
    static CString enumValueToString(TqSt::DistanceUnitType value);
    static CString enumValueToString(TqSt::AreaUtitType value);
    static CString enumValueToString(TqSt::VolumeUnitType value);
    static CString enumValueToString(TqSt::MassUnitType value);
    static CString enumValueToString(TqSt::TimeUnitType value);
    static CString enumValueToString(TqSt::AngleUnitType value);
    static CString enumValueToString(TqSt::AngleFormatType value);
    static CString enumValueToString(TqSt::GradeFormatType value);
    static CString enumValueToString(TqSt::CoordinateFormatType value);
    static CString enumValueToString(TqSt::StationFormatType value);
    static CString enumValueToString(TqSt::DirectionMeasurementType value);
    static CString enumValueToString(TqSt::CoordinateDelimiterCharType value);
    static CString enumValueToString(TqSt::StationDelimiterCharacterType value);
    static CString enumValueToString(TqSt::StationDelimiterDigitType value);
    static CString enumValueToString(TqSt::StationDropPlusType value);

    // 1 and the code when the item is the letter and one of its tokens.
    static int getEnumValue(const CString& item, TqSt::PrecisionType& out);
    static int getEnumValue(const CString& item, TqSt::RoundingType& out);
    static int getEnumValue(const CString& item, TqSt::SignType& out);
    static int getEnumValue(const CString& item, TqSt::DecimalCharacterType& out);
    static int getEnumValue(const CString& item, TqSt::DropDecimalType& out);
    static int getEnumValue(const CString& item, TqSt::OutputType& out);
    static int getEnumValue(const CString& item, TqSt::CapitalizationType& out);
    static int getEnumValue(const CString& item, TqSt::DistanceUnitType& out);
    static int getEnumValue(const CString& item, TqSt::AreaUtitType& out);
    static int getEnumValue(const CString& item, TqSt::VolumeUnitType& out);
    static int getEnumValue(const CString& item, TqSt::MassUnitType& out);
    static int getEnumValue(const CString& item, TqSt::TimeUnitType& out);
    static int getEnumValue(const CString& item, TqSt::AngleUnitType& out);
    static int getEnumValue(const CString& item, TqSt::AngleFormatType& out);
    static int getEnumValue(const CString& item, TqSt::GradeFormatType& out);
    static int getEnumValue(const CString& item, TqSt::CoordinateFormatType& out);
    static int getEnumValue(const CString& item, TqSt::StationFormatType& out);
    static int getEnumValue(const CString& item, TqSt::DirectionMeasurementType& out);
    static int getEnumValue(const CString& item, TqSt::CoordinateDelimiterCharType& out);
    static int getEnumValue(const CString& item, TqSt::StationDelimiterCharacterType& out);
    static int getEnumValue(const CString& item, TqSt::StationDelimiterDigitType& out);
    static int getEnumValue(const CString& item, TqSt::StationDropPlusType& out);

    // Takes out of the list the first item that reads as the setting.
    template <class E>
    static bool takeItem(CStringArray& items, E& out) {
        for (INT_PTR i = 0; i < items.GetSize(); ++i) {
            if (getEnumValue(items[i], out)) {
                items.RemoveAt(i);
                return true;
            }
        }
        return false;
    }

    // A variant's value read by its type tag: numbers and numeric texts
    // through the platform's conversion; false when it has no such value.
    static bool variantToDouble(const COleVariant& value, double& out);
    static bool variantToInteger(const COleVariant& value, int& out);
    static bool variantToText(const COleVariant& value, CString& out);

private:
    CString m_name;
};
