#pragma once
// TqRsSectionViewLabelSet: the labels of a section view: the ids of its
// label entities, which belong to the drawing, in the order they were made;
// and the labels older drawings kept inside the view, read from a set of
// version 1 and owned by the set.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "tqsectionobjects/tqrssectionviewlabel.h"
#include "tqsectionobjects/tqscrecordlist.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbdwgfiler.h"

class TqRsSectionViewLabelSet : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 2;

    explicit TqRsSectionViewLabelSet(ZcDbObject* owner = nullptr);
    // The other set's label ids (the same entities); older labels are not
    // copied.
    TqRsSectionViewLabelSet(const TqRsSectionViewLabelSet& other);
    TqRsSectionViewLabelSet& operator=(const TqRsSectionViewLabelSet& other);
    ~TqRsSectionViewLabelSet() override;

    void setOwnerDbObject(ZcDbObject* owner) override;

    int count() const;
    // The null id outside the list.
    ZcDbObjectId at(int index) const;
    void append(const ZcDbObjectId& labelId);
    // The first occurrence; the entity stays.
    void remove(const ZcDbObjectId& labelId);
    // Erases the label entity and drops its id; nothing outside the list.
    void removeAt(int index);
    ZcDbObjectIdArray getLabelsArray() const;
    // Deletes the older labels and empties both lists; erases no entity.
    void removeAll();

    // The older labels: taken over with the set's owner.
    void append(TqRsSectionViewLabel* record);
    int countOld() const;
    // Null outside the list.
    TqRsSectionViewLabel* atOld(int index) const;
    void removeAtOld(int index);

    // Version 2: the label ids as soft pointers. Reading empties both
    // lists; version 1 reads the older labels, stopping at the first that
    // fails; a newer version answers eMakeMeProxy, the set unchanged.
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    ZcDbObjectIdArray m_labels;
    tqsc::RecordList<TqRsSectionViewLabel> m_oldLabels;
};
