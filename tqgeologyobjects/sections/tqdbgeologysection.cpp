/*
 * Holds a geological section as two separate sets of strata, borders and points, chosen by draw
 * mode, and computes the first set from borehole and site data. analysis derives nodes and edges,
 * fits them to the ground profile, rebuilds the points, extends the sides by the style and draws
 * the aquifer lines. createPolygon has to follow, since it turns nodes and edges into borders and
 * strata. Records find one another by number, so removing one also clears its links elsewhere. A
 * layer drag enters through transformExtendedData, which edits the borehole and runs the whole
 * chain again.
 */
#include "tqgeologyobjects/tqdbgeologysection.h"

#include <algorithm>

#include "tqgeologyobjects/tqdbgeologyaquifer.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysectionstyle.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqgeologyobjects/tqgoobjectsapp.h"
#include "tqgeologyobjects/tqrsgeologyboreholeelement.h"
#include "tqgeologyobjects/tqrsgeologysectionborder.h"
#include "tqgeologyobjects/tqrsgeologysectionlabelset.h"
#include "tqgeologyobjects/tqrsgeologysectionpoint.h"
#include "tqgeologyobjects/tqrsgeologysectionstratum.h"
#include "tqobjects/tqobfunctions.h"
#include "tqutilities/tqutmessages.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologySection, L"TqDbStyleEntity", 0, L"TQDBGEOLOGYSECTION",
                     {TqGo::kModuleName, L"Разрез", TqGo::kFillerTabsBlank})

namespace {

// Fills both coordinates of a bottom-border entry whose node number lies outside the list, so that
// the border keeps one entry for each number.
constexpr double kSectionNoValue = -1e20;
// The message box's exclamation sign.
constexpr unsigned kSectionExclamation = 48;
constexpr const wchar_t* kSectionNoLithology =
    L"Не возможно произвести рассчет. В одной из выработок отсутствует литология.";

// The node of a 1-based number; null outside the list.
const ZcGePoint2d* sectionNode(const ZcArray<ZcGePoint2d>& nodes, int number) {
    // Number 1 gives nodes[0]. The pointer leads into the list itself, so it holds only while the
    // list is neither changed nor destroyed.
    return number >= 1 && number <= nodes.length() ? &nodes[number - 1] : nullptr;
}

}  // namespace

TqDbGeologySection::TqDbGeologySection() : m_pLabelSet(new TqRsGeologySectionLabelSet(this)) {}

// The label set is created before the assignment because operator= writes through m_pLabelSet.
// Both record sets are still empty then, so copyRecords has nothing to delete.
TqDbGeologySection::TqDbGeologySection(const TqDbGeologySection& other)
    : TqDbStyleEntity(), m_pLabelSet(new TqRsGeologySectionLabelSet(this)) {
    *this = other;
}

TqDbGeologySection& TqDbGeologySection::operator=(const TqDbGeologySection& other) {
    assertWriteEnabled();
    // Without this exit copyRecords would delete the very records it is about to copy.
    if (this == &other) return *this;
    TqDbStyleEntity::operator=(other);
    m_bCorrect = other.m_bCorrect;
    // Placed labels stay with their section: the set's assignment carries none.
    *m_pLabelSet = *other.m_pLabelSet;
    // The owner is set after the assignment, so the set refers to this section whatever the
    // assignment carried over.
    m_pLabelSet->setOwnerDbObject(this);
    m_descriptiveAdjectives = other.m_descriptiveAdjectives;
    m_contentsList = other.m_contentsList;
    copyRecords(other.m_set0, m_set0);
    copyRecords(other.m_set1, m_set1);
    m_analysisPoints = other.m_analysisPoints;
    m_analysisIndices = other.m_analysisIndices;
    m_autoCorrelationMode = other.m_autoCorrelationMode;
    m_fragmentDescription = other.m_fragmentDescription;
    m_topBorder = other.m_topBorder;
    m_bottomBorder = other.m_bottomBorder;
    m_aquiferBorders = other.m_aquiferBorders;
    m_correlationElements = other.m_correlationElements;
    m_polygonNodes = other.m_polygonNodes;
    m_polygonContents = other.m_polygonContents;
    m_polygonPoints1 = other.m_polygonPoints1;
    m_polygonPoints2 = other.m_polygonPoints2;
    m_polygonData = other.m_polygonData;
    m_geologyExtendedDataId = other.m_geologyExtendedDataId;
    m_profileNodeData = other.m_profileNodeData;
    // The drag flag, the dragged borehole and the layer edits are not copied; they stay as they
    // were in this section.
    return *this;
}

// The section owns the records of both sets and its label set. The extended data, and through it
// the site and the boreholes, are separate database objects known by id, so they are left alone
// here.
TqDbGeologySection::~TqDbGeologySection() {
    for (RecordSet* set : {&m_set0, &m_set1}) {
        for (TqRsGeologySectionStratum* stratum : set->strata) delete stratum;
        for (TqRsGeologySectionBorder* border : set->borders) delete border;
        for (TqRsGeologySectionPoint* point : set->points) delete point;
    }
    delete m_pLabelSet;
}

ZcRxObject* TqDbGeologySection::clone() const {
    assertReadEnabled();
    return new TqDbGeologySection(*this);
}

CString TqDbGeologySection::objectTypeName() const {
    return L"Разрез";
}

Zcad::ErrorStatus TqDbGeologySection::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {32D06C5F-035A-40A7-8564-D13B4A10EF43}
    *classId = CLSID{0x32D06C5F, 0x035A, 0x40A7, {0x85, 0x64, 0xD1, 0x3B, 0x4A, 0x10, 0xEF, 0x43}};
    return Zcad::eOk;
}

// ---- Record sets

TqDbGeologySection::RecordSet* TqDbGeologySection::setOf(TqGo::SectionDrawMode mode) {
    // A mode other than these two gives null. That can happen, as getPointCoordiante casts a plain
    // int to the mode; the callers then treat the set as empty or do nothing.
    return mode == TqGo::kSectionDrawMode0   ? &m_set0
           : mode == TqGo::kSectionDrawMode1 ? &m_set1
                                             : nullptr;
}

