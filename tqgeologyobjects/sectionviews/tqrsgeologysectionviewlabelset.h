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
#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/ge/zcgevector2d.h"
#include "zrx/rx/zrxerrorstatus.h"

class COleVariant;
class TqDbGeologySectionView;
class TqDbLabelStyle;
class TqRsLabelEntity;
class TqStValue;
class ZcDbDwgFiler;
class ZcGiWorldDraw;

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
    // The owner as a geological section view; null for another owner.
    TqDbGeologySectionView* ownerView() const;

    // Records the owner as the view whose labels draw; the label entities
    // draw themselves, so nothing is drawn here.
    void generateLabels(ZcGiWorldDraw* draw, ZcArray<int>* indexes) const;

    // The features of an old record's label style: the same values and
    // insertion point as a label entity of the view. The callbacks answer
    // for the record of the layout data, nothing while it is unset.
    static void connectToLabelStylePoint(TqDbLabelStyle* style);
    static void disconnectFromLabelStyle(TqDbLabelStyle* style);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);
    static int layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                         const TqRsLabelEntity* component);
    static int layout_FeatureGetDirection(ZcGeVector2d& direction);

    // The view whose labels draw, and the old record the callbacks answer.
    struct LayoutData {
        TqDbGeologySectionView* ownerView = nullptr;
        TqRsGeologySectionViewLabel* label = nullptr;
    };
    static LayoutData layout_data;

    // Always the current version: the label ids as soft pointers. Reading
    // an older set (version 1) takes its records into the old list.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    std::vector<std::unique_ptr<TqRsGeologySectionViewLabel>> m_old;
    ZcDbObjectIdArray m_labels;
};
