#pragma once
// TqDbProfileLabelSet: the ordered label generators a profile (or one of
// its view overrides) carries, or a named set of the style tree. Embedded,
// its checks go to its owner and its generators belong to the owner. A
// generator of minor stations stands after a generator of major stations
// and links to it.
#include "tqbase/tqbsrxclass.h"
#include "tqprofileobjects/tqpfembeddedset.h"
#include "tqprofileobjects/tqrsprofilegenerator.h"
#include "tqstyles/tqdblabelset.h"
#include "zrx/rx/zcarray.h"

class TqDbProfileLabelSet : public TqPfEmbeddedSet<TqDbLabelSet> {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileLabelSet, TqBsAppNameChange);

    TqDbProfileLabelSet();
    TqDbProfileLabelSet(const TqDbProfileLabelSet& other);
    // Copies of the source's generators in its order, minor ones linked to
    // the nearest major one before them.
    TqDbProfileLabelSet& operator=(const TqDbProfileLabelSet& other);
    ~TqDbProfileLabelSet() override;

    // The owner of the set and of every generator.
    void setOwnerDbObject(ZcDbObject* owner) override;

    int count() const;
    // No bounds check: 0 <= index < count().
    TqRsProfileGenerator* at(int index) const;
    // Deletes the generator at `index`; minor generators linked to it lose
    // their link. An index outside the list does nothing.
    void removeAt(int index);
    // Checked for writing, so that undo can bring the list back.
    void removeAll();
    // Ascending by generator type.
    void sort();

    // Takes `generator` and answers true; a minor-station generator that
    // does not follow a major-station one is refused (false) and stays with
    // the caller.
    bool append(TqRsProfileGenerator* generator);
    // A new generator of the type and label style, appended as above; when
    // refused it is not in the set and the caller must delete it.
    TqRsProfileGenerator* append(TqRsProfileGenerator::GeneratorType type,
                                 const ZcDbObjectId& labelStyleId);
    // Takes `generator` at 0 <= index <= count() and answers true (a
    // minor-station one is linked when a major-station one stands before
    // it); any other index is refused and the caller keeps it.
    bool insertAt(int index, TqRsProfileGenerator* generator);
    // The PVIs and the tangents over the whole profile with the standard
    // label styles of the working drawing (null ids where it has none).
    void createDefault();

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // Restores the list as stored. A count that is negative or beyond the
    // data fails with the filer's error; the read stops at a generator that
    // fails, keeping those read before it.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

private:
    // Adds `generator` at the end as stored: a minor-station one is linked
    // to the nearest major-station one before it, or left unlinked.
    void restore(TqRsProfileGenerator* generator);
    // Deletes every generator, unchecked (the callers have checked or the
    // set is going away).
    void deleteGenerators();

    ZcArray<TqRsProfileGenerator*> m_generators;
};