const TqDbGeologySection::RecordSet* TqDbGeologySection::setOf(TqGo::SectionDrawMode mode) const {
    return mode == TqGo::kSectionDrawMode0   ? &m_set0
           : mode == TqGo::kSectionDrawMode1 ? &m_set1
                                             : nullptr;
}

// Replaces the records of one set by deep copies owned by this section. The links need no
// translation: borders, points and strata look each other up by number within their own section,
// so a copied border finds the copied points. The two sets must be different objects, because the
// target is emptied before the source is read.
void TqDbGeologySection::copyRecords(const RecordSet& from, RecordSet& to) {
    for (TqRsGeologySectionStratum* stratum : to.strata) delete stratum;
    for (TqRsGeologySectionBorder* border : to.borders) delete border;
    for (TqRsGeologySectionPoint* point : to.points) delete point;
    to.strata.setLogicalLength(0);
    to.borders.setLogicalLength(0);
    to.points.setLogicalLength(0);
    for (const TqRsGeologySectionStratum* stratum : from.strata) {
        auto* copy = new TqRsGeologySectionStratum(*stratum);
        copy->setOwnerDbObject(this);
        to.strata.append(copy);
    }
    for (const TqRsGeologySectionPoint* point : from.points) {
        auto* copy = new TqRsGeologySectionPoint(*point);
        copy->setOwnerDbObject(this);
        to.points.append(copy);
    }
    for (const TqRsGeologySectionBorder* border : from.borders) {
        auto* copy = new TqRsGeologySectionBorder(*border);
        copy->setOwnerDbObject(this);
        to.borders.append(copy);
    }
    to.edgeStarts = from.edgeStarts;
    to.edgeEnds = from.edgeEnds;
}

// The set takes over the stratum and deletes it later. If the mode names neither set, nothing is
// stored and the stratum still belongs to the caller; borderAppend and pointAppend work the same
// way. Linking the record with its neighbours is left to the caller, as createPolygon does.
void TqDbGeologySection::stratumAppend(TqRsGeologySectionStratum* stratum,
                                       TqGo::SectionDrawMode mode) {
    assertWriteEnabled();
    RecordSet* set = setOf(mode);
    if (!set || !stratum) return;
    stratum->setOwnerDbObject(this);
    set->strata.append(stratum);
}

void TqDbGeologySection::borderAppend(TqRsGeologySectionBorder* border,
                                      TqGo::SectionDrawMode mode) {
    assertWriteEnabled();
    RecordSet* set = setOf(mode);
    if (!set || !border) return;
    border->setOwnerDbObject(this);
    set->borders.append(border);
}

void TqDbGeologySection::pointAppend(TqRsGeologySectionPoint* point, TqGo::SectionDrawMode mode) {
    assertWriteEnabled();
    RecordSet* set = setOf(mode);
    if (!set || !point) return;
    point->setOwnerDbObject(this);
    set->points.append(point);
}

namespace {

template <class Record>
Record* sectionRecordAt(const ZcArray<Record*>& list, int index) {
    return index >= 0 && index < list.length() ? list[index] : nullptr;
}

// Searches by the record's own number, which need not be its place in the list: after
// createPolygon the border at index 0 has number 1. With duplicate numbers the first record wins.
template <class Record>
Record* sectionRecordOfNumber(const ZcArray<Record*>& list, int number) {
    for (Record* record : list)
        if (record->number() == number) return record;
    return nullptr;
}

}  // namespace

TqRsGeologySectionStratum* TqDbGeologySection::stratumAt(int index,
                                                         TqGo::SectionDrawMode mode) const {
    assertReadEnabled();
    const RecordSet* set = setOf(mode);
    return set ? sectionRecordAt(set->strata, index) : nullptr;
}

TqRsGeologySectionBorder* TqDbGeologySection::borderAt(int index,
                                                       TqGo::SectionDrawMode mode) const {
    assertReadEnabled();
    const RecordSet* set = setOf(mode);
    return set ? sectionRecordAt(set->borders, index) : nullptr;
}

TqRsGeologySectionPoint* TqDbGeologySection::pointAt(int index, TqGo::SectionDrawMode mode) const {
    assertReadEnabled();
    const RecordSet* set = setOf(mode);
    return set ? sectionRecordAt(set->points, index) : nullptr;
}

TqRsGeologySectionStratum* TqDbGeologySection::stratumAtNumber(int number,
                                                               TqGo::SectionDrawMode mode) const {
    const RecordSet* set = setOf(mode);
    return set ? sectionRecordOfNumber(set->strata, number) : nullptr;
}

TqRsGeologySectionBorder* TqDbGeologySection::borderAtNumber(int number,
                                                             TqGo::SectionDrawMode mode) const {
    const RecordSet* set = setOf(mode);
    return set ? sectionRecordOfNumber(set->borders, number) : nullptr;
}

TqRsGeologySectionPoint* TqDbGeologySection::pointAtNumber(int number,
                                                           TqGo::SectionDrawMode mode) const {
    const RecordSet* set = setOf(mode);
    return set ? sectionRecordOfNumber(set->points, number) : nullptr;
}

int TqDbGeologySection::stratumCount(TqGo::SectionDrawMode mode) const {
    assertReadEnabled();
    const RecordSet* set = setOf(mode);
    return set ? set->strata.length() : 0;
}

int TqDbGeologySection::borderCount(TqGo::SectionDrawMode mode) const {
    assertReadEnabled();
    const RecordSet* set = setOf(mode);
    return set ? set->borders.length() : 0;
}

int TqDbGeologySection::pointCount(TqGo::SectionDrawMode mode) const {
    assertReadEnabled();
    const RecordSet* set = setOf(mode);
    return set ? set->points.length() : 0;
}

