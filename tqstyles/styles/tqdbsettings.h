#pragma once
// The base of the per-drawing settings objects: a derived class registers
// each member once under a name and a value type, and the base files every
// registered value by name. A drawing written by another build, with more,
// fewer or reordered settings, still reads: a stored value goes to the
// member of its name, and names nobody registered are skipped.
#include "tqbase/tqbsrxclass.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbobject.h"
#include "tqstyles/tqstvaluetypes.h"

class TqDbSettings : public ZcDbObject {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSettings, TqBsAppNameCallback);

    enum ValueType : int { kInteger = 0, kDouble = 1, kString = 2, kObjectId = 3 };

    static constexpr std::uint32_t kCurrentVersionNumber = 43;

    TqDbSettings();
    ~TqDbSettings() override;

    // A derived class fills its defaults for the drawing here.
    virtual void createDefault(ZcDbDatabase* database);

    // Dispatches to the overload of the type; other codes do nothing.
    void registerValue(const CString& name, ValueType type, void* member);
    int registeredCount() const { return m_names.length(); }

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    // A name already registered (exactly, case-sensitively) keeps its first member.
    void registerValue(const CString& name, int* member);
    void registerValue(const CString& name, double* member);
    void registerValue(const CString& name, CString* member);
    void registerValue(const CString& name, ZcDbObjectId* member);

private:
    void append(const CString& name, ValueType type, void* member);

    ZcArray<CString> m_names;
    ZcArray<std::int32_t> m_types;
    ZcArray<void*> m_pointers;
};

// The style layer's own settings: the output scale and the format strings
// of the thirteen value kinds, filed by name like every settings object and
// followed by its own version.
class TqDbSettingsBase : public TqDbSettings {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSettingsBase, TqBsAppNameCallback);

    static constexpr std::uint32_t kOwnVersionNumber = 1;
    static constexpr int kFormatCount = 13;

    TqDbSettingsBase();
    // Copies the values only: a copy registers nothing of its own.
    TqDbSettingsBase(const TqDbSettingsBase& other);
    TqDbSettingsBase& operator=(const TqDbSettingsBase& other);
    ~TqDbSettingsBase() override;

    double outputScale() const;
    void setOutputScale(double scale);
    // Value kinds 0-12; any other code answers an empty text.
    CString valueFormat(TqSt::ValueType type) const;
    // Value kinds 0-12; any other code does nothing.
    void setValueFormat(TqSt::ValueType type, const CString& format);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    double m_dOutputScale = 1.0;
    CString m_formats[kFormatCount];
};
