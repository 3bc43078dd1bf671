#pragma once
// The label set of one network: the ids of the labels attached to the
// network and of the crossing labels of other networks that name it. Every
// network embeds one by value; embedded, its read and write checks are the
// network's, so that a set inside a network open for read can only be read.
// The lists keep plain ids: no duplicate or class test.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdblabelset.h"
#include "zrx/db/zdbarrays.h"

class TqDbNetworkLabelSet : public TqDbLabelSet {
public:
    TQBS_DECLARE_RX_CLASS(TqDbNetworkLabelSet, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbNetworkLabelSet();
    // Both lists; the copy has no owner until one is set.
    TqDbNetworkLabelSet(const TqDbNetworkLabelSet& other);
    // Both lists; the target keeps its owner.
    TqDbNetworkLabelSet& operator=(const TqDbNetworkLabelSet& other);
    ~TqDbNetworkLabelSet() override;

    // The checks of the owner when there is one, else of the set itself.
    virtual void assertReadEnabled() const;
    virtual void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
    virtual void setOwnerDbObject(ZcDbObject* owner);
    // The owner, else the set itself.
    ZcDbObject* ownerDbObject() const;

    // ---- Labels attached to the network
    int labelCount() const;
    ZcDbObjectId labelAt(int index) const;
    void labelAppend(const ZcDbObjectId& id);
    // An index outside the list changes nothing.
    void labelRemoveAt(int index);
    // The first occurrence; an absent id changes nothing.
    void labelRemove(const ZcDbObjectId& id);
    void labelRemoveAll();
    ZcDbObjectIdArray getLabelsArray() const;

    // ---- Crossing labels of other networks that name this one
    int referenceCount() const;
    ZcDbObjectId referenceAt(int index) const;
    void referenceAppend(const ZcDbObjectId& id);
    void referenceRemoveAt(int index);
    void referenceRemove(const ZcDbObjectId& id);
    void referenceRemoveAll();
    ZcDbObjectIdArray getReferencesArray() const;

    // Version 1: the base set, the labels and the references as soft
    // pointers. Version 0 keeps both lists; a newer one answers eMakeMeProxy.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    ZcDbObjectIdArray m_labels;
    ZcDbObjectIdArray m_references;
    ZcDbObject* m_owner = nullptr;
};