// The links go first and the delete comes last, because the stratum's number is still needed to
// find them. The inner while loop also strips a number that a border lists more than once.
void TqDbGeologySection::stratumRemoveAt(int index, TqGo::SectionDrawMode mode) {
    assertWriteEnabled();
    RecordSet* set = setOf(mode);
    if (!set || index < 0 || index >= set->strata.length()) return;
    TqRsGeologySectionStratum* stratum = set->strata[index];
    // The borders it listed no longer bound it.
    for (TqRsGeologySectionBorder* border : set->borders)
        while (border->stratumContains(stratum->number())) border->stratumRemove(stratum->number());
    stratum->borderRemoveAll();
    delete stratum;
    set->strata.removeAt(index);
}

void TqDbGeologySection::borderRemoveAt(int index, TqGo::SectionDrawMode mode) {
    assertWriteEnabled();
    RecordSet* set = setOf(mode);
    if (!set || index < 0 || index >= set->borders.length()) return;
    TqRsGeologySectionBorder* border = set->borders[index];
    const int number = border->number();
    // The loops walk the border's own lists and change only those of the points and strata, so the
    // indices stay valid. Numbers that no record bears are passed over.
    for (int i = 0; i < border->pointCount(); ++i)
        if (TqRsGeologySectionPoint* point = pointAtNumber(border->pointNumberAt(i), mode))
            point->borderRemove(number);
    for (int i = 0; i < border->stratumCount(); ++i)
        if (TqRsGeologySectionStratum* stratum = stratumAtNumber(border->stratumNumberAt(i), mode))
            stratum->borderRemove(number);
    delete border;
    set->borders.removeAt(index);
}

void TqDbGeologySection::pointRemoveAt(int index, TqGo::SectionDrawMode mode) {
    assertWriteEnabled();
    RecordSet* set = setOf(mode);
    if (!set || index < 0 || index >= set->points.length()) return;
    TqRsGeologySectionPoint* point = set->points[index];
    // The borders are told before the point is deleted, because pointRemove takes the point itself
    // and not its number.
    for (int i = 0; i < point->borderCount(); ++i)
        if (TqRsGeologySectionBorder* border = borderAtNumber(point->borderNumberAt(i), mode))
            border->pointRemove(point);
    delete point;
    set->points.removeAt(index);
}

// The three clear methods delete one kind of record and empty the lists that named it in the other
// records, so that no number is left without its record. They do not check for write access
// themselves; the RemoveAll methods, analysis and createPolygon do that before calling them.
void TqDbGeologySection::stratumClear(TqGo::SectionDrawMode mode) {
    RecordSet* set = setOf(mode);
    if (!set) return;
    for (TqRsGeologySectionStratum* stratum : set->strata) delete stratum;
    set->strata.setLogicalLength(0);
    for (TqRsGeologySectionBorder* border : set->borders) border->stratumRemoveAll();
}

// Borders are named by points and by strata, so two kinds of list are emptied. The strata
// themselves stay in the set without borders, and createPolygon relies on that to use them again.
void TqDbGeologySection::borderClear(TqGo::SectionDrawMode mode) {
    RecordSet* set = setOf(mode);
    if (!set) return;
    for (TqRsGeologySectionBorder* border : set->borders) delete border;
    set->borders.setLogicalLength(0);
    for (TqRsGeologySectionPoint* point : set->points) point->borderRemoveAll();
    for (TqRsGeologySectionStratum* stratum : set->strata) stratum->borderRemoveAll();
}

void TqDbGeologySection::pointClear(TqGo::SectionDrawMode mode) {
    RecordSet* set = setOf(mode);
    if (!set) return;
    for (TqRsGeologySectionPoint* point : set->points) delete point;
    set->points.setLogicalLength(0);
    for (TqRsGeologySectionBorder* border : set->borders) border->pointRemoveAll();
}

void TqDbGeologySection::stratumRemoveAll(TqGo::SectionDrawMode mode) {
    assertWriteEnabled();
    stratumClear(mode);
}

void TqDbGeologySection::borderRemoveAll(TqGo::SectionDrawMode mode) {
    assertWriteEnabled();
    borderClear(mode);
}

void TqDbGeologySection::pointRemoveAll(TqGo::SectionDrawMode mode) {
    assertWriteEnabled();
    pointClear(mode);
}

// Both lists are emptied first, so a mode that names no set gives empty lists and not the caller's
// old content.
void TqDbGeologySection::getEdges(ZcArray<int>& starts, ZcArray<int>& ends,
                                  TqGo::SectionDrawMode mode) const {
    assertReadEnabled();
    starts.setLogicalLength(0);
    ends.setLogicalLength(0);
    if (const RecordSet* set = setOf(mode)) {
        starts = set->edgeStarts;
        ends = set->edgeEnds;
    }
}

void TqDbGeologySection::setEdges(const ZcArray<int>& starts, const ZcArray<int>& ends,
                                  TqGo::SectionDrawMode mode) {
    assertWriteEnabled();
    if (RecordSet* set = setOf(mode)) {
        set->edgeStarts = starts;
        set->edgeEnds = ends;
    }
}

// Makes a point for the first set but does not store it: until pointAppend takes it over, it
// belongs to the caller. The callers here pass the point's future index as its number, so numbers
// of points count from 0.
TqRsGeologySectionPoint* TqDbGeologySection::newFreePoint(int number, const ZcGePoint2d& position) {
    auto* point = new TqRsGeologySectionPoint(this, TqGo::kSectionDrawMode0);
    point->setNumber(number);
    point->setType(TqRsGeologySectionPoint::kFree);
    point->setPosition(position);
    return point;
}

TqRsGeologySectionLabelSet& TqDbGeologySection::labelSet() const {
    return *m_pLabelSet;
}

// The object comes back open for read and the caller has to close it; until then it cannot be
// opened for write elsewhere. An id that does not open gives null. The same holds for style().
TqDbGeologyExtendedData* TqDbGeologySection::extendedData() const {
    assertReadEnabled();
    TqDbGeologyExtendedData* data = nullptr;
    return zcdbOpenObject(data, m_geologyExtendedDataId, ZcDb::kForRead) == Zcad::eOk ? data
                                                                                      : nullptr;
}

