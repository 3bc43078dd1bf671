#pragma once
// TqDbSampleGroup ("Группа линий сечения"): a named set of the sample lines
// of one alignment, by a rule (all lines, the lines of a station range, or
// lines chosen one by one), with the section view groups that lay the views
// of those lines out. Its container lists it and keeps it up to date.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstyleentity.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"

class TqDbAlignment;
class TqDbSections;
class TqDbSectionViewGroup;

namespace TqSc {
enum SampleGroupType : std::int8_t {
    kGroupAllLines = 0,
    kGroupStationRange = 1,
    kGroupChosenLines = 2,
};
}  // namespace TqSc

class TqDbSampleGroup : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSampleGroup, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbSampleGroup();
    TqDbSampleGroup(const TqDbSampleGroup& other);
    TqDbSampleGroup& operator=(const TqDbSampleGroup& other);
    ~TqDbSampleGroup() override;
    ZcRxObject* clone() const override;

    // ---- The container.
    ZcDbObjectId sectionsId() const;
    void setSectionsId(const ZcDbObjectId& id);
    // Fatal when it does not open.
    TqDbSections* sections(ZcDb::OpenMode mode) const;
    // Enters the group in the container's list (once), moving its counter
    // when asked; the container given is used, else the group's own.
    bool updateReferences(bool moveCounter, TqDbSections* sections);

    // ---- Rule and range. The type and the use of the range go together.
    TqSc::SampleGroupType type() const;
    void setType(TqSc::SampleGroupType type);
    bool useRange() const;
    void setUseRange(bool use);
    double startStation() const;
    void setStartStation(double station);
    double endStation() const;
    void setEndStation(double station);

    // ---- Lines.
    int lineCount() const;
    ZcDbObjectId lineAt(int index) const;
    bool lineIsExist(const ZcDbObjectId& id) const;
    // False when the list holds the id already.
    bool lineAppend(const ZcDbObjectId& id);
    void lineRemove(const ZcDbObjectId& id);
    void lineRemoveAll();
    bool lineIsNameExist(const CString& name) const;
    CString lineNextName(const CString& name) const;
    void updateAllLine();
    void lineGetObjectIdArray(ZcDbObjectIdArray& ids, bool sorted) const;
    void sortLines();

    // ---- View groups.
    int viewGroupCount() const;
    ZcDbObjectId viewGroupAt(int index) const;
    bool viewGroupContains(const ZcDbObjectId& id) const;
    // Fatal when it does not open.
    TqDbSectionViewGroup* viewGroup(int index, ZcDb::OpenMode mode) const;
    ZcDbObjectId viewGroupAtName(const CString& name) const;
    bool viewGroupIsNameExist(const CString& name) const;
    CString viewGroupNextName(const CString& name) const;
    bool viewGroupAppend(const ZcDbObjectId& id);
    void viewGroupRemoveAt(int index);
    void viewGroupRemove(const ZcDbObjectId& id);
    void viewGroupRemoveAll();
    void viewGroupGetObjectIdArray(ZcDbObjectIdArray& ids, bool sorted) const;

    // The members by the rule, from the container's lines; with
    // `withViewGroups` the views whose line left the group leave their view
    // groups. False, nothing changed, without an alignment.
    bool updateGroup(TqDbSections* sections, TqDbAlignment* alignment, bool withViewGroups);

    // Kind 9 the view groups, kind 5 their views.
    bool getChildObjects(int kind, ZcDbObjectIdArray& ids) override;
    // A view of a view group on a locked layer.
    bool isChildObjectsOnLockedLayer() const override;

    // Version 1: container, type, use of the range, the range, the lines and
    // the view groups. A newer version answers eMakeMeProxy (301).
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

protected:
    Zcad::ErrorStatus subErase(bool erasing) override;

private:
    ZcDbObjectId m_sectionsId;
    std::int8_t m_type = TqSc::kGroupChosenLines;
    bool m_useRange = false;
    double m_startStation = -1e20;
    double m_endStation = -1e20;
    ZcDbObjectIdArray m_lines;
    ZcDbObjectIdArray m_viewGroups;
};
