/*
 * Five concrete classes stand behind the TqRsDataProperty interface, so code that holds a base
 * pointer can copy, file, print and parse a property without knowing its kind. Generic calls pass
 * values as COleVariant or text, and typed accessors beside them work on the same private fields.
 * Default value, range and domain are separate pieces of state. A domain with captions is a pair
 * of parallel arrays matched by index, which a change of the domain has to keep equal in length.
 * Output and input come in pairs (propertyToString with stringToProperty, domenToString with
 * stringToDomen, dwgOutFields with dwgInFields), so a format changed on one side has to be changed
 * on the other.
 */
#pragma once
// The five kinds of data property: yes/no with two captions, 32-bit
// integers and floating-point values of a measured kind (each with an
// optional range and a domain of values with captions), texts with a domain
// of allowed texts, and hyperlinks ("caption|link") with a domain of links
// and captions. An index outside the domain answers 0 (or an empty text)
// and changes nothing.
#include "tqstyles/tqrsdataproperty.h"
#include "zrx/rx/zcarray.h"

// The kind without a domain array: its state is the default flag and two captions. It overrides
// neither domenSort nor checkValueByRange, so the behaviour of the base class applies for both.
class TqRsDataPropertyBoolean : public TqRsDataProperty {
public:
    // A constant per class rather than one shared by the five, so the number of one kind can be
    // raised alone.
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    // With both arguments defaulted this is also the default constructor; explicit keeps a bare
    // CString from turning silently into a property.
    explicit TqRsDataPropertyBoolean(const CString& name = CString(), ZcDbObject* owner = nullptr);
    TqRsDataPropertyBoolean(const TqRsDataPropertyBoolean& other);
    TqRsDataPropertyBoolean& operator=(const TqRsDataPropertyBoolean& other);
    ~TqRsDataPropertyBoolean() override;

    TqSt::DataPropertyType propertyType() const override;
    CString propertyTypeString() const override;
    TqSt::ValueType valueType() const override;
    int domenCount() const override;
    void domenRemoveAt(int index) override;
    COleVariant defaultValueVariant() const override;
    void setDefaultValueVariant(const COleVariant& value) override;
    CString propertyToString() const override;
    // The position is a non-const reference, so the call can move the caller's variable; a literal
    // or a temporary does not bind to it.
    int stringToProperty(const CString& text, int& position) override;
    CString domenToString() const override;
    void stringToDomen(const CString& line) override;
    TqRsDataProperty* clone() const override;
    // The argument is a base reference and may be of another kind, so its static type does not
    // tell whether the fields declared here exist in it.
    void copyFrom(const TqRsDataProperty& other) override;
    CString valueToDisplayString(const COleVariant& value) const override;
    COleVariant displayStringToValue(const CString& text) const override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

    bool defaultValue() const;
    void setDefaultValue(bool value);
    CString captionYes() const;
    void setCaptionYes(const CString& caption);
    CString captionNo() const;
    void setCaptionNo(const CString& caption);
    CString captionValue(bool value) const;

private:
    bool m_bDefault = false;
    CString m_strCaptionYes;
    CString m_strCaptionNo;
};

// Range and domain are independent here: the limits sit in plain members and the domain in two
// arrays, and no declaration ties the listed values to the limits.
class TqRsDataPropertyInteger : public TqRsDataProperty {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    explicit TqRsDataPropertyInteger(const CString& name = CString(), ZcDbObject* owner = nullptr);
    TqRsDataPropertyInteger(const TqRsDataPropertyInteger& other);
    TqRsDataPropertyInteger& operator=(const TqRsDataPropertyInteger& other);
    ~TqRsDataPropertyInteger() override;

    TqSt::DataPropertyType propertyType() const override;
    CString propertyTypeString() const override;
    TqSt::ValueType valueType() const override;
    int domenCount() const override;
    void domenRemoveAt(int index) override;
    // Values and captions live in separate arrays, so a sort has to move them together: values 3,
    // 1 with captions "c", "a" must end as 1, 3 with "a", "c".
    void domenSort() override;
    COleVariant defaultValueVariant() const override;
    void setDefaultValueVariant(const COleVariant& value) override;
    // Overridden by the two numeric kinds alone; the other three have no limits to test against.
    bool checkValueByRange(const COleVariant& value) const override;
    CString propertyToString() const override;
    int stringToProperty(const CString& text, int& position) override;
    CString domenToString() const override;
    void stringToDomen(const CString& line) override;
    TqRsDataProperty* clone() const override;
    void copyFrom(const TqRsDataProperty& other) override;
    CString valueToDisplayString(const COleVariant& value) const override;
    COleVariant displayStringToValue(const CString& text) const override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