TqDbGeologySectionStyle* TqDbGeologySection::style() const {
    assertReadEnabled();
    TqDbGeologySectionStyle* opened = nullptr;
    return zcdbOpenObject(opened, styleId(), ZcDb::kForRead) == Zcad::eOk ? opened : nullptr;
}

bool TqDbGeologySection::analysisAlternative() {
    assertWriteEnabled();
    return true;
}

const ZcArray<DescriptiveAdjectives>& TqDbGeologySection::descriptiveAdjectives() const {
    assertReadEnabled();
    return m_descriptiveAdjectives;
}

const ZcArray<ContentsList>& TqDbGeologySection::contentsList() const {
    assertReadEnabled();
    return m_contentsList;
}

const ZcArray<int>& TqDbGeologySection::fragmentDescription() const {
    assertReadEnabled();
    return m_fragmentDescription;
}

// ---- Erasing

Zcad::ErrorStatus TqDbGeologySection::subErase(bool erasing) {
    // Only the object that owns the section, or a layer that allows it,
    // erases it.
    if (!isParentForErase() && !tqobIsEraseEnabled())
        return isUndoing() ? Zcad::eOk : static_cast<Zcad::ErrorStatus>(1);
    // A refused call has already returned without reaching the base class, with eOk while undoing
    // and an error status otherwise. The test does not look at erasing, so it holds for unerasing
    // as well.
    return TqDbStyleEntity::subErase(erasing);
}

// ---- Plain fields

ZcDbObjectId TqDbGeologySection::geologyExtendedDataId() const {
    assertReadEnabled();
    return m_geologyExtendedDataId;
}

void TqDbGeologySection::setGeologyExtendedDataId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_geologyExtendedDataId = id;
    // Enters the link in the other direction too, so that the extended data knows its section.
    // objectId() is null until the section has been added to a database, so the call belongs after
    // that. If the data cannot be opened, the id is stored all the same.
    ZcDbObjectPointer<TqDbGeologyExtendedData> data(id, ZcDb::kForWrite);
    if (data.openStatus() == Zcad::eOk) data->setSecionId(objectId());
}

bool TqDbGeologySection::isCorrect() const {
    assertReadEnabled();
    return m_bCorrect;
}

int TqDbGeologySection::autoCorrelationMode() const {
    assertReadEnabled();
    return m_autoCorrelationMode;
}

void TqDbGeologySection::setAutoCorrelationMode(int mode) {
    assertWriteEnabled();
    m_autoCorrelationMode = mode;
}

void TqDbGeologySection::correlationElementAppend(int element) {
    assertWriteEnabled();
    m_correlationElements.append(element);
}

int TqDbGeologySection::correlationElementAt(int index) const {
    assertReadEnabled();
    return m_correlationElements[index];
}

void TqDbGeologySection::correlationElementRemoveAt(int index) {
    assertWriteEnabled();
    if (index >= 0 && index < m_correlationElements.length()) m_correlationElements.removeAt(index);
}

int TqDbGeologySection::correlationElementCount() const {
    assertReadEnabled();
    return m_correlationElements.length();
}

void TqDbGeologySection::correlationElementRemoveAll() {
    assertWriteEnabled();
    m_correlationElements.setLogicalLength(0);
}

// Point i lands at place i, so node number n of the computations is the point at index n - 1. A
// mode that names no set leaves the list empty.
void TqDbGeologySection::getPointCoordiante(ZcArray<ZcGePoint2d>& points, int mode) const {
    assertReadEnabled();
    points.setLogicalLength(0);
    if (const RecordSet* set = setOf(static_cast<TqGo::SectionDrawMode>(mode)))
        for (const TqRsGeologySectionPoint* point : set->points) points.append(point->position());
}

int TqDbGeologySection::getSectionSurfaceBorder(ZcArray<ZcGePoint2d>& points) const {
    assertReadEnabled();
    // The border is added behind whatever the list already holds, whereas getSectionBottomBorder
    // replaces the content.
    points.append(m_topBorder);
    return 1;
}

void TqDbGeologySection::getSectionBottomBorder(ZcArray<ZcGePoint2d>& points) const {
    assertReadEnabled();
    points = m_bottomBorder;
}

int TqDbGeologySection::polygonCount() const {
    assertReadEnabled();
    return m_polygonContents.length();
}

void TqDbGeologySection::getPolygon(int index, int& element, ZcArray<int>& nodes) const {
    assertReadEnabled();
    // A bad index gives element 0 and no nodes.
    nodes.setLogicalLength(0);
    element = 0;
    if (index < 0 || index >= m_polygonContents.length()) return;
    const ContentsList& run = m_polygonContents[index];
    element = run.content;
    // first and last count from 1 and are both included: a run from 4 to 6 takes places 3, 4 and 5
    // of m_polygonNodes. Places outside the list are skipped, so the result can be shorter than
    // the run.
    for (int p = run.first - 1; p <= run.last - 1; ++p)
        if (p >= 0 && p < m_polygonNodes.length()) nodes.append(m_polygonNodes[p]);
}

// ---- Analysis

