#pragma once
// The label set of a geological section view, a record the view owns: the
// ids of the view's label entities in the order added, and the label
// records older drawings kept inside the view until loading turns them into
// label entities. It owns the records, not the label entities.
#include <cstdint>
#include <memory>
#include <vector>

#include "tqgeologyobjects/tqrsgeologysectionviewlabel.h"
#include "tqobjects/tqrsobject.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbDwgFiler;

class TqRsGeologySectionViewLabelSet : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 2;

    explicit TqRsGeologySectionViewLabelSet(ZcDbObject* owner = nullptr);
    // Copies take the label ids only; the old records stay with their set.
    TqRsGeologySectionViewLabelSet(const TqRsGeologySectionViewLabelSet& other);
    TqRsGeologySectionViewLabelSet& operator=(const TqRsGeologySectionViewLabelSet& other);
    ~TqRsGeologySectionViewLabelSet() override;

    int count() const;
    // The id at the index; null outside the list.
    ZcDbObjectId at(int index) const;
    void append(const ZcDbObjectId& id);
    // The first occurrence leaves the list; the entity is not touched.
    void remove(const ZcDbObjectId& id);
    // Erases the label entity at the index and drops its id; nothing outside
    // the list.
    void removeAt(int index);
    ZcDbObjectIdArray getLabelsArray() const;

    // The old records: the set becomes the owner of one appended.
    void append(std::unique_ptr<TqRsGeologySectionViewLabel> record);
    int countOld() const;
    // The record at the index; null outside the list.
    TqRsGeologySectionViewLabel* atOld(int index) const;
    // Deletes the record at the index; nothing outside the list.
    void removeAtOld(int index);
    // Deletes every old record and empties both lists.
    void removeAll();

    void setOwnerDbObject(ZcDbObject* owner) override;

    // Always the current version: the label ids as soft pointers. Reading
    // an older set (version 1) takes its records into the old list.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    std::vector<std::unique_ptr<TqRsGeologySectionViewLabel>> m_old;
    ZcDbObjectIdArray m_labels;
};
