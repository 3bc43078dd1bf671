#pragma once
// TqDbSectionViewGroup ("Группа окон сечения"): the section views made for
// one sample group, in order, with the group plot style that lays them out.
// The sample group lists its view groups and every view knows its group;
// the group erases its views with itself.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstyleentity.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/ge/zcgepoint2d.h"

class TqDbAlignment;
class TqDbSampleGroup;

class TqDbSectionViewGroup : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSectionViewGroup, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // Named "Группа окон сечений"; the owner is not used.
    explicit TqDbSectionViewGroup(ZcDbObject* owner = nullptr);
    TqDbSectionViewGroup(const TqDbSectionViewGroup& other);
    TqDbSectionViewGroup& operator=(const TqDbSectionViewGroup& other);
    ~TqDbSectionViewGroup() override;
    ZcRxObject* clone() const override;

    // ---- The views, in order.
    int viewCount() const;
    // False for the null id.
    bool viewContains(const ZcDbObjectId& id) const;
    // Appends unless the list holds the id already.
    void viewAppend(const ZcDbObjectId& id);
    // The caller keeps the index below viewCount().
    ZcDbObjectId viewAt(int index) const;
    // Nothing outside the list.
    void viewRemoveAt(int index);
    void viewRemove(const ZcDbObjectId& id);
    void viewRemoveAll();
    // A copy of the list; sorted by view name (collation, letter case aside)
    // when asked, views that do not open keeping their place.
    void viewGetObjectIdArray(ZcDbObjectIdArray& ids, bool sorted) const;
    // The sample lines of the views that open, in list order, sorted by
    // station when asked.
    void lineGetObjectIdArray(ZcDbObjectIdArray& ids, bool sorted) const;

    ZcDbObjectId sampleGroupId() const;
    void setSampleGroupId(const ZcDbObjectId& id);
    ZcDbObjectId groupPlotStyle() const;
    void setGroupPlotStyle(const ZcDbObjectId& id);

    // Has the group plot style lay the views out; nothing without a style.
    void plotViews(const ZcGePoint2d& base, TqDbAlignment* alignment);
    // Enters the group in its sample group's list of view groups; false when
    // the sample group must be opened here and does not open.
    bool updateReferences(TqDbSampleGroup* sampleGroup);
    // Gives every view this group's id; true when a view changed.
    bool fixReferences();
    // The smallest and largest station of the views' sample lines; -1e20
    // without any.
    double startViewStation() const;
    double endViewStation() const;

    bool isChildObjectsOnLockedLayer() const override;

    // Version 1: sample group, plot style, the views. A newer version
    // answers eMakeMeProxy (301).
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

protected:
    // Leaves its sample group (unless that is erasing it) and erases or
    // unerases its views with the view switch off.
    Zcad::ErrorStatus subErase(bool erasing) override;

private:
    double viewStation(bool lowest) const;

    ZcDbObjectId m_sampleGroupId;
    ZcDbObjectIdArray m_views;
    ZcDbObjectId m_groupPlotStyle;
};