bool TqDbGeologySection::analysis(bool correlate) {
    // With correlate, nodes, contents and edges are computed afresh from the site; without it the
    // present points serve as nodes, and the stored contents and edges go in as they are. The old
    // points are replaced only after the last computation that can fail has succeeded. The new
    // points have no borders until createPolygon runs.
    assertWriteEnabled();
    ZcDbObjectPointer<TqDbGeologyExtendedData> data(m_geologyExtendedDataId, ZcDb::kForRead);
    if (data.openStatus() != Zcad::eOk) return false;
    for (int i = 0; i < data->boreholeCount(); ++i) {
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(data->boreholeId(i), ZcDb::kForRead);
        if (borehole.openStatus() == Zcad::eOk && borehole->elementCount() == 0) {
            // Closed first, so that the extended data is not held open while the message is shown.
            data.close();
            tqutMessage(kSectionNoLithology, kSectionExclamation);
            return false;
        }
    }
    ZcArray<DescriptiveAdjectives> siteAdjectives;
    ZcArray<ZcGePoint3d> sitePoints;
    ZcArray<ContentsList> siteContents;
    ZcDbObjectIdArray siteBoreholes;
    {
        // A section whose site is gone cannot be computed; the drawing goes on.
        ZcDbObjectPointer<TqDbGeologySite> site(data->geologySiteId(), ZcDb::kForRead);
        if (site.openStatus() != Zcad::eOk) return false;
        site->getDescriptiveAdjectives(siteAdjectives, sitePoints, siteContents);
        site->boreholeObjectIdArray(siteBoreholes);
    }
    ZcArray<ZcGePoint2d> nodes;
    if (correlate) {
        // Each projected borehole by its 1-based place in the site, negative
        // unless its layers are extended in depth; the list ends at the
        // first borehole the site does not hold.
        ZcArray<int> boreholes;
        for (int i = 0; i < data->boreholeCount(); ++i) {
            const ZcDbObjectId id = data->boreholeId(i);
            int sign = 1;
            {
                ZcDbObjectPointer<TqDbGeologyBorehole> borehole(id, ZcDb::kForRead);
                if (borehole.openStatus() == Zcad::eOk && !borehole->depthExtrapolation())
                    sign = -1;
            }
            const int at = siteBoreholes.find(id);
            if (at < 0) break;
            // The third borehole of the site is passed as 3 when its layers are extended in depth,
            // otherwise as -3. Places have to count from 1 for this, since 0 could not carry a
            // sign.
            boreholes.append(sign * (at + 1));
        }
        m_descriptiveAdjectives.setLogicalLength(0);
        m_contentsList.setLogicalLength(0);
        m_set0.edgeStarts.setLogicalLength(0);
        m_set0.edgeEnds.setLogicalLength(0);
        // Contents and edges go straight into the section's fields. The nodes stay in a local
        // list, as they still have to be fitted to the profile before they become points. A
        // nonzero result means failure.
        if (TqGeGeology::math_CreateSectionDescriptiveAdjectives(
                siteAdjectives, sitePoints, siteContents, boreholes, m_descriptiveAdjectives, nodes,
                m_contentsList, m_set0.edgeStarts, m_set0.edgeEnds, m_analysisPoints,
                m_analysisIndices, m_correlationElements, m_autoCorrelationMode + 2) != 0)
            return false;
    } else {
        getPointCoordiante(nodes, TqGo::kSectionDrawMode0);
    }
    ZcArray<ZcGePoint2d> boreholePoints;
    for (int i = 0; i < data->boreholeCount(); ++i) {
        // In section coordinates x is the station along the section and y the elevation. The
        // station comes from the plan position given by boreholePosition(i, 1), the elevation from
        // the z of boreholePosition(i, 0).
        const ZcGePoint3d own = data->boreholePosition(i, 1);
        const double station = data->stationOffset(ZcGePoint2d(own.x, own.y)).x;
        boreholePoints.append(ZcGePoint2d(station, data->boreholePosition(i, 0).z));
    }
    // The profile is read while the extended data is still open. It must be in place before the
    // recalculation and before createAquiferBorder, which cuts the water lines against it.
    m_topBorder.setLogicalLength(0);
    data->getSectionProfile(m_topBorder);
    data.close();
    if (TqGeGeology::math_RecalculateSectionByProfile(nodes, m_contentsList, m_set0.edgeStarts,
                                                      m_set0.edgeEnds, m_profileNodeData,
                                                      boreholePoints, m_topBorder, 1.0) != 0)
        return false;
    pointClear(TqGo::kSectionDrawMode0);
    for (int i = 0; i < nodes.length(); ++i) {
        TqRsGeologySectionPoint* point = newFreePoint(i, nodes[i]);
        // Nodes and adjectives run in parallel from the start: adjective i describes node i. Nodes
        // beyond the last adjective count as 0 and stay free points.
        const int borehole =
            i < m_descriptiveAdjectives.length() ? m_descriptiveAdjectives[i].boreholeNumber : 0;
        if (borehole != 0) {
            // A node on a borehole: the borehole and the elements above and
            // below it, from the layer code.
            point->setType(TqRsGeologySectionPoint::kBorehole);
            // A nonzero number outside the site's list still makes a borehole point, but one
            // without a borehole id.
            if (borehole >= 1 && borehole <= siteBoreholes.length())
                point->setBoreholeId(siteBoreholes[borehole - 1]);
            const int code = m_descriptiveAdjectives[i].elementCode;
            // The code packs two numbers that count from 1, with 0 for none, while the points
            // store them counted from 0. So 3004 gives top element 2 and bottom element 3, 3000
            // sets only the top and 4 only the bottom.
            if (code / 1000 > 0) point->setTopElementNumber(code / 1000 - 1);
            if (code % 1000 > 0) point->setBottomElementNumber(code % 1000 - 1);
        }
        pointAppend(point, TqGo::kSectionDrawMode0);
    }
    // Both steps work on what was just stored: the first adds, drops or moves points behind the
    // described ones, the second reads m_topBorder. Their results are ignored, so without a style
    // the section is simply not extended and the answer is still true.
    updateSectionByStyle();
    createAquiferBorder();
    return true;
}

