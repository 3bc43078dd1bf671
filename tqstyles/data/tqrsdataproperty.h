#pragma once
// The definition of one named, typed attribute that users attach to drawing
// objects: its kind, default, range, domain (the predefined values with
// their captions; the operations on it say "domen"), the format values are
// shown in and the conversions between a value and its display text. The
// values themselves live in the storages of the property's set. This is the
// base of the five kinds (tqrsdatapropertykinds.h): identity, naming, the
// fields every kind has, their text form and their filing.
#include <cstdint>

#include "com/colevariant.h"
#include "tqobjects/tqrsobject.h"
#include "tqstyles/tqstvalue.h"
#include "tqstyles/tqstvaluetypes.h"
#include "wincore/cstring.h"
#include "wincore/wintypes.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbDwgFiler;
class ZcDbObject;
class TqDbDataPropertySet;
class TqRsDataPropertyBoolean;
class TqRsDataPropertyInteger;
class TqRsDataPropertyString;
class TqRsDataPropertyDouble;
class TqRsDataPropertyHyperlink;

namespace TqSt {

enum DataPropertyType : std::int32_t {
    kDataPropertyBoolean = 0,
    kDataPropertyInteger = 1,
    kDataPropertyString = 2,
    kDataPropertyDouble = 3,
    kDataPropertyHyperlink = 4,
};

enum DataPropertyDomenType : std::uint8_t {
    kDomenFree = 0,  // any value; the domain supplies captions and choices
    kDomenList = 1,  // values come from the domain
};

}  // namespace TqSt

class TqRsDataProperty : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    ~TqRsDataProperty() override;

    virtual TqSt::DataPropertyType propertyType() const = 0;
    virtual CString propertyTypeString() const = 0;
    virtual bool isReadOnly() const;
    virtual TqSt::ValueType valueType() const = 0;
    virtual int domenCount() const = 0;
    virtual void domenRemoveAt(int index) = 0;
    virtual void domenSort();
    virtual COleVariant defaultValueVariant() const = 0;
    virtual void setDefaultValueVariant(const COleVariant& value);
    virtual bool checkValueByRange(const COleVariant& value) const;
    // "%s ;%d ;%d ;%s ;%s ;%d ": name, kind, number, description, value
    // format, semantic number. A ";" or "\" inside a text is written with a
    // "\" before it, so that every text reads back whole; texts without
    // them are written as they are.
    virtual CString propertyToString() const;
    // Reads from `position` (behind the kind): number, description, format,
    // semantic number. 0 (nothing changed) when the number is no integer.
    virtual int stringToProperty(const CString& text, int& position);
    // One line per entry, each "<number> ;" and the kind's columns.
    virtual CString domenToString() const = 0;
    // One line without its number: the kind's columns appended as they come.
    virtual void stringToDomen(const CString& line) = 0;
    // A new copy of the same kind, owned by the caller; null in the base.
    virtual TqRsDataProperty* clone() const;
    virtual void copyFrom(const TqRsDataProperty& other);
    virtual CString valueToDisplayString(const COleVariant& value) const = 0;
    virtual COleVariant displayStringToValue(const CString& text) const = 0;
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

    int number() const;
    void setNumber(int number);
    CString name() const;
    // False (name kept) for an empty name or one another property of the
    // owning set has (any case); a change of case only is taken.
    bool setName(const CString& name);
    // The name expressions and text fields use: "SD:<name>" in the semantic
    // registry, "OD:<set>:<name>" in an object-data set; the property's own
    // name while no property set holds it.
    CString nameForExpression() const;
    // The owner when it is a property set, else null.
    TqDbDataPropertySet* propertySet() const;
    CString description() const;
    void setDescription(const CString& description);
    // Objects holding a semantic value of the property: 0 outside the
    // semantic registry.
    int referenceCount() const;

    TqRsDataPropertyBoolean* asBoolean();
    TqRsDataPropertyInteger* asInteger();
    TqRsDataPropertyString* asString();
    TqRsDataPropertyDouble* asDouble();
    TqRsDataPropertyHyperlink* asHyperlink();

    GUID propertyGUID() const;
    void createGUID();
    CString propertyGUIDString() const;
    bool visibility() const;
    void setVisibility(const bool& visibility);
    TqSt::DataPropertyDomenType domenType() const;
    void setDomenType(TqSt::DataPropertyDomenType type);
    CString valueFormat() const;
    void setValueFormat(const CString& format);
    // A new typed value of the property's value type, named by its
    // expression name, in its format; null for a type without a kind.
    void getTqStValue(TqStValue*& value) const;
    int semanticNumber() const;
    void setSemanticNumber(int number);

    // The next field of a text form from `position`: separators skipped,
    // the text up to the next unescaped ";" unescaped and trimmed; the
    // position then stands behind that ";" (past the end when none is left).
    static CString nextTextField(const CString& text, int& position);
    // The text with ";" and "\" escaped by "\".
    static CString escapeTextField(const CString& text);

protected:
    explicit TqRsDataProperty(const CString& name = CString(), ZcDbObject* owner = nullptr);
    TqRsDataProperty(const TqRsDataProperty& other);
    TqRsDataProperty& operator=(const TqRsDataProperty& other);

private:
    int m_nNumber = -1;
    CString m_strName;
    CString m_strDescription;
    GUID m_guid{};
    bool m_bVisibility = true;
    TqSt::DataPropertyDomenType m_domenType = TqSt::kDomenFree;
    CString m_strValueFormat;
    int m_nSemanticNumber = -1;
};
