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
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgevector2d.h"

class COleVariant;
class TqDbLabelStyle;
class TqDbSectionView;
class TqRsLabelEntity;
class TqStValue;
class ZcGiWorldDraw;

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
    // The owner as a section view; null for another owner.
    TqDbSectionView* ownerView() const;
    // Deletes the older labels and empties both lists; erases no entity.
    void removeAll();

    // The older labels: taken over with the set's owner.
    void append(TqRsSectionViewLabel* record);
    int countOld() const;
    // Null outside the list.
    TqRsSectionViewLabel* atOld(int index) const;
    void removeAtOld(int index);

    // The label entities draw themselves: this only makes the set's owner
    // the view of the set's drawing context.
    void generateLabels(ZcGiWorldDraw* draw, const ZcArray<int>* markers) const;

    // The features of label styles for the older labels: the values and
    // locations of the label entity's kinds (without its anchor point and
    // insertion flags, and without the kind's expressions), answered by the
    // set's own callbacks for the record of the drawing context.
    static void connectToLabelStyleOffsetElevation(TqDbLabelStyle* style);
    static void connectToLabelStyleGrade(TqDbLabelStyle* style);
    static void disconnectFromLabelStyle(TqDbLabelStyle* style);

    // The view and the older label being drawn; both null outside a drawing.
    struct LayoutData {
        TqDbSectionView* view = nullptr;
        TqRsSectionViewLabel* label = nullptr;
    };
    static const LayoutData& layoutData() { return layout_data; }

    // Version 2: the label ids as soft pointers; the older labels are never
    // written. Reading empties both lists; version 1 reads the older labels,
    // stopping at the first that fails with its status (what follows it
    // cannot be told apart); a newer version answers eMakeMeProxy, the set
    // unchanged.
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

protected:
    // 1 with the value, point or direction, 0 without (no view or record in
    // the drawing context, a name or number the kind does not know, a
    // section that does not resolve).
    static int layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                         const TqRsLabelEntity* component);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);
    static int layout_FeatureGetDirection(ZcGeVector2d& direction);

    static LayoutData layout_data;

private:
    ZcDbObjectIdArray m_labels;
    tqsc::RecordList<TqRsSectionViewLabel> m_oldLabels;
};