bool TqDbGeologySection::createPolygon() {
    assertWriteEnabled();
    m_polygonNodes.setLogicalLength(0);
    m_polygonContents.setLogicalLength(0);
    // Set back to true only at the very end, so each early return below leaves isCorrect() false.
    m_bCorrect = false;
    ZcArray<ZcGePoint2d> nodes;
    getPointCoordiante(nodes, TqGo::kSectionDrawMode0);
    ZcArray<int> upper, lower;
    TqGeGeology::math_CreatePolygon(m_descriptiveAdjectives, nodes, m_contentsList,
                                    m_set0.edgeStarts, m_set0.edgeEnds, m_profileNodeData,
                                    m_polygonNodes, m_polygonContents, upper, lower,
                                    m_polygonPoints1, m_polygonPoints2, m_polygonData);
    // The call above was given these two lists as well; they are emptied so that the borders come
    // from math_GetSectionBorder alone.
    upper.setLogicalLength(0);
    lower.setLogicalLength(0);
    const int found =
        TqGeGeology::math_GetSectionBorder(nodes, m_set0.edgeStarts, m_set0.edgeEnds, upper, lower);
    // A top border naming no node keeps the one there is; so does a failed
    // computation.
    bool topComplete = found == 0 && !upper.isEmpty();
    for (int number : upper)
        if (!sectionNode(nodes, number)) topComplete = false;
    // All numbers were checked above, so sectionNode cannot give null in this loop. One bad
    // number, say 12 among 10 nodes, keeps the whole former border and does not merely shorten the
    // new one.
    if (topComplete) {
        m_topBorder.setLogicalLength(0);
        for (int number : upper) m_topBorder.append(*sectionNode(nodes, number));
    }
    // Unlike the top border, the bottom one is replaced in any case, even after a failed
    // computation.
    m_bottomBorder.setLogicalLength(0);
    for (int number : lower) {
        const ZcGePoint2d* node = sectionNode(nodes, number);
        m_bottomBorder.append(node ? *node : ZcGePoint2d(kSectionNoValue, kSectionNoValue));
    }
    // From here to borderClear a return leaves the former strata and borders in place; only the
    // polygon lists and the section's outer borders may already be new.
    if (found != 0) return false;
    if (TqGeGeology::math_getFragmentDescription(m_polygonNodes, m_polygonContents,
                                                 m_set0.edgeStarts, m_set0.edgeEnds,
                                                 m_fragmentDescription) != 0)
        return false;
    ZcDbObjectIdArray elements;
    {
        // Without its site the strata cannot name their elements; the
        // section stays incorrect and the drawing goes on.
        ZcDbObjectPointer<TqDbGeologyExtendedData> data(m_geologyExtendedDataId, ZcDb::kForRead);
        if (data.openStatus() != Zcad::eOk) return false;
        ZcDbObjectPointer<TqDbGeologySite> site(data->geologySiteId(), ZcDb::kForRead);
        if (site.openStatus() != Zcad::eOk) return false;
        site->elementObjectIdArray(elements);
    }
    borderClear(TqGo::kSectionDrawMode0);
    for (int k = 0; k < m_polygonContents.length(); ++k) {
        const ContentsList& run = m_polygonContents[k];
        const int element = run.content;
        // Several polygons can hold the same element. They share one stratum, found by the element
        // number, and each adds its own border to it. A stratum left from an earlier run is used
        // again and keeps its element id.
        TqRsGeologySectionStratum* stratum = stratumAtNumber(element, TqGo::kSectionDrawMode0);
        if (!stratum) {
            stratum = new TqRsGeologySectionStratum(this, TqGo::kSectionDrawMode0);
            stratum->setNumber(element);
            // Element number 0 stands for no element.
            if (element >= 1 && element <= elements.length())
                stratum->setElementId(elements[element - 1]);
            stratumAppend(stratum, TqGo::kSectionDrawMode0);
        }
        auto* border = new TqRsGeologySectionBorder(this, TqGo::kSectionDrawMode0);
        // Border numbers count from 1, so polygon 0 becomes border 1.
        border->setNumber(k + 1);
        for (int p = run.first - 1; p <= run.last - 1; ++p) {
            if (p < 0 || p >= m_polygonNodes.length()) continue;
            // Polygon nodes count from 1 and pointAt from 0: node 7 is the point at index 6.
            TqRsGeologySectionPoint* point =
                pointAt(m_polygonNodes[p] - 1, TqGo::kSectionDrawMode0);
            if (!point) continue;
            // Each link is entered on both sides, because the removal methods start from one
            // record and look up its partners by the numbers it lists.
            border->pointAppend(point);
            point->borderAppend(border);
        }
        stratum->borderAppend(border);
        border->stratumAppend(stratum);
        borderAppend(border, TqGo::kSectionDrawMode0);
    }
    // borderClear left the old strata without borders, so those still without one have no polygon
    // any more. The loop runs backwards because a removal shifts the strata behind it.
    for (int i = m_set0.strata.length() - 1; i >= 0; --i)
        if (m_set0.strata[i]->borderCount() == 0) stratumRemoveAt(i, TqGo::kSectionDrawMode0);
    m_bCorrect = true;
    return true;
}

bool TqDbGeologySection::updateSectionByStyle() {
    assertWriteEnabled();
    // The widths belong to the style: without it nothing is extended.
    ZcDbObjectPointer<TqDbGeologySectionStyle> style(styleId(), ZcDb::kForRead);
    if (style.openStatus() != Zcad::eOk) return false;
    const double left = style->extrapolateLeftSide() ? style->sectionLeftSideWidth() : 0.0;
    const double right = style->extrapolateRightSide() ? style->sectionRightSideWidth() : 0.0;
    ZcArray<ZcGePoint2d> nodes;
    getPointCoordiante(nodes, TqGo::kSectionDrawMode0);
    // The computation works on the local nodes and directly on the stored contents and edges. The
    // node list may come back with another length than the stored points, and syncPoint evens that
    // out. A side the style does not extend goes in with width 0.
    TqGeGeology::math_ExtrapolateSection(nodes, m_contentsList, m_set0.edgeStarts, m_set0.edgeEnds,
                                         left, right, 2);
    syncPoint(nodes);
    return true;
}

bool TqDbGeologySection::syncPoint(const ZcArray<ZcGePoint2d>& points) {
    assertWriteEnabled();
    // The points described by adjectives come first and keep their positions; a list too short to
    // cover them is refused before anything changes. With 5 adjectives, 8 stored points and 10
    // given, points 8 and 9 are added, points 5 to 9 are moved and points 0 to 4 stay.
    const int fixed = m_descriptiveAdjectives.length();
    if (points.length() < fixed) return false;
    // The index stays the same on each pass: it is that of the first surplus point, and the next
    // one slides into its place. Cutting only the tail leaves the indices of the other points
    // unchanged.
    while (m_set0.points.length() > points.length())
        pointRemoveAt(points.length(), TqGo::kSectionDrawMode0);
    while (m_set0.points.length() < points.length()) {
        const int at = m_set0.points.length();
        pointAppend(newFreePoint(at, points[at]), TqGo::kSectionDrawMode0);
    }
    for (int i = fixed; i < points.length(); ++i) m_set0.points[i]->setPosition(points[i]);
    return true;
}

