#pragma once
// A subassembly calculator's description of one parameter: key, caption,
// description, kind, range and list values together with its current value,
// and the conversion of that value to the text the user sees and back.
// Calculators hand parameters out by value; only the value record is ever
// stored.
#include "tqcorridorobjects/tqcrglobals.h"
#include "tqcorridorobjects/tqrsparamvalue.h"
#include "wincore/cstring.h"
#include "zrx/rx/zcarray.h"

class TqCrParam {
public:
    explicit TqCrParam(TqCr::ParamType type = TqCr::kParamNone);
    TqCrParam(const TqCrParam& other);
    TqCrParam& operator=(const TqCrParam& other);
    ~TqCrParam();

    CString name() const { return m_name; }
    void setName(const CString& name) { m_name = name; }
    CString description() const { return m_description; }
    void setDescription(const CString& description) { m_description = description; }
    CString key() const { return m_value.key(); }
    void setKey(const CString& key) { m_value.setKey(key); }
    TqCr::ParamType type() const { return m_type; }
    bool isReadOnly() const { return m_readOnly; }
    void setEditable(bool editable) { m_readOnly = !editable; }
    int order() const { return m_order; }
    // Never negative: the absolute value is kept.
    void setOrder(int order);
    bool isRedifined() const { return m_value.isRedifined(); }
    void setRedifined(bool redefined) { m_value.setRedifined(redefined); }

    double valueDouble() const { return m_value.valueDouble(); }
    // Dropped silently when the range refuses it.
    void setValueDouble(double value);
    int valueInteger() const { return m_value.valueInteger(); }
    // A number is tested against the range (dropped silently when refused);
    // an index or a text marker is stored as it is.
    void setValueInteger(int value);
    bool valueBoolean() const { return m_value.valueBoolean(); }
    void setValueBoolean(bool value) { m_value.setValueBoolean(value); }
    CString valueString() const { return m_value.valueString(); }
    void setValueString(const CString& value) { m_value.setValueString(value); }

    // A copy without owner.
    TqRsParamValue paramValue() const { return TqRsParamValue(m_value); }
    // Key, redefined flag and the four values; always true.
    bool setParamValue(const TqRsParamValue& value);

    TqCr::ParamRangeType getRangeType() const { return m_range; }
    void setRangeType(TqCr::ParamRangeType range) { m_range = range; }
    TqCr::ParamDoubleType getDoubleType() const { return m_doubleType; }
    void setDoubleType(TqCr::ParamDoubleType type) { m_doubleType = type; }
    TqCr::ParamIntegerType getIntegerType() const { return m_integerType; }
    void setIntegerType(TqCr::ParamIntegerType type) { m_integerType = type; }

    // Duplicates allowed; the new index.
    int addListValue(const CString& value);
    // The index must lie inside the list.
    CString listValueAt(int index) const { return m_listValues[index]; }
    int numListValues() const { return m_listValues.length(); }
    void clearListValues() { m_listValues.setLogicalLength(0); }
    // The list becomes exactly the two texts, true first.
    void setTrueFalseStrings(const CString& trueText, const CString& falseText);
    // List values 0 and 1 when the list holds two or more, else "Да" and
    // "Нет".
    CString trueValueString() const;
    CString falseValueString() const;

    CString formatString() const { return m_formatString; }
    void setFormatString(const CString& format) { m_formatString = format; }

    // The value as the user sees it; the empty text for a parameter without
    // a kind or a subtype the module does not know.
    CString valueToPrompt() const;
    // Sets the value from what the user typed; false, the value unchanged,
    // when the text does not read or the range refuses it.
    bool promptToValue(const CString& text);

protected:
    CString formatStringDouble() const;
    CString formatStringInteger() const;
    CString formatStringBoolean() const;
    bool setValueDoubleFromString(const CString& text);
    bool setValueIntegerFromString(const CString& text);
    bool setValueBooleanFromString(const CString& text);
    // Whether the range admits the value; a NaN is admitted by every range.
    bool isDoubleValueCorrect(double value) const;
    bool isIntegerValueCorrect(int value) const;

private:
    // The index of the list value equal to the text, letter case ignored;
    // -1 when none is.
    int listIndexOf(const CString& text) const;
    bool isListIndex(int index) const { return index >= 0 && index < m_listValues.length(); }

    CString m_name;
    CString m_description;
    bool m_readOnly = true;
    TqCr::ParamType m_type;
    int m_order = 0;
    TqCr::ParamDoubleType m_doubleType = TqCr::kDoubleNumber;
    TqCr::ParamRangeType m_range = TqCr::kRangeAny;
    TqCr::ParamIntegerType m_integerType = TqCr::kIntegerNumber;
    ZcArray<CString> m_listValues;
    TqRsParamValue m_value;
    CString m_formatString;
};
