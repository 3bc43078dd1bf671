#pragma once
// TqPfEmbeddedSet: what the profile's embedded sets (its label set and its
// station-data set) share: embedded in an owner, every read and write check
// goes to the owner; they file their base, a version word (1) and their
// entries. The entries come with the profile labels and the station data;
// until then a set is filed empty, and one read from a drawing that holds
// entries is refused rather than read out of step.
#include <cstdint>

#include "tqbase/tqbsfiling.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobject.h"

template <class Base>
class TqPfEmbeddedSet : public Base {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // The checks of the owner when there is one, else of the set itself.
    virtual void assertReadEnabled() const {
        if (m_owner)
            m_owner->assertReadEnabled();
        else
            ZcDbObject::assertReadEnabled();
    }
    virtual void assertWriteEnabled(bool autoUndo = true, bool recordModified = true) {
        if (m_owner)
            m_owner->assertWriteEnabled(autoUndo, recordModified);
        else
            ZcDbObject::assertWriteEnabled(autoUndo, recordModified);
    }
    virtual void setOwnerDbObject(ZcDbObject* owner) { m_owner = owner; }
    // The owner, else the set itself.
    ZcDbObject* ownerDbObject() const {
        return m_owner ? m_owner : const_cast<TqPfEmbeddedSet*>(this);
    }

    int count() const {
        assertReadEnabled();
        return 0;
    }

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override {
        assertReadEnabled();
        Zcad::ErrorStatus es = Base::dwgOutFields(filer);
        if (es != Zcad::eOk) return es;
        if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
        filer->writeInt32(0);
        return filer->filerStatus();
    }

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override {
        assertWriteEnabled();
        Zcad::ErrorStatus es = Base::dwgInFields(filer);
        if (es != Zcad::eOk) return es;
        std::uint32_t version = 0;
        if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
        std::int32_t entries = 0;
        // An entry starts with its version word at least.
        if ((es = tqbsReadCount(filer, entries, 5)) != Zcad::eOk) return es;
        if (entries > 0) {
            filer->setFilerStatus(Zcad::eNotImplementedYet);
            return Zcad::eNotImplementedYet;
        }
        return filer->filerStatus();
    }

protected:
    TqPfEmbeddedSet() = default;
    // The owner stays: an embedded set keeps the object it lives in.
    TqPfEmbeddedSet(const TqPfEmbeddedSet& other) : Base(other) {}
    TqPfEmbeddedSet& operator=(const TqPfEmbeddedSet& other) {
        if (this != &other) {
            assertWriteEnabled();
            Base::operator=(other);
        }
        return *this;
    }

private:
    ZcDbObject* m_owner = nullptr;
};