// ---- Aquifers

int TqDbGeologySection::aquiferBorderCount() const {
    assertReadEnabled();
    return m_aquiferBorders.length();
}

ZcGePolyline2d TqDbGeologySection::aquiferBorderAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_aquiferBorders.length() ? m_aquiferBorders[index]
                                                           : ZcGePolyline2d();
}

int TqDbGeologySection::setAuqiferByProfile(const ZcArray<ZcGePoint2d>& aquifer,
                                            const ZcArray<ZcGePoint2d>& profile,
                                            ZcArray<ZcGePoint2d>& result) {
    // Returns 0 with result untouched when either line is empty, and the caller then keeps its own
    // line. Otherwise it returns 1 and appends to result: the whole water line when there is no
    // crossing or the intersection fails, else the pieces joined below.
    if (aquifer.isEmpty() || profile.isEmpty()) return 0;
    const auto lineThrough = [](const ZcArray<ZcGePoint2d>& points, ZcDbPolyline& line) {
        for (int i = 0; i < points.length(); ++i) line.addVertexAt(i, points[i]);
    };
    ZcDbPolyline water, ground;
    lineThrough(aquifer, water);
    lineThrough(profile, ground);
    ZcGePoint3dArray crossings;
    // kOnBothOperands extends neither line, so only crossings within both of them count.
    if (water.intersectWith(&ground, ZcDb::kOnBothOperands, crossings) != Zcad::eOk ||
        crossings.isEmpty()) {
        result.append(aquifer);
        return 1;
    }
    // The cut needs curve parameters and not points, in one list for each line, since the same
    // crossing generally has a different parameter on each.
    ZcGeDoubleArray waterParams, groundParams;
    for (const ZcGePoint3d& at : crossings) {
        double param = 0.0;
        if (water.getParamAtPoint(at, param) == Zcad::eOk) waterParams.append(param);
        if (ground.getParamAtPoint(at, param) == Zcad::eOk) groundParams.append(param);
    }
    ZcDbVoidPtrArray waterPieces, groundPieces;
    water.getSplitCurves(waterParams, waterPieces);
    ground.getSplitCurves(groundParams, groundPieces);
    // The pieces alternate, even ones from the water line and odd ones from the ground. With two
    // crossings and three pieces on each line, the result follows the water, then the ground
    // between the crossings, then the water again. The loop ends with the shorter list.
    for (int i = 0; i < waterPieces.length() && i < groundPieces.length(); ++i) {
        const auto* piece =
            static_cast<const ZcDbCurve*>(i % 2 == 0 ? waterPieces[i] : groundPieces[i]);
        if (const auto* polyline = ZcDbPolyline::cast(piece)) {
            for (unsigned int v = 0; v < polyline->numVerts(); ++v) {
                ZcGePoint2d point;
                polyline->getPointAt(v, point);
                result.append(point);
            }
        } else {
            // A piece of another curve class is reduced to its two end points.
            ZcGePoint3d start, end;
            piece->getStartPoint(start);
            piece->getEndPoint(end);
            result.append(ZcGePoint2d(start.x, start.y));
            result.append(ZcGePoint2d(end.x, end.y));
        }
    }
    // The pieces were made for this cut only.
    for (void* piece : waterPieces) delete static_cast<ZcDbCurve*>(piece);
    for (void* piece : groundPieces) delete static_cast<ZcDbCurve*>(piece);
    return 1;
}

bool TqDbGeologySection::createAquiferBorder() {
    assertWriteEnabled();
    // Emptied before anything can fail, so no lines of an earlier run remain. The answer is false
    // only when the extended data cannot be opened; a site that does not open counts as a section
    // without aquifers.
    m_aquiferBorders.setLogicalLength(0);
    const ZcArray<ZcGePoint2d> ground = m_topBorder;
    ZcDbObjectPointer<TqDbGeologyExtendedData> data(m_geologyExtendedDataId, ZcDb::kForRead);
    if (data.openStatus() != Zcad::eOk) return false;
    ZcDbObjectIdArray aquifers;
    {
        ZcDbObjectPointer<TqDbGeologySite> site(data->geologySiteId(), ZcDb::kForRead);
        if (site.openStatus() != Zcad::eOk) return true;
        site->aquiferObjectIdArray(aquifers);
    }
    for (const ZcDbObjectId& aquiferId : aquifers) {
        {
            ZcDbObjectPointer<TqDbGeologyAquifer> aquifer(aquiferId, ZcDb::kForRead);
            // Opened only as a test: an erased aquifer does not open and is skipped. The object is
            // closed again at the end of the block.
            if (aquifer.openStatus() != Zcad::eOk) continue;
        }
        ZcArray<ZcGePoint2d> water;
        // Stores the line collected so far and starts an empty one. Without a ground profile
        // setAuqiferByProfile answers 0 and the line is stored uncut. Two gaps in a row are no
        // problem, since an empty line is not stored.
        const auto flush = [&] {
            if (water.isEmpty()) return;
            ZcArray<ZcGePoint2d> cut;
            const ZcArray<ZcGePoint2d>& line =
                setAuqiferByProfile(water, ground, cut) != 0 ? cut : water;
            m_aquiferBorders.append(ZcGePolyline2d(line));
            water.setLogicalLength(0);
        };
        for (int j = 0; j < data->boreholeCount(); ++j) {
            ZcGePoint3d at;
            double depth = 0.0;
            bool recorded = false;
            {
                ZcDbObjectPointer<TqDbGeologyBorehole> borehole(data->boreholeId(j),
                                                                ZcDb::kForRead);
                // A borehole that cannot be opened is passed over without ending the line, unlike
                // one that opens but has no record of the aquifer.
                if (borehole.openStatus() != Zcad::eOk) continue;
                at = borehole->position();
                for (int k = 0; k < borehole->aquiferCount() && !recorded; ++k) {
                    const TqRsGeologyBoreholeAquifer* record = borehole->aquiferAt(k);
                    if (record->aquiferId() != aquiferId) continue;
                    recorded = true;
                    depth = record->depth();
                }
            }
            // The aquifer counts as interrupted here. With records in boreholes 0, 1 and 3 but not
            // in 2 it gets two lines, one through 0 and 1 and one with only the point of 3.
            if (!recorded) {
                flush();
                continue;
            }
            const double station = data->stationOffset(ZcGePoint2d(at.x, at.y)).x;
            // The depth is measured down from the borehole's elevation: 120.0 with a depth of 4.5
            // puts the water at 115.5.
            water.append(ZcGePoint2d(station, data->boreholePosition(j, 0).z - depth));
        }
        // The last line has no gap behind it that would have stored it.
        flush();
    }
    return true;
}

