#pragma once
// One value of a style or label component with the three flags that say how
// objects using the style may override it. The flags carry no behaviour
// here: the owners and the property editors read them. Every kind is a
// record inside its owner, whose open mode it checks and which files it.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbobject.h"

class TqStProperty : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // Copies the owner and the flags; no write check (a record copy).
    TqStProperty& operator=(const TqStProperty& other);

    virtual bool locked() const;
    virtual void setLocked(bool value);
    virtual bool overridden() const;
    virtual void setOverridden(bool value);
    virtual bool overrideable() const;
    virtual void setOverrideable(bool value);

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

protected:
    explicit TqStProperty(ZcDbObject* owner = nullptr);
    TqStProperty(const TqStProperty& other);
    ~TqStProperty() override;

private:
    bool m_bLocked = false;
    bool m_bOverridden = false;
    bool m_bOverrideable = true;
};

// The value part shared by the kinds: the value, its filing and its equality.
template <class T>
class TqStPropertyValue : public TqStProperty {
public:
    T value() const {
        assertReadEnabled();
        return m_value;
    }
    void setValue(const T& value) {
        assertWriteEnabled();
        m_value = value;
    }
    int operator==(const T& value) const {
        assertReadEnabled();
        return equalValues(m_value, value) ? 1 : 0;
    }
    int operator!=(const T& value) const { return *this == value ? 0 : 1; }
    int operator==(const TqStPropertyValue& other) const { return *this == other.m_value; }
    int operator!=(const TqStPropertyValue& other) const { return *this == other.m_value ? 0 : 1; }

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

protected:
    TqStPropertyValue(const T& value, ZcDbObject* owner) : TqStProperty(owner), m_value(value) {}
    TqStPropertyValue(const TqStPropertyValue& other) = default;
    TqStPropertyValue& operator=(const TqStPropertyValue& other) {
        TqStProperty::operator=(other);
        m_value = other.m_value;
        return *this;
    }
    T& assign(const T& value) {
        assertWriteEnabled();
        m_value = value;
        return m_value;
    }
    static bool equalValues(const T& a, const T& b) { return a == b; }

    T m_value;
};

#define TQST_PROPERTY_KIND(Kind, T, DefaultValue)                                          \
    class Kind : public TqStPropertyValue<T> {                                             \
    public:                                                                                \
        explicit Kind(const T& value = DefaultValue, ZcDbObject* owner = nullptr)          \
            : TqStPropertyValue<T>(value, owner) {}                                        \
        Kind(const Kind& other) = default;                                                 \
        ~Kind() override = default;                                                        \
        Kind& operator=(const Kind& other) {                                               \
            TqStPropertyValue<T>::operator=(other);                                        \
            return *this;                                                                  \
        }                                                                                  \
        T& operator=(const T& value) { return assign(value); }                             \
        int operator==(const Kind& other) const { return *this == other.m_value; }         \
        int operator!=(const Kind& other) const { return *this == other.m_value ? 0 : 1; } \
        using TqStPropertyValue<T>::operator==;                                            \
        using TqStPropertyValue<T>::operator!=;                                            \
        using TqStPropertyValue<T>::value;                                                 \
        TQST_PROPERTY_EXTRA                                                                \
    };

#define TQST_PROPERTY_EXTRA
TQST_PROPERTY_KIND(TqStPropertyDouble, double, 0.0)
TQST_PROPERTY_KIND(TqStPropertyEnum, std::uint32_t, 0u)
TQST_PROPERTY_KIND(TqStPropertyBoolean, bool, true)
TQST_PROPERTY_KIND(TqStPropertyInteger, std::int32_t, 0)
TQST_PROPERTY_KIND(TqStPropertyColor, ZcCmColor, ZcCmColor())
// Callers edit the text in place through the non-const value().
#undef TQST_PROPERTY_EXTRA
#define TQST_PROPERTY_EXTRA  \
    CString& value() {       \
        assertReadEnabled(); \
        return m_value;      \
    }
TQST_PROPERTY_KIND(TqStPropertyString, CString, CString())
// The id kinds name their record, "**ERROR**" when it cannot be opened.
#undef TQST_PROPERTY_EXTRA
#define TQST_PROPERTY_EXTRA CString name() const;
TQST_PROPERTY_KIND(TqStPropertyLayer, ZcDbObjectId, ZcDbObjectId())
TQST_PROPERTY_KIND(TqStPropertyLinetype, ZcDbObjectId, ZcDbObjectId())
TQST_PROPERTY_KIND(TqStPropertyTextStyle, ZcDbObjectId, ZcDbObjectId())
TQST_PROPERTY_KIND(TqStPropertyBlock, ZcDbObjectId, ZcDbObjectId())
#undef TQST_PROPERTY_EXTRA
#undef TQST_PROPERTY_KIND