    int defaultValue() const;
    void setDefaultValue(int value);
    bool useRange() const;
    void setUseRange(bool use);
    int rangeMinimum() const;
    void setRangeMinimum(int value);
    int rangeMaximum() const;
    void setRangeMaximum(int value);
    // The pair goes out through the references and the int result is a status, so test the result
    // before using the value or the caption.
    int domenAt(int index, int& value, CString& caption) const;
    // A returned 0 is ambiguous: in a domain of 0 and 5, index 0 gives 0 and so does index 7.
    // Compare the index with domenCount when the difference matters.
    int domenValueAt(int index) const;
    CString domenCaptionAt(int index) const;
    // Looks up by value, while domenCaptionAt takes an index; both accept an int, so a mix-up
    // compiles. With values 10 and 20, the value 10 is in the domain but the index 10 lies outside
    // it.
    CString domenCaption(int value) const;
    int domenAppend(int value, const CString& caption);
    int domenSetAt(int index, int value, const CString& caption);
    int domenSetValueAt(int index, int value);
    int domenSetCaptionAt(int index, const CString& caption);
    void domenRemoveAll();

private:
    // Measures the value array alone and so relies on the caption array having the same length.
    // With three values, 0 to 2 pass while -1 and 3 do not.
    bool validIndex(int index) const { return index >= 0 && index < m_arrValues.length(); }

    int m_nDefault = 0;
    // A flag of its own is needed because both limits start at 0, which read as a range would
    // admit nothing but 0.
    bool m_bUseRange = false;
    int m_nMinimum = 0;
    int m_nMaximum = 0;
    // Entry i of this array belongs to entry i of m_arrCaptions, so an insertion, removal or sort
    // must touch both.
    ZcArray<int> m_arrValues;
    ZcArray<CString> m_arrCaptions;
};

// The one kind that stores its value type as a member and lets it be set, since the same
// floating-point number may be shown in different measures.
class TqRsDataPropertyDouble : public TqRsDataProperty {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    explicit TqRsDataPropertyDouble(const CString& name = CString(), ZcDbObject* owner = nullptr);
    TqRsDataPropertyDouble(const TqRsDataPropertyDouble& other);
    TqRsDataPropertyDouble& operator=(const TqRsDataPropertyDouble& other);
    ~TqRsDataPropertyDouble() override;

    TqSt::DataPropertyType propertyType() const override;
    CString propertyTypeString() const override;
    TqSt::ValueType valueType() const override;
    int domenCount() const override;
    void domenRemoveAt(int index) override;
    void domenSort() override;
    COleVariant defaultValueVariant() const override;
    void setDefaultValueVariant(const COleVariant& value) override;
    bool checkValueByRange(const COleVariant& value) const override;
    CString propertyToString() const override;
    int stringToProperty(const CString& text, int& position) override;
    CString domenToString() const override;
    void stringToDomen(const CString& line) override;
    TqRsDataProperty* clone() const override;
    void copyFrom(const TqRsDataProperty& other) override;
    // By the drawing's template value of the value type; a type without a
    // template (0, 1, 13-15) shows and reads as the plain floating-point kind.
    CString valueToDisplayString(const COleVariant& value) const override;
    COleVariant displayStringToValue(const CString& text) const override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

    // Codes 0 and 1 are ignored; another code is taken with its default format.
    void setValueType(TqSt::ValueType type);
    double defaultValue() const;
    void setDefaultValue(double value);
    bool useRange() const;
    void setUseRange(bool use);
    double rangeMinimum() const;
    void setRangeMinimum(double value);
    double rangeMaximum() const;
    void setRangeMaximum(double value);
    int domenAt(int index, double& value, CString& caption) const;
    double domenValueAt(int index) const;
    CString domenCaptionAt(int index) const;
    // The key is a floating-point number, and 0.1 + 0.2 is not the same double as 0.3; pass a
    // value taken from the domain rather than one computed again.
    CString domenCaption(double value) const;
    int domenAppend(double value, const CString& caption);
    int domenSetAt(int index, double value, const CString& caption);
    int domenSetValueAt(int index, double value);
    int domenSetCaptionAt(int index, const CString& caption);
    void domenRemoveAll();

private:
    // As with the integers, the length of the value array stands for both arrays.
    bool validIndex(int index) const { return index >= 0 && index < m_arrValues.length(); }

