#pragma once
// TqDbCrossSectionLabelSet: the ordered label generators of a cross section
// in section views. A named set of the sections style tree stands on its
// own; every cross section and every per-view override embeds one, whose
// checks then go to that owner and whose generators belong to it. A
// minor-offsets generator stands after a major-offsets one and links to it.
#include "tqbase/tqbsrxclass.h"
#include "tqprofileobjects/tqpfembeddedset.h"
#include "tqsectionobjects/tqrscrosssectiongenerator.h"
#include "tqstyles/tqdblabelset.h"
#include "zrx/rx/zcarray.h"

class TqDbCrossSectionLabelSet : public TqPfEmbeddedSet<TqDbLabelSet> {
public:
    TQBS_DECLARE_RX_CLASS(TqDbCrossSectionLabelSet, TqBsAppNameChange);

    TqDbCrossSectionLabelSet();
    TqDbCrossSectionLabelSet(const TqDbCrossSectionLabelSet& other);
    // The base's data, then a copy of each of the other's generators
    // appended in its order.
    TqDbCrossSectionLabelSet& operator=(const TqDbCrossSectionLabelSet& other);
    ~TqDbCrossSectionLabelSet() override;

    // The owner of the set and of every generator.
    void setOwnerDbObject(ZcDbObject* owner) override;

    int count() const;
    // Null outside the list.
    TqRsCrossSectionGenerator* at(int index) const;
    // A new generator of the type with the label style, appended by the rule
    // below; null (nothing made) when the rule refuses it.
    TqRsCrossSectionGenerator* append(TqRsCrossSectionGenerator::GeneratorType type,
                                      const ZcDbObjectId& styleId);
    // Takes the generator and answers true. A minor-offsets generator is
    // taken only right after a major-offsets one, which becomes its major;
    // refused (false), it stays with the caller.
    bool append(TqRsCrossSectionGenerator* generator);
    // Takes the generator when 0 <= index <= count (true); a minor-offsets
    // generator right after a major-offsets one links to it.
    bool insertAt(int index, TqRsCrossSectionGenerator* generator);
    // Deletes the generator; an index outside the list changes nothing.
    void removeAt(int index);
    // Without checks: the destructor empties the set through it.
    void removeAll();
    // Ascending by type.
    void sort();
    // Break points with the point label style "Стандартный", then straights
    // with the tangent label style "Стандартный", of the working drawing's
    // sections style tree (null styles where the tree has none).
    void createDefault();

    // The base, version 1, the count and every generator. Reading replaces
    // the generators; a minor generator the append rule refuses is deleted.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

private:
    void deleteGenerators();

    ZcArray<TqRsCrossSectionGenerator*> m_generators;
};
