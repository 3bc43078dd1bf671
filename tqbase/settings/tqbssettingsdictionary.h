#pragma once
// Named, typed settings inside a drawing: a path of sections (nested
// dictionaries under the named-objects dictionary) ends in a key, an xrecord
// of name-value pairs. Names are written case-sensitively and read without
// regard to case.
#include "wincore/cstring.h"
#include "zrx/db.h"

class TqBsSettingsDictionary {
public:
    // Null: the host's working database.
    explicit TqBsSettingsDictionary(ZcDbDatabase* database = nullptr);
    TqBsSettingsDictionary(const TqBsSettingsDictionary& that) = default;
    TqBsSettingsDictionary& operator=(const TqBsSettingsDictionary& that) = default;
    virtual ~TqBsSettingsDictionary();

    // "\A\B\Key" from the root, "A\Key" from the current section, a closing
    // separator for sections only. 22 for a missing entry without `create`,
    // 33 for an entry of the wrong kind, the validation status for an invalid
    // name; on failure the selection stays as it was.
    Zcad::ErrorStatus setSection(const wchar_t* path, bool create = false);
    Zcad::ErrorStatus eraseSection();
    Zcad::ErrorStatus clearSection();

    bool write(const CString& name, int value);
    bool write(const CString& name, double value);
    bool write(const CString& name, const CString& value);
    bool write(const CString& name, const ZcDbSoftPointerId& value);
    bool write(const CString& name, const ZcDbHardPointerId& value);
    bool read(const CString& name, int& value);
    bool read(const CString& name, double& value);
    bool read(const CString& name, CString& value);
    bool read(const CString& name, ZcDbSoftPointerId& value);
    bool read(const CString& name, ZcDbHardPointerId& value);

    const wchar_t* section() const { return m_strSection.GetString(); }
    const wchar_t* key() const { return m_strKey.GetString(); }
    ZcDbObjectId sectionId() const { return m_idSection; }
    ZcDbObjectId keyId() const { return m_idKey; }

private:
    void selectRoot();
    // Takes the new value group; replaces or appends the pair.
    bool writeGroup(const CString& name, resbuf* value);
    // The value group of the first pair of that name, copied; null when none.
    resbuf* readGroup(const CString& name, int code);

    ZcDbObjectId m_idRoot;
    ZcDbObjectId m_idKey;
    ZcDbObjectId m_idSection;
    CString m_strSection;
    CString m_strKey;
};
