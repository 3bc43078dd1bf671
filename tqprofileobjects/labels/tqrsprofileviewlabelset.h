#pragma once
// TqRsProfileViewLabelSet: the label entities of one profile view, by id in
// the order they were added (label i is the view's sub-entity with the
// marker -(i + 1)); the view owns the set and its checks go to the view.
// A set read from an older drawing holds that drawing's label records
// instead (the legacy records), until the module turns them into entities.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgevector2d.h"
#include "zrx/rx/zcarray.h"
#include "zrx/rx/zrxerrorstatus.h"

class COleVariant;
class TqDbLabelStyle;
class TqDbProfileView;
class TqRsLabelEntity;
class TqRsProfileViewLabel;
class TqStValue;
class ZcDbDwgFiler;
class ZcGiWorldDraw;

class TqRsProfileViewLabelSet : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 2;

    explicit TqRsProfileViewLabelSet(ZcDbObject* owner = nullptr);
    // The ids, no owner and no legacy records.
    TqRsProfileViewLabelSet(const TqRsProfileViewLabelSet& other);
    // The ids; the owner stays and the legacy records are dropped.
    TqRsProfileViewLabelSet& operator=(const TqRsProfileViewLabelSet& other);
    ~TqRsProfileViewLabelSet() override;

    // Also the owner of every legacy record.
    void setOwnerDbObject(ZcDbObject* owner) override;
    TqDbProfileView* ownerView() const;

    // ---- Label ids
    int count() const;
    // The null id outside the list.
    ZcDbObjectId at(int index) const;
    // False when the id is listed already (or null).
    bool append(const ZcDbObjectId& id);
    // False when the id is not listed.
    bool remove(const ZcDbObjectId& id);
    // Erases the label entity and drops its id; false outside the list.
    bool removeAt(int index);
    ZcDbObjectIdArray getLabelsArray() const;

    // ---- Legacy records
    int countOld() const;
    // Null outside the list.
    TqRsProfileViewLabel* atOld(int index) const;
    // The set takes the record and becomes its owner's owner.
    void append(TqRsProfileViewLabel* record);
    // Destroys the record; false outside the list.
    bool removeAtOld(int index);

    // Both lists emptied (no write check: the destructor and the reader use it).
    void removeAll();

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // Version 1 holds label records, version 2 ids; a newer one is refused
    // (eMakeMeProxy) with the set unchanged. A count the record cannot hold,
    // or a record that fails, ends the read with its status.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

    // ---- Labelling a legacy record through a label style
    struct LayoutData {
        TqDbProfileView* view = nullptr;
        TqRsProfileViewLabel* label = nullptr;
    };
    // Makes the set's view the current view; draws nothing (labels are
    // entities and draw themselves).
    void generateLabels(ZcGiWorldDraw* draw, const ZcArray<int>* indices) const;
    // The record the callbacks answer for, drawn in the view; nulls end it.
    static void setLayoutRecord(TqDbProfileView* view, TqRsProfileViewLabel* record);
    static const LayoutData& layoutData() { return layout_data; }
    static void disconnectFromLabelStyle(TqDbLabelStyle* style);
    // The record callbacks and the values of a station-elevation or a grade
    // label; the locations without an insertion point, no expressions.
    static void connectToLabelStyleStationElevation(TqDbLabelStyle* style);
    static void connectToLabelStyleDepth(TqDbLabelStyle* style);

protected:
    // 0 without a current view and record.
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);
    static int layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                         const TqRsLabelEntity* component);
    static int layout_FeatureGetDirection(ZcGeVector2d& direction);

    static LayoutData layout_data;

private:
    ZcArray<TqRsProfileViewLabel*> m_records{0, 8};
    ZcDbObjectIdArray m_labelIds{0, 8};
};
