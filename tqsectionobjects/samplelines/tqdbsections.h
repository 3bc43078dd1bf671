#pragma once
// The sections container of one alignment: the ids of the alignment's
// sample lines, sample groups and cross-section sources, and the running
// number offered for new groups. The alignment keeps its id; each child
// keeps the container's id and enters itself through its own
// updateReferences. The container answers whether a name is taken and the
// next free one, lists its children sorted for display, and takes its
// children with it when its alignment erases it or leaves the project. It
// draws nothing.
#include <cstdint>
#include <memory>

#include "tqstyles/tqdbstyleentity.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"

class TqDbAlignment;
class TqDbSampleLine;
namespace tqsc {
class LineStations;
}

class TqDbSections : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSections);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbSections();
    ~TqDbSections() override;

    // ---- The alignment.
    ZcDbObjectId alignmentId() const;
    void setAlignmentId(const ZcDbObjectId& id);
    // The alignment opened in the mode (the caller closes it); null, with the
    // host's abort called, when it does not open.
    TqDbAlignment* alignment(ZcDb::OpenMode mode) const;

    // ---- Sample lines.
    int lineCount() const;
    ZcDbObjectId lineAt(int index) const;
    // Appends without looking for the id; true.
    bool lineAppend(const ZcDbObjectId& id);
    void lineRemove(const ZcDbObjectId& id);
    void lineRemoveAll();
    // Whether a line other than `exceptId` has the name, in any letter case;
    // lines that do not open are passed over.
    bool lineIsNameExist(const CString& name, const ZcDbObjectId& exceptId) const;
    CString lineNextName(const CString& name, const ZcDbObjectId& exceptId) const;
    // Has every line that opens redraw.
    void updateAllLines();
    // The first line in list order with that number; null when none.
    ZcDbObjectId lineAtNumber(int number) const;
    // A copy of the list, in ascending station when asked (equal stations
    // keep their order; lines that do not open keep their place).
    void lineGetObjectIdArray(ZcDbObjectIdArray& ids, bool sorted) const;
    // The names (and ids and stations) of the lines that open, in that order.
    void lineGetDataArray(ZcArray<CString>& names, bool sorted, ZcDbObjectIdArray* ids = nullptr,
                          ZcArray<double>* stations = nullptr) const;
    // Puts the list in ascending station, lines of equal stations keeping
    // their order and lines that do not open their places; `line`, when
    // given, is a line of the list the caller holds open, whose station is
    // read from it. The container holds the stations it read (never filed):
    // only the lines new to the list, those whose station changed since in
    // any way (with the module's reactor on or off, or by undo) and `line`
    // are read, and where only one of them changed its station, it alone
    // moves.
    void sortLines(const TqDbSampleLine* line = nullptr);
    // The station of a line as the container holds it, read when it holds
    // none or the line's station changed since; false when the line does
    // not open and was never read.
    bool lineStation(const ZcDbObjectId& id, double& station) const;
    // Whether the list stands as sortLines left it, in ascending station,
    // no line added or moved since.
    bool linesInOrder() const;
    // Whether the id is in the list.
    bool lineIsListed(const ZcDbObjectId& id) const;

    // ---- Sample groups.
    int groupCount() const;
    ZcDbObjectId groupAt(int index) const;
    // Whether a group has the name, in any letter case. A group that does not
    // open is fatal to the host; here it is reported and answers false.
    bool groupIsNameExist(const CString& name) const;
    CString groupNextName(const CString& name) const;
    // Moves the counter first when asked; appends the id unless listed. True
    // when appended.
    bool groupAppend(const ZcDbObjectId& id, bool moveCounter);
    void groupRemove(const ZcDbObjectId& id);
    void groupRemoveAll();
    // Each group that opens takes its lines again by its rule, its view
    // groups letting go of the views whose line left (null alignment: the
    // container's own).
    void updateAllGroups(TqDbAlignment* alignment);
    // The line leaves every group that opens.
    void groupRemoveSampleLine(const ZcDbObjectId& lineId);
    int groupNextCounter() const;
    void moveGroupNextCounter();
    // A copy of the list, sorted when asked: "<ВСЕ ЛИНИИ>" first, then by
    // name in the locale's collation without regard to case.
    void groupGetObjectIdArray(ZcDbObjectIdArray& ids, bool sorted) const;
    // The names (and ids) of the groups that open, in that order.
    void groupGetDataArray(ZcArray<CString>& names, bool sorted,
                           ZcDbObjectIdArray* ids = nullptr) const;

    // ---- Cross-section sources.
    int sourceCount() const;
    ZcDbObjectId sourceAt(int index) const;
    // The source opened in the mode (the caller closes it); null when the
    // index is outside the list or the source does not open.
    TqDbStyleEntity* source(int index, ZcDb::OpenMode mode) const;
    TqDbStyleEntity* source(const CString& name, ZcDb::OpenMode mode) const;
    // The first source of the name in the locale's collation without regard
    // to case; null when none.
    ZcDbObjectId sourceAtName(const CString& name) const;
    bool sourceIsNameExist(const CString& name) const;
    CString sourceNextName(const CString& name) const;
    // Appends the id unless listed; true either way.
    bool sourceAppend(const ZcDbObjectId& id);
    // Nothing for an index outside the list.
    void sourceRemoveAt(int index);
    void sourceRemove(const ZcDbObjectId& id);
    // Empties the list and keeps its storage.
    void sourceRemoveAll();
    // The first source in list order with that number; null when none
    // (sources that do not open are passed over).
    ZcDbObjectId sourceAtNumber(int number) const;
    // A copy of the list, sorted by name when asked.
    void sourceGetObjectIdArray(ZcDbObjectIdArray& ids, bool sorted) const;
    // Appends the name, the type (and the id) of each source that opens, in
    // list order; sorted when asked, what it appended moving together by
    // name in the locale's collation without regard to case.
    void sourceGetDataArray(ZcArray<CString>& names, ZcArray<int>& types, bool sorted,
                            ZcDbObjectIdArray* ids = nullptr) const;

    // ---- Section views.
    // The views of the lines that belong to no view group: for each line
    // that opens, the views of its list that open, in its order; sorted by
    // name when asked. `ids` is emptied first.
    void singleViewGetObjectIdArray(ZcDbObjectIdArray& ids, bool sorted) const;

    // ---- Children and locks.
    // Kind 3 the lines, 7 the groups, 8 the sources; any other kind empties
    // `ids`. True when `ids` is not empty.
    bool getChildObjects(int kind, ZcDbObjectIdArray& ids) override;
    // Whether a line, or a child of a line, lies on a locked layer.
    bool isChildObjectsOnLockedLayer() const override;
    // The container's state and, when asked, its sources', lines' and
    // groups', with each kind's reactor switch off meanwhile.
    void setErasedFromProject(bool erased, bool children) override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    bool subWorldDraw(ZcGiWorldDraw* mode) override;
    void subList() const override;
    // Only an erase that comes from the alignment reaches the children: it
    // is refused (87, nothing erased) while a line lies on a locked layer,
    // and otherwise erases or unerases every source, line and group.
    Zcad::ErrorStatus subErase(bool erasing) override;

private:
    ZcDbObjectId m_alignmentId;
    ZcDbObjectIdArray m_lines;
    ZcDbObjectIdArray m_groups;
    ZcDbObjectIdArray m_sources;
    std::int32_t m_groupCounter = 1;
    std::unique_ptr<tqsc::LineStations> m_lineStations;
};