    // One type covers the default, both limits and the domain values; none of them carries a type
    // of its own.
    TqSt::ValueType m_valueType = TqSt::kValueDouble;
    double m_dDefault = 0.0;
    bool m_bUseRange = false;
    double m_dMinimum = 0.0;
    double m_dMaximum = 0.0;
    ZcArray<double> m_arrValues;
    ZcArray<CString> m_arrCaptions;
};

// The allowed texts are their own captions, so one array is enough and there are no caption
// accessors.
class TqRsDataPropertyString : public TqRsDataProperty {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    explicit TqRsDataPropertyString(const CString& name = CString(), ZcDbObject* owner = nullptr);
    TqRsDataPropertyString(const TqRsDataPropertyString& other);
    TqRsDataPropertyString& operator=(const TqRsDataPropertyString& other);
    ~TqRsDataPropertyString() override;

    TqSt::DataPropertyType propertyType() const override;
    CString propertyTypeString() const override;
    TqSt::ValueType valueType() const override;
    int domenCount() const override;
    void domenRemoveAt(int index) override;
    void domenSort() override;
    COleVariant defaultValueVariant() const override;
    void setDefaultValueVariant(const COleVariant& value) override;
    CString propertyToString() const override;
    int stringToProperty(const CString& text, int& position) override;
    CString domenToString() const override;
    void stringToDomen(const CString& line) override;
    TqRsDataProperty* clone() const override;
    void copyFrom(const TqRsDataProperty& other) override;
    CString valueToDisplayString(const COleVariant& value) const override;
    COleVariant displayStringToValue(const CString& text) const override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

    CString defaultValue() const;
    void setDefaultValue(const CString& value);
    CString domenAt(int index) const;
    int domenAppend(const CString& text);
    int domenSetAt(int index, const CString& text);
    // Lets a caller arrange the list by hand, where domenSort would impose an order. It returns
    // nothing, so a caller who needs to know whether both indices were in the domain has to check
    // them beforehand.
    void domenSwap(int first, int second);
    void domenRemoveAll();

private:
    // Here the check covers the whole domain, as there is no second array to keep in step.
    bool validIndex(int index) const { return index >= 0 && index < m_arrTexts.length(); }

    CString m_strDefault;
    ZcArray<CString> m_arrTexts;
};

// The domain keeps link and caption apart in two arrays, while the default value is a single text
// that may hold both.
class TqRsDataPropertyHyperlink : public TqRsDataProperty {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    explicit TqRsDataPropertyHyperlink(const CString& name = CString(),
                                       ZcDbObject* owner = nullptr);
    TqRsDataPropertyHyperlink(const TqRsDataPropertyHyperlink& other);
    TqRsDataPropertyHyperlink& operator=(const TqRsDataPropertyHyperlink& other);
    ~TqRsDataPropertyHyperlink() override;

    TqSt::DataPropertyType propertyType() const override;
    CString propertyTypeString() const override;
    TqSt::ValueType valueType() const override;
    int domenCount() const override;
    void domenRemoveAt(int index) override;
    void domenSort() override;
    COleVariant defaultValueVariant() const override;
    void setDefaultValueVariant(const COleVariant& value) override;
    CString propertyToString() const override;
    int stringToProperty(const CString& text, int& position) override;
    CString domenToString() const override;
    void stringToDomen(const CString& line) override;
    TqRsDataProperty* clone() const override;
    void copyFrom(const TqRsDataProperty& other) override;
    // The caption of "caption|link", the link of "|link", else the text.
    CString valueToDisplayString(const COleVariant& value) const override;
    COleVariant displayStringToValue(const CString& text) const override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

    CString defaultValue() const;
    void setDefaultValue(const CString& value);
    int domenAt(int index, CString& link, CString& caption) const;
    CString domenValueAt(int index) const;
    CString domenCaptionAt(int index) const;
    // Searches by link and not by index; domenCaptionAt is the call for a position in the list.
    CString domenCaption(const CString& link) const;
    // The link comes first here, the reverse of the order in a "caption|link" text. Both
    // parameters are CString, so swapped arguments compile without a warning.
    int domenAppend(const CString& link, const CString& caption);
    int domenSetAt(int index, const CString& link, const CString& caption);
    int domenSetValueAt(int index, const CString& link);
    int domenSetCaptionAt(int index, const CString& caption);
    void domenRemoveAll();

private:
    // Tests the link array alone; m_arrCaptions must have the same length for the answer to hold
    // for it too.
    bool validIndex(int index) const { return index >= 0 && index < m_arrLinks.length(); }

    CString m_strDefault;
    ZcArray<CString> m_arrLinks;
    ZcArray<CString> m_arrCaptions;
};