// ---- A drag of borehole layers

bool TqDbGeologySection::isBoreholeElementDraging() const {
    assertReadEnabled();
    return m_bBoreholeElementDraging;
}

// Forgets the recorded edits whichever flag is passed, so calling it with true after
// setBoreholeElementDrag would lose them. transformExtendedData leaves the drag state as it is,
// and this method is what clears it.
void TqDbGeologySection::setBoreholeElementDraging(bool dragging) {
    assertWriteEnabled();
    m_bBoreholeElementDraging = dragging;
    m_draggedBoreholeId.setNull();
    m_layerEditIndices.setLogicalLength(0);
    m_layerEditPowers.setLogicalLength(0);
}

// Only records the drag, with powers[i] meant for the layer layers[i]. The borehole does not
// change until transformExtendedData runs.
void TqDbGeologySection::setBoreholeElementDrag(const ZcDbObjectId& boreholeId,
                                                const ZcArray<int>& layers,
                                                const ZcArray<double>& powers) {
    assertWriteEnabled();
    m_bBoreholeElementDraging = true;
    m_draggedBoreholeId = boreholeId;
    m_layerEditIndices = layers;
    m_layerEditPowers = powers;
}

Zcad::ErrorStatus TqDbGeologySection::transformExtendedData() {
    assertWriteEnabled();
    ZcDbObjectId siteId;
    Zcad::ErrorStatus refused = Zcad::eOk;
    {
        // The section's own edit of the borehole is no change for the
        // reactor to follow.
        tqgoSetReactorActive(false);
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(m_draggedBoreholeId, ZcDb::kForWrite);
        if (borehole.openStatus() == Zcad::eOk) {
            // Layers and powers are used in pairs and a surplus in either list is ignored: 3
            // layers with 2 powers make 2 edits.
            const int edits = std::min(m_layerEditIndices.length(), m_layerEditPowers.length());
            ZcArray<int> changed;
            ZcArray<double> before;
            for (int i = 0; i < edits; ++i) {
                const int layer = m_layerEditIndices[i];
                if (layer < 0 || layer >= borehole->elementCount()) continue;
                TqRsGeologyBoreholeElement* record = borehole->elementAt(layer);
                // Read before the change, because taking a refused drag back needs the old value.
                // It is recorded only once setPower has accepted the new one, so the refused layer
                // itself is not reset.
                const double power = record->power();
                refused = record->setPower(m_layerEditPowers[i]);
                if (refused != Zcad::eOk) break;
                changed.append(layer);
                before.append(power);
            }
            if (refused != Zcad::eOk) {
                // Half a drag would move the layers below the refused one:
                // the layers already changed take their powers back, which
                // they held and so take, latest first.
                for (int j = changed.length() - 1; j >= 0; --j)
                    static_cast<void>(borehole->elementAt(changed[j])->setPower(before[j]));
            } else {
                // Runs once, after all the powers are in place. siteId is set only on this path,
                // so a null id below tells that there is nothing to recompute.
                borehole->aquiferValidate();
                siteId = borehole->geologySiteId();
            }
        }
        // The borehole has to be closed while the reactor is still off, since notices of a change
        // go out when an object is closed. Switched on earlier, the reactor would take up the
        // section's own edit.
        borehole.close();
        tqgoSetReactorActive(true);
        // refused is still eOk when the borehole could not be opened or belongs to no site;
        // otherwise it carries the status of the power that was not accepted.
        if (siteId.isNull()) return refused;
    }
    {
        ZcDbObjectPointer<TqDbGeologySite> site(siteId, ZcDb::kForWrite);
        if (site.openStatus() != Zcad::eOk) return Zcad::eOk;
        // The site comes before the section because analysis(true) takes adjectives and contents
        // from it. The block then closes the site, as an object open for write cannot be opened
        // for read there.
        site->analysis();
    }
    // createPolygon needs the points and edges of a successful analysis. A failure of either is
    // not reported: eOk says that the borehole's edit stands, and isCorrect() tells about the
    // polygons once createPolygon has run.
    if (analysis(true)) createPolygon();
    return Zcad::eOk;
}

ZcDbObjectId TqDbGeologySection::getElementByPoint(const ZcGePoint2d& point) const {
    assertReadEnabled();
    ZcArray<ZcGePoint2d> nodes;
    getPointCoordiante(nodes, TqGo::kSectionDrawMode0);
    ZcArray<int> borders;
    int element = -1;
    ZcGePoint2d at = point;
    // Searches the polygons of the last createPolygon with the present points as their nodes. A
    // nonzero result or an element number of 0 or less gives a null id.
    if (TqGeGeology::math_getElementByPoint(nodes, m_polygonNodes, m_polygonContents, at, borders,
                                            element) != 0 ||
        element <= 0)
        return ZcDbObjectId();
    // The content number of a polygon is also the number of its stratum, as createPolygon sets it,
    // so the stratum leads back to the element's id.
    const TqRsGeologySectionStratum* stratum = stratumAtNumber(element, TqGo::kSectionDrawMode0);
    return stratum ? stratum->elementId() : ZcDbObjectId();
}
