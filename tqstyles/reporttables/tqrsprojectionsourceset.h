#pragma once
// A named, described list of projection sources; it owns them, and they
// share its owning database object.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "tqstyles/tqrsprojectionsource.h"
#include "wincore/cstring.h"
#include "zrx/rx/zcarray.h"

class TqRsProjectionSourceSet : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsProjectionSourceSet(ZcDbObject* owner = nullptr);
    // Copies are deep: the copy owns copies of the sources.
    TqRsProjectionSourceSet(const TqRsProjectionSourceSet& other);
    TqRsProjectionSourceSet& operator=(const TqRsProjectionSourceSet& other);
    ~TqRsProjectionSourceSet() override;

    void setOwnerDbObject(ZcDbObject* owner) override;
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

    CString name() const;
    void setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);

    // Indexes must lie in 0..count()-1.
    int count() const;
    TqRsProjectionSource* at(int index) const;
    // The set takes the source.
    void append(TqRsProjectionSource* source);
    void removeAt(int index);
    void removeAll();
    // Names compare without regard to case; an empty name is never held.
    bool contains(const CString& name) const;
    CString nextName(const CString& name) const;

private:
    void deleteSources();

    CString m_strName;
    CString m_strDescription;
    ZcArray<TqRsProjectionSource*> m_sources;
};
