/*
 * Keeps a geology site's texts and dates, five id lists of its members, and a ground model derived
 * from the boreholes' layers. analysis() reads every borehole and rebuilds the model;
 * analysisOfBorehole and analysisOfElement do less when the kept record shows that the rest still
 * holds. That record compares the list change count, the number of boreholes and a borehole change
 * stamp, so code that alters a list or the model has to carry it along or drop it. Appended ids
 * and a grown model can be filed for undo as small records, which applyPartialUndo takes back from
 * the end.
 */
#include "tqgeologyobjects/tqdbgeologysite.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "../internal/tqgoboreholechanges.h"
#include "../internal/tqgofiling.h"
#include "../internal/tqgonotified.h"
#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqdbgeologyaquifer.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyelement.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysampleline.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqutilities/tqutnumbers.h"
#include "wincore/visibletext.h"
#include "zrx/db/zdbappendedentry.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgedwgio.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologySite, L"TqDbStyleObject", 0, L"TQDBGEOLOGYSITE",
                     {TqGo::kModuleName, L"Площадка", TqGo::kFillerTabs})

namespace {

// The last candidate number of "<template> (n)" names.
constexpr int kSiteLastNameNumber = 999999;

// The name of a member opened for read as its class; false when it does
// not open.
template <class Member>
bool siteMemberName(const ZcDbObjectId& id, CString& name) {
    // The member is open only within this function, so a walk over a list holds one member open at
    // a time.
    ZcDbObjectPointer<Member> member(id, ZcDb::kForRead);
    if (member.openStatus() != Zcad::eOk) return false;
    name = member->name();
    return true;
}

// Names in list order. Members that do not open are left out, so a place in the result need not be
// the place in the list.
template <class Member>
std::vector<CString> siteMemberNames(const ZcDbObjectIdArray& ids) {
    std::vector<CString> names;
    CString name;
    for (const ZcDbObjectId& id : ids)
        if (siteMemberName<Member>(id, name)) names.push_back(name);
    return names;
}

// Compares the names exactly, case included, unlike siteMemberNameExists. The id is null when no
// member that opens has the name.
template <class Member>
ZcDbObjectId siteMemberByName(const ZcDbObjectIdArray& ids, const CString& wanted) {
    ZcDbObjectId found;
    CString name;
    // The whole list is walked: of several members of the name the last wins.
    for (const ZcDbObjectId& id : ids)
        if (siteMemberName<Member>(id, name) && name == wanted) found = id;
    return found;
}

// A name as names are compared for "already exists": without case, and
// without the joiners and selectors that show nothing where they stand, so
// that two members whose names read alike cannot both be had.
std::wstring siteFoldedName(const CString& name) {
    return wc::nameKey(name.GetString());
}

template <class Member>
int siteMemberNameExists(const ZcDbObjectIdArray& ids, const CString& wanted) {
    // The wanted name is folded once, ahead of the walk; each member's name is folded as it is
    // met, and the first match ends the walk.
    const std::wstring key = siteFoldedName(wanted);
    CString name;
    for (const ZcDbObjectId& id : ids)
        if (siteMemberName<Member>(id, name) && siteFoldedName(name) == key) return 1;
    return 0;
}

// An exact comparison: a candidate that differs from a name only in case counts as free here.
bool siteNameTaken(const std::vector<CString>& names, const CString& candidate) {
    for (const CString& name : names)
        if (name == candidate) return true;
    return false;
}

// For example, "Line" and 2 give "Line (2)".
CString siteNumberedName(const CString& nameTemplate, int number) {
    CString name;
    name.Format(L"%s (%d)", static_cast<const wchar_t*>(nameTemplate), number);
    return name;
}

// The bare template is tried first, then the numbers from 1. With "Line" and "Line (1)" present
// the result is "Line (2)". The numbers end at kSiteLastNameNumber, which bounds the loop.
CString siteNextNumberedName(const std::vector<CString>& names, const CString& nameTemplate) {
    CString candidate = nameTemplate;
    for (int n = 1; siteNameTaken(names, candidate) && n <= kSiteLastNameNumber; ++n)
        candidate = siteNumberedName(nameTemplate, n);
    return candidate;
}

// Day and month are padded to two digits: 5 March 2024 becomes "05.03.2024".
CString siteDateText(const ZcDbDate& date) {
    CString text;
    text.Format(L"%02d.%02d.%d", date.day(), date.month(), date.year());
    return text;
}

// Erases the members of one list with the site as their parent for erase;
// erased members and members that do not open are passed over.
template <class Member>
void siteEraseMembers(TqDbGeologySite* site, const ZcDbObjectIdArray& ids, bool erasing) {
    for (const ZcDbObjectId& id : ids) {
        ZcDbObjectPointer<Member> member(id, ZcDb::kForWrite);
        if (member.openStatus() != Zcad::eOk) continue;
        // Set before the erase because the member's subErase looks at it: an element that finds
        // the site as its parent uses that pointer and leaves the list alone. Otherwise it would
        // try to open a site already open, and would change the list being walked. Reset
        // afterwards, so that a later erase of the member on its own is not taken for the site's.
        member->setParentForErase(site);
        member->erase(erasing);
        member->resetParentForErase();
    }
}

}  // namespace

// Both dates start as the present local time.
TqDbGeologySite::TqDbGeologySite()
    : m_startWorkDate(ZcDbDate::kInitLocalTime), m_endWorkDate(ZcDbDate::kInitLocalTime) {}

TqDbGeologySite::TqDbGeologySite(const TqDbGeologySite& other) : TqDbStyleObject() {
    *this = other;
}

TqDbGeologySite& TqDbGeologySite::operator=(const TqDbGeologySite& other) {
    // The lists and the model are copied as they stand; the members behind the ids are not
    // duplicated.
    assertWriteEnabled();
    if (this == &other) return *this;
    TqDbStyleObject::operator=(other);
    m_number = other.m_number;
    m_organizationName = other.m_organizationName;
    m_objectFullName = other.m_objectFullName;
    m_objectDrawingName = other.m_objectDrawingName;
    m_documentSign = other.m_documentSign;
    m_reportNumber = other.m_reportNumber;
    m_authors = other.m_authors;
    m_startWorkDate = other.m_startWorkDate;
    m_endWorkDate = other.m_endWorkDate;
    m_listNomenclature = other.m_listNomenclature;
    m_reportHold = other.m_reportHold;
    m_geoMorphology = other.m_geoMorphology;
    m_objective = other.m_objective;
    m_elements = other.m_elements;
    m_aquifers = other.m_aquifers;
    m_boreholes = other.m_boreholes;
    m_sampleLines = other.m_sampleLines;
    m_is3dModelValid = other.m_is3dModelValid;
    m_isAnalysis = other.m_isAnalysis;
    m_adjectives = other.m_adjectives;
    m_modelPoints = other.m_modelPoints;
    m_contents = other.m_contents;
    m_extendedData = other.m_extendedData;
    // What was kept describes the lists this site had before, so all of it is dropped: the record
    // of the model, the borehole names and the counted ids. The raised change count also makes
    // anything still compared with it out of date.
    m_kept = KeptModel();
    m_names = KeptNames();
    m_listedHolds = false;
    ++m_listChanges;
    return *this;
}

TqDbGeologySite::~TqDbGeologySite() = default;

std::uint32_t TqDbGeologySite::number() const {
    assertReadEnabled();
    return m_number;
}

void TqDbGeologySite::setNumber(std::uint32_t number) {
    assertWriteEnabled();
    m_number = number;
}

// Generates the getter and setter of a text field. The setter stores the text unchanged and does
// not touch the model or anything kept about it.
#define TQGO_SITE_TEXT(GETTER, SETTER, FIELD)           \
    CString TqDbGeologySite::GETTER() const {           \
        assertReadEnabled();                            \
        return FIELD;                                   \
    }                                                   \
    void TqDbGeologySite::SETTER(const CString& text) { \
        assertWriteEnabled();                           \
        FIELD = text;                                   \
    }

TQGO_SITE_TEXT(infoOrganizationName, setInfoOrganizationName, m_organizationName)
TQGO_SITE_TEXT(infoObjectFullName, setInfoObjectFullName, m_objectFullName)
TQGO_SITE_TEXT(infoObjectDrawingName, setInfoObjectDrawingName, m_objectDrawingName)
TQGO_SITE_TEXT(infoDocumentSign, setInfoDocumentSign, m_documentSign)
TQGO_SITE_TEXT(infoReportNumber, setInfoReportNumber, m_reportNumber)
TQGO_SITE_TEXT(infoAuthors, setInfoAuthors, m_authors)
TQGO_SITE_TEXT(infoListNomenclature, setInfoListNomenclature, m_listNomenclature)
TQGO_SITE_TEXT(infoReportHold, setInfoReportHold, m_reportHold)
TQGO_SITE_TEXT(infoGeoMorphology, setInfoGeoMorphology, m_geoMorphology)
TQGO_SITE_TEXT(infoObjective, setInfoObjective, m_objective)

#undef TQGO_SITE_TEXT

ZcDbDate TqDbGeologySite::infoStartWorkDate() const {
    assertReadEnabled();
    return m_startWorkDate;
}

void TqDbGeologySite::setInfoStartWorkDate(const ZcDbDate& date) {
    assertWriteEnabled();
    m_startWorkDate = date;
}

ZcDbDate TqDbGeologySite::infoEndWorkDate() const {
    assertReadEnabled();
    return m_endWorkDate;
}

void TqDbGeologySite::setInfoEndWorkDate(const ZcDbDate& date) {
    assertWriteEnabled();
    m_endWorkDate = date;
}

CString TqDbGeologySite::infoStartWorkDateString() const {
    return siteDateText(infoStartWorkDate());
}

CString TqDbGeologySite::infoEndWorkDateString() const {
    return siteDateText(infoEndWorkDate());
}

bool TqDbGeologySite::is3dModelValid() const {
    assertReadEnabled();
    return m_is3dModelValid;
}

void TqDbGeologySite::setIs3dModelValid(bool valid) {
    assertWriteEnabled();
    m_is3dModelValid = valid;
}

bool TqDbGeologySite::isAnalysis() const {
    assertReadEnabled();
    return m_isAnalysis;
}

void TqDbGeologySite::setIsAnalysis(bool analysis) {
    assertWriteEnabled();
    m_isAnalysis = analysis;
    // A flag set from outside says nothing about how the model was made, so the next
    // analysisOfBorehole or analysisOfElement has to run the whole analysis.
    m_kept.holds = false;
}

// The operations every list has.
#define TQGO_SITE_LIST(PREFIX, FIELD, NUMBER)                                   \
    int TqDbGeologySite::PREFIX##Count() const {                                \
        assertReadEnabled();                                                    \
        return FIELD.length();                                                  \
    }                                                                           \
    ZcDbObjectId TqDbGeologySite::PREFIX##At(int index) const {                 \
        assertReadEnabled();                                                    \
        return FIELD[index];                                                    \
    }                                                                           \
    void TqDbGeologySite::PREFIX##Append(const ZcDbObjectId& id) {              \
        appendToList(FIELD, NUMBER, id);                                        \
    }                                                                           \
    void TqDbGeologySite::PREFIX##RemoveAt(int index) {                         \
        assertWriteEnabled();                                                   \
        if (index >= 0 && index < FIELD.length()) removeFromList(FIELD, index); \
        listChanged(FIELD);                                                     \
    }                                                                           \
    void TqDbGeologySite::PREFIX##Remove(const ZcDbObjectId& id) {              \
        assertWriteEnabled();                                                   \
        if (listHolds(FIELD, id)) removeFromList(FIELD, FIELD.find(id));        \
        listChanged(FIELD);                                                     \
    }                                                                           \
    void TqDbGeologySite::PREFIX##RemoveAll() {                                 \
        assertWriteEnabled();                                                   \
        FIELD.setLogicalLength(0);                                              \
        m_listed[NUMBER].clear();                                               \
        listChanged(FIELD);                                                     \
    }                                                                           \
    void TqDbGeologySite::PREFIX##ObjectIdArray(ZcDbObjectIdArray& ids) const { \
        assertReadEnabled();                                                    \
        if (&ids != &FIELD) ids = FIELD;                                        \
    }

// The lists by their number in the partial records.
TQGO_SITE_LIST(element, m_elements, 0)
TQGO_SITE_LIST(aquifer, m_aquifers, 1)
TQGO_SITE_LIST(borehole, m_boreholes, 2)
TQGO_SITE_LIST(sampleLine, m_sampleLines, 3)
TQGO_SITE_LIST(extendedData, m_extendedData, 4)

#undef TQGO_SITE_LIST

ZcDbObjectId TqDbGeologySite::elementAt(const CString& name) const {
    assertReadEnabled();
    return siteMemberByName<TqDbGeologyElement>(m_elements, name);
}

ZcDbObjectId TqDbGeologySite::boreholeAt(const CString& name) const {
    // Needs no write access; each borehole is opened for read in turn, so on a long list this
    // costs far more than boreholeIsNameExist with its kept names.
    assertReadEnabled();
    return siteMemberByName<TqDbGeologyBorehole>(m_boreholes, name);
}

int TqDbGeologySite::elementIsNameExist(const CString& name) const {
    assertReadEnabled();
    return siteMemberNameExists<TqDbGeologyElement>(m_elements, name);
}

int TqDbGeologySite::aquiferIsNameExist(const CString& name) const {
    assertReadEnabled();
    return siteMemberNameExists<TqDbGeologyAquifer>(m_aquifers, name);
}

int TqDbGeologySite::boreholeIsNameExist(const CString& name) const {
    assertReadEnabled();
    // A site of thousands of boreholes is asked once for each borehole added:
    // the names are kept rather than every borehole opened each time.
    keepNames();
    // The kept names are stored folded, so the question is folded in the same way before it is
    // looked up.
    return m_names.folded.count(siteFoldedName(name)) ? 1 : 0;
}

// Brings the kept names up to date by the cheapest way that holds. Nothing is done when the list
// and the change stamp are as they were; a single appended borehole adds its one name; anything
// else opens every borehole again.
void TqDbGeologySite::keepNames() const {
    KeptNames& kept = m_names;
    const int count = m_boreholes.length();
    if (kept.holds && kept.listChanges == m_listChanges && kept.boreholeCount == count &&
        kept.stamp == tqgo::boreholeChangeStamp())
        return;
    CString name;
    // All four conditions are needed: one borehole more, exactly one list change, and no borehole
    // but the last one altered since the stamp. With 500 names kept and a 501st borehole appended,
    // only m_boreholes[500] is opened. A rename elsewhere fails the last test and leads to the
    // full walk.
    if (kept.holds && count == kept.boreholeCount + 1 && m_listChanges == kept.listChanges + 1 &&
        tqgo::onlyBoreholeChangedSince(m_boreholes[count - 1], kept.stamp)) {
        if (siteMemberName<TqDbGeologyBorehole>(m_boreholes[count - 1], name))
            ++kept.folded[siteFoldedName(name)];
    } else {
        // Emptied first, because the names are counted and a second walk over old counts would
        // keep names that are gone.
        kept.folded.clear();
        for (const ZcDbObjectId& id : m_boreholes)
            if (siteMemberName<TqDbGeologyBorehole>(id, name)) ++kept.folded[siteFoldedName(name)];
    }
    // The stamp, change count and length are noted together after the names are in; the next call
    // compares all three.
    kept.holds = true;
    kept.stamp = tqgo::boreholeChangeStamp();
    kept.listChanges = m_listChanges;
    kept.boreholeCount = count;
}

int TqDbGeologySite::sampleLineIsNameExist(const CString& name) const {
    assertReadEnabled();
    return siteMemberNameExists<TqDbGeologySampleLine>(m_sampleLines, name);
}

// The template is not used: the name is one more than the largest whole number among the element
// names. Names 1, 3 and 7 give "8", gaps are not filled, and a site without numbered elements
// gives "1". Names that tqutStrToInt does not accept are passed over.
CString TqDbGeologySite::elementNextName(const CString&) const {
    assertReadEnabled();
    int largest = 0;
    for (const CString& name : siteMemberNames<TqDbGeologyElement>(m_elements)) {
        int value = 0;
        if (!name.IsEmpty() && tqutStrToInt(name, value) && value > largest) largest = value;
    }
    CString next;
    next.Format(L"%i", largest + 1);
    return next;
}

// Gives the template itself while no aquifer has exactly that name, and numbered forms of it after
// that.
CString TqDbGeologySite::aquiferNextName(const CString& nameTemplate) const {
    assertReadEnabled();
    return siteNextNumberedName(siteMemberNames<TqDbGeologyAquifer>(m_aquifers), nameTemplate);
}

CString TqDbGeologySite::sampleLineNextName(const CString& nameTemplate) const {
    assertReadEnabled();
    return siteNextNumberedName(siteMemberNames<TqDbGeologySampleLine>(m_sampleLines),
                                nameTemplate);
}

// A template with an asterisk has the number put in place of every asterisk; one without is tried
// bare first and then as "name (n)". The counter, when given, sets the first number tried in both
// cases.
CString TqDbGeologySite::boreholeNextName(const CString& nameTemplate, int* counter) const {
    assertReadEnabled();
    const std::vector<CString> names = siteMemberNames<TqDbGeologyBorehole>(m_boreholes);
    int n = counter ? *counter : 1;
    if (nameTemplate.Find(L'*') >= 0) {
        CString candidate;
        // With "BH-*", a counter of 3 and "BH-3" taken, the loop ends at "BH-4".
        for (;; ++n) {
            candidate = nameTemplate;
            candidate.Replace(L"*", tqutIntToStr(n, 0));
            if (!siteNameTaken(names, candidate)) break;
        }
        // The counter is left at the number used, not the one after it; a next call with the same
        // counter moves on only once that name is in the list.
        if (counter) *counter = n;
        return candidate;
    }
    // In this form the counter is only read, never written back.
    CString candidate = nameTemplate;
    for (; siteNameTaken(names, candidate); ++n) candidate = siteNumberedName(nameTemplate, n);
    return candidate;
}

bool TqDbGeologySite::getDescriptiveAdjectives(ZcArray<DescriptiveAdjectives>& adjectives,
                                               ZcArray<ZcGePoint3d>& points,
                                               ZcArray<ContentsList>& contents) const {
    // The model is added to what the caller's arrays hold already; they are not emptied first.
    adjectives.append(m_adjectives);
    points.append(m_modelPoints);
    contents.append(m_contents);
    return true;
}

namespace {

// What an analysis gathers and the edges it does not keep, held on the thread
// from one analysis to the next: a site analysed again (on every borehole or
// element change) then takes no fresh memory for them, and faults in no new
// pages when the heap has given its free top back to the system meanwhile.
// Room far beyond what a site needs is given back after it.
struct SiteAnalysisRoom {
    ZcArray<BoreholeElementInfo> layers;
    ZcArray<int> numbers;
    ZcArray<ZcGePoint3d> points;
    std::vector<ZcDbObjectId> layerElements;
    // The edges are results the model building must deliver but the site does not store, so
    // buildModel empties them after each use.
    ZcArray<int> from, to;

    // One room for each thread, so analyses on different threads do not share these arrays. Within
    // a thread an analysis must be done with the room before another starts.
    static SiteAnalysisRoom& ofThread() {
        thread_local SiteAnalysisRoom room;
        return room;
    }
    // Keeps up to 16 MB between analyses.
    void trim() {
        // 16 shifted left by 20 bits is 16,777,216 bytes.
        constexpr std::size_t kKept = std::size_t(16) << 20;
        // Adds up the memory reserved, not the items in use: analysis() has set the array lengths
        // to 0 by the time this runs, yet their memory is still held.
        const std::size_t held =
            std::size_t(layers.physicalLength()) * sizeof(BoreholeElementInfo) +
            std::size_t(numbers.physicalLength() + from.physicalLength() + to.physicalLength()) *
                sizeof(int) +
            std::size_t(points.physicalLength()) * sizeof(ZcGePoint3d) +
            layerElements.capacity() * sizeof(ZcDbObjectId);
        // Assigning an empty room gives back every array at once; the next analysis starts by
        // reserving again.
        if (held > kKept) *this = SiteAnalysisRoom();
    }
};

// The layer records of the borehole numbered `number`, appended with the
// element numbers still 0, and the elements they name, in step: what both
// the whole analysis and the remaking of one borehole's part take in.
void siteBoreholeLayers(const TqDbGeologyBorehole& borehole, int number,
                        ZcArray<BoreholeElementInfo>& layers,
                        std::vector<ZcDbObjectId>& layerElements) {
    const int count = borehole.elementCount();
    for (int i = 0; i < count; ++i) {
        const TqRsGeologyBoreholeElement* layer = borehole.elementAt(i);
        // Each record gets its element id at the same index in the other list. siteNumberLayers
        // relies on that step, so the two appends belong together.
        layers.append(BoreholeElementInfo{number, 0, 0, layer->power()});
        layerElements.push_back(layer->elementId());
    }
}

// The element numbers of the layer records, named by `layerElements` in
// step: each element's place in the site's list from 1, the first place of
// an id counting, as a search of the list would find it; 0 for one not
// listed. Only the elements named are looked for, in one walk of the list.
void siteNumberLayers(const ZcDbObjectIdArray& elements, ZcArray<BoreholeElementInfo>& layers,
                      const std::vector<ZcDbObjectId>& layerElements) {
    if (layerElements.empty()) return;
    std::unordered_map<ZcDbObjectId, int> numbers;
    // Every id named by a layer starts at 0, the number that remains if the list does not have it.
    for (const ZcDbObjectId& id : layerElements) numbers.emplace(id, 0);
    // Walked from the end so that the first place of a repeated id is written last and stays. For
    // the list A, B, A the number of A is first 3 and then 1, while B gets 2.
    for (int i = elements.length() - 1; i >= 0; --i) {
        const auto named = numbers.find(elements[i]);
        if (named != numbers.end()) named->second = i + 1;
    }
    for (int i = 0; i < layers.length(); ++i)
        layers[i].elementNumber = numbers[layerElements[static_cast<std::size_t>(i)]];
}

// Room for `count` items at once instead of growing item by item.
template <class T>
void siteMakeRoom(ZcArray<T>& array, int count) {
    // Only ever enlarges: room kept from an earlier, larger analysis is not cut down.
    if (array.physicalLength() < count) array.setPhysicalLength(count);
}

}  // namespace

int TqDbGeologySite::buildModel(const ZcArray<BoreholeElementInfo>& layers,
                                const ZcArray<int>& boreholes, const ZcArray<ZcGePoint3d>& points) {
    // The model arrays are filled directly in the members, while the edges go to the thread's
    // room. The callers have already checked for write access and decide themselves what becomes
    // of m_kept.
    SiteAnalysisRoom& room = SiteAnalysisRoom::ofThread();
    const int status = TqGeGeology::math_CreateBoreholeDescriptiveAdjectives(
        layers, boreholes, points, m_adjectives, m_modelPoints, m_contents, room.from, room.to);
    room.from.setLogicalLength(0);
    room.to.setLogicalLength(0);
    // Status 0 is the building's success, and only that raises the flag here.
    if (status == 0) m_isAnalysis = true;
    return status;
}

bool TqDbGeologySite::analysisFromLayers(const ZcArray<BoreholeElementInfo>& layers,
                                         const ZcArray<int>& boreholes,
                                         const ZcArray<ZcGePoint3d>& points) {
    assertWriteEnabled();
    // Layers given from outside need not be the lists' own.
    m_kept.holds = false;
    buildModel(layers, boreholes, points);
    return m_isAnalysis;
}

void TqDbGeologySite::setModel(const ZcArray<DescriptiveAdjectives>& adjectives,
                               const ZcArray<ZcGePoint3d>& points,
                               const ZcArray<ContentsList>& contents) {
    // Takes a finished model from the caller and marks the site as analysed. The record is dropped
    // because nothing shows that this model came from the present lists, and a single borehole's
    // part could not be exchanged in it reliably.
    assertWriteEnabled();
    m_adjectives = adjectives;
    m_modelPoints = points;
    m_contents = contents;
    m_isAnalysis = true;
    m_kept.holds = false;
}

void TqDbGeologySite::keepModel(bool made, const std::vector<ZcDbObjectId>& layerElements) {
    // Dropped first and raised only on the last step, so every early return leaves a record that
    // is not relied on.
    m_kept.holds = false;
    m_kept.places.clear();
    m_kept.namedElements.clear();
    if (!made) return;
    // Also holds ids the layers name but the site does not list. Such layers are numbered 0, and
    // appending that element later changes the model, which appendToList finds out from this set.
    m_kept.namedElements.insert(layerElements.begin(), layerElements.end());
    // A borehole listed twice has two parts: the whole analysis makes them.
    m_kept.places.reserve(static_cast<std::size_t>(m_boreholes.length()));
    // Notes the place of each borehole from 0. A second entry of the same id makes emplace fail,
    // and the record then stays dropped.
    for (int i = 0; i < m_boreholes.length(); ++i)
        if (!m_kept.places.emplace(m_boreholes[i], i).second) return;
    m_kept.holds = true;
    // The stamp, change count and borehole count together fix the state the model belongs to.
    m_kept.stamp = tqgo::boreholeChangeStamp();
    m_kept.listChanges = m_listChanges;
    m_kept.boreholeCount = m_boreholes.length();
}

bool TqDbGeologySite::analysis() {
    assertWriteEnabled();
    SiteAnalysisRoom& room = SiteAnalysisRoom::ofThread();
    // Besides the three arrays passed, this fills the room's layerElements, which keepModel takes
    // in the next step.
    const bool read = analysisInput(room.layers, room.numbers, room.points);
    // The model is built only if every borehole was read; in either other case the record is kept
    // as not made.
    keepModel(read && buildModel(room.layers, room.numbers, room.points) == 0, room.layerElements);
    // Setting the lengths to 0 keeps the memory for the next analysis; trim then decides whether
    // it is too much to hold on to.
    room.layers.setLogicalLength(0);
    room.numbers.setLogicalLength(0);
    room.points.setLogicalLength(0);
    room.trim();
    return read && m_isAnalysis;
}

bool TqDbGeologySite::analysisOfBorehole(const ZcDbObjectId& boreholeId) {
    // The whole analysis and a borehole's part made again take the site
    // whole for undo; a part appended is recorded as such.
    assertWriteEnabled(false);
    // The count the model was made with, which is also the place an appended borehole takes. With
    // 5 boreholes recorded, the new one must be m_boreholes[5] in a list of 6.
    const int kept = m_kept.boreholeCount;
    // The lists as they were, or with the borehole appended as their one change.
    const bool appended = m_boreholes.length() == kept + 1 && m_boreholes[kept] == boreholeId &&
                          m_listChanges == m_kept.listChanges + 1 &&
                          m_kept.places.count(boreholeId) == 0;
    // Each test guards something the partial way depends on: a record that holds, one contents
    // entry for each recorded borehole, adjectives and points in step, lists unchanged but for the
    // one append, and no other borehole altered since the stamp.
    const bool holds =
        m_kept.holds && m_isAnalysis && m_contents.length() == kept &&
        m_adjectives.length() == m_modelPoints.length() &&
        (appended || (m_listChanges == m_kept.listChanges && m_boreholes.length() == kept)) &&
        tqgo::onlyBoreholeChangedSince(boreholeId, m_kept.stamp);
    // Any doubt leads to the whole analysis, which also makes the record anew.
    if (!holds) return analysis();
    const auto place = m_kept.places.find(boreholeId);
    // An index of -1 means a borehole that the site does not list, for which nothing is remade.
    const int index = appended ? kept : place == m_kept.places.end() ? -1 : place->second;
    if (index >= 0 && !remakeBorehole(index, appended)) return analysis();
    // A borehole the site does not list leaves the model as it is.
    m_kept.stamp = tqgo::boreholeChangeStamp();
    // The record is carried forward by exactly this append, so that the next borehole appended can
    // again take the short way.
    if (appended) {
        m_kept.places.emplace(boreholeId, kept);
        m_kept.boreholeCount = kept + 1;
        m_kept.listChanges = m_listChanges;
    }
    return true;
}

// Makes one borehole's part of the model again and puts it in place of the old one, or at the end
// for an appended borehole. Each return of false comes before the first change to the model, so
// the caller can fall back on the whole analysis from an intact state.
bool TqDbGeologySite::remakeBorehole(int index, bool appended) {
    const tqgo::BoreholeRead borehole(m_boreholes[index]);
    if (!borehole) return false;
    // Boreholes are numbered from 1, as analysisInput numbers them.
    const int number = index + 1;
    ZcArray<BoreholeElementInfo> layers;
    std::vector<ZcDbObjectId> layerElements;
    siteBoreholeLayers(*borehole.get(), number, layers, layerElements);
    siteNumberLayers(m_elements, layers, layerElements);
    // The borehole's points made as the whole analysis makes them among the
    // others; its edges are not kept.
    ZcArray<DescriptiveAdjectives> adjectives;
    ZcArray<ZcGePoint3d> points;
    ZcArray<int> from, to;
    if (TqGeGeology::math_CreateOneBoreholeDescriptiveAdjectives(
            layers, number, borehole->position(), adjectives, points, from, to) != 0)
        return false;
    const int made = points.length();
    // The contents give places from 1 with the last one included. An entry with first 4 and last 7
    // covers 4 points beginning at index 3. For an appended borehole there is no old part, and its
    // first point follows the present last one: after 10 points it is 11.
    const int first = appended ? m_modelPoints.length() + 1 : m_contents[index].first;
    const int old = appended ? 0 : m_contents[index].last - first + 1;
    // Guards the array accesses below against a contents entry that runs backwards or past the
    // points.
    if (old < 0 || first - 1 + old > m_modelPoints.length()) return false;
    // The whole analysis refuses a site of fewer than two boreholes or two
    // layers; it is left to say so.
    const int pointTotal = m_modelPoints.length() - old + made;
    // One point of each borehole is taken off to get the number of layers: 2 boreholes with 4
    // points have 2 layers and pass, with 3 points they have 1 and do not.
    if (m_boreholes.length() < 2 || pointTotal - m_boreholes.length() < 2) return false;
    const int at = first - 1;
    // This has to come before the arrays change. A grown model is undone by cutting back to the
    // three lengths noted here; a part replaced in the middle cannot be, so the site is then
    // recorded whole.
    if (appended)
        recordPartial(PartialChange::kModelGrown, m_adjectives.length(), m_modelPoints.length(),
                      m_contents.length());
    else
        assertWriteEnabled();
    if (appended) {
        for (int i = 0; i < made; ++i) {
            m_adjectives.append(adjectives[i]);
            m_modelPoints.append(points[i]);
        }
    } else if (made == old) {
        // With as many points as before, they are overwritten where they are and no other
        // borehole's entry moves.
        for (int i = 0; i < made; ++i) {
            m_adjectives[at + i] = adjectives[i];
            m_modelPoints[at + i] = points[i];
        }
    } else {
        // With a different number of points both arrays are put together anew from the part
        // before, the new points and the part after, since everything behind the borehole shifts.
        ZcArray<DescriptiveAdjectives> allAdjectives;
        ZcArray<ZcGePoint3d> allPoints;
        allAdjectives.setPhysicalLength(pointTotal);
        allPoints.setPhysicalLength(pointTotal);
        for (int i = 0; i < at; ++i) {
            allAdjectives.append(m_adjectives[i]);
            allPoints.append(m_modelPoints[i]);
        }
        for (int i = 0; i < made; ++i) {
            allAdjectives.append(adjectives[i]);
            allPoints.append(points[i]);
        }
        // Continues behind the old part, at + old, not behind the new one: the old arrays are
        // still the source, which is why they are replaced only after this loop.
        for (int i = at + old; i < m_modelPoints.length(); ++i) {
            allAdjectives.append(m_adjectives[i]);
            allPoints.append(m_modelPoints[i]);
        }
        m_adjectives = std::move(allAdjectives);
        m_modelPoints = std::move(allPoints);
        // Entries of the later boreholes shift by the difference. If 4 points become 6, an entry
        // from 8 to 10 becomes 10 to 12; its borehole number stays.
        for (int i = index + 1; i < m_contents.length(); ++i) {
            m_contents[i].first += made - old;
            m_contents[i].last += made - old;
        }
    }
    // The last place is included, hence the minus one: 6 points from place 4 end at 9.
    const ContentsList entry{number, first, first + made - 1};
    if (appended)
        m_contents.append(entry);
    else
        m_contents[index] = entry;
    // Ids are only added. An element the borehole no longer names may stay in the set, which at
    // worst costs a whole analysis that was not needed.
    m_kept.namedElements.insert(layerElements.begin(), layerElements.end());
    return true;
}

bool TqDbGeologySite::analysisOfElement(const ZcDbObjectId& elementId) {
    // Asks for write access without recording for undo or marking the site modified, as the short
    // way changes nothing; analysis() makes the full request itself.
    assertWriteEnabled(false, false);
    // The model may stay only if its record is fully up to date and no layer in it names the
    // element.
    if (m_kept.holds && m_isAnalysis && m_listChanges == m_kept.listChanges &&
        m_boreholes.length() == m_kept.boreholeCount &&
        m_kept.stamp == tqgo::boreholeChangeStamp() && !m_kept.namedElements.count(elementId))
        return true;
    return analysis();
}

void TqDbGeologySite::appendToList(ZcDbObjectIdArray& list, int listNumber,
                                   const ZcDbObjectId& id) {
    // Undo takes an appended id back alone, and a reactor may analyse the
    // site as it does: the model the undo leaves is the whole analysis of
    // the lists. That is the model the site had only when it was made from
    // the lists as they are; otherwise the site is taken whole. An element
    // appended is the list's last, its place the number only its own layers
    // take: the model of the lists without it numbers every other layer as
    // before.
    const bool modelFollows =
        &list == &m_boreholes
            ? m_kept.holds && m_isAnalysis && m_contents.length() == m_boreholes.length() &&
                  m_boreholes.length() >= 2 && tqgo::onlyBoreholeChangedSince(id, m_kept.stamp)
        : &list == &m_elements
            ? m_kept.holds && m_isAnalysis && m_kept.listChanges == m_listChanges &&
                  m_kept.boreholeCount == m_boreholes.length() &&
                  m_kept.stamp == tqgo::boreholeChangeStamp()
            : true;
    // When the model follows from the lists, the site is not recorded whole and the single id
    // filed below is enough for undo.
    assertWriteEnabled(!modelFollows);
    // An id already listed is not added a second time and files no record, though listChanged
    // below is still called.
    if (!listHolds(list, id)) {
        if (&list == &m_elements) {
            // An element no layer of the model names leaves the model as the
            // whole analysis of the lists makes it, and the boreholes' names
            // as they are: both stay kept.
            if (m_kept.holds && m_kept.listChanges == m_listChanges &&
                !m_kept.namedElements.count(id))
                ++m_kept.listChanges;
            // The borehole names do not depend on the elements. Their change count is moved along
            // with this append, so that boreholeIsNameExist need not open every borehole again.
            // This is done only if the names were up to date before.
            if (m_names.holds && m_names.listChanges == m_listChanges) ++m_names.listChanges;
        }
        // listHolds above has built the counts without this id, so it is added to the list and to
        // the counts together.
        list.append(id);
        listedAppended(list, id);
        // Filed after the append, with the place the id now has; undoing accepts it only while it
        // is the last of its list.
        if (modelFollows)
            ZcDbAppendedEntry{listNumber, list.length() - 1, std::wstring(), id}.record(
                this, TqDbGeologySite::desc(),
                static_cast<std::int32_t>(PartialChange::kIdAppended));
    }
    listChanged(list);
}

// Finds the list by its address, so it has to be handed the member itself; a copy with the same
// ids gives -1. The order matches the numbers given to TQGO_SITE_LIST and is used in the undo
// records.
int TqDbGeologySite::listNumber(const ZcDbObjectIdArray& list) const {
    const ZcDbObjectIdArray* lists[] = {&m_elements, &m_aquifers, &m_boreholes, &m_sampleLines,
                                        &m_extendedData};
    for (int i = 0; i < kListCount; ++i)
        if (lists[i] == &list) return i;
    return -1;
}

// Answers from a count of each id instead of a search through the list. The counts of all five
// lists are made together at the first question after they were dropped, and the append and remove
// helpers keep them in step from then on.
bool TqDbGeologySite::listHolds(const ZcDbObjectIdArray& list, const ZcDbObjectId& id) const {
    if (!m_listedHolds) {
        const ZcDbObjectIdArray* lists[] = {&m_elements, &m_aquifers, &m_boreholes, &m_sampleLines,
                                            &m_extendedData};
        for (int i = 0; i < kListCount; ++i) {
            m_listed[i].clear();
            m_listed[i].reserve(static_cast<std::size_t>(lists[i]->length()));
            // Counted, not just noted: an id that a filed list holds twice gets 2 and is still
            // found after one removal.
            for (const ZcDbObjectId& listed : *lists[i]) ++m_listed[i][listed];
        }
        m_listedHolds = true;
    }
    const int number = listNumber(list);
    return number >= 0 && m_listed[number].count(id) > 0;
}

void TqDbGeologySite::listedAppended(const ZcDbObjectIdArray& list, const ZcDbObjectId& id) {
    const int number = listNumber(list);
    // Without counts there is nothing to add; the next listHolds counts the list as it then is.
    if (m_listedHolds && number >= 0) ++m_listed[number][id];
}

void TqDbGeologySite::listedRemoved(const ZcDbObjectIdArray& list, const ZcDbObjectId& id) {
    const int number = listNumber(list);
    if (!m_listedHolds || number < 0) return;
    const auto listed = m_listed[number].find(id);
    // The entry goes when its count reaches 0, because listHolds asks only whether an entry is
    // there.
    if (listed != m_listed[number].end() && --listed->second <= 0) m_listed[number].erase(listed);
}

// Expects an index within the list; the callers check it. The count is lowered first, while
// list[index] still names the id to be removed.
void TqDbGeologySite::removeFromList(ZcDbObjectIdArray& list, int index) {
    listedRemoved(list, list[index]);
    list.removeAt(index);
}

// Files the kind of change, three numbers and an id, in the order applyPartialUndo and
// checkPartialUndo read them. Without a database, or with undo recording off, nothing is filed.
void TqDbGeologySite::recordPartial(PartialChange change, std::int32_t a, std::int32_t b,
                                    std::int32_t c, const ZcDbObjectId& id) {
    ZcDbDatabase* db = database();
    if (!db || !db->undoRecording()) return;
    ZcDbDwgFiler items(ZcDb::kUndoFiler, db);
    items.writeInt32(static_cast<std::int32_t>(change));
    items.writeInt32(a);
    items.writeInt32(b);
    items.writeInt32(c);
    items.writeSoftPointerId(ZcDbSoftPointerId(id));
    recordPartialUndo(TqDbGeologySite::desc(), items);
}

// Takes back one record filed by this class and passes records of other classes to the base. What
// a record says is checked against the present lists before anything is changed.
Zcad::ErrorStatus TqDbGeologySite::applyPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj) {
    if (classObj != TqDbGeologySite::desc())
        return TqDbStyleObject::applyPartialUndo(undoFiler, classObj);
    assertWriteEnabled(false);
    std::int32_t change = 0;
    if (undoFiler->readInt32(&change) != Zcad::eOk) return undoFiler->filerStatus();
    switch (static_cast<PartialChange>(change)) {
        case PartialChange::kIdAppended: {
            ZcDbAppendedEntry appended;
            if (const Zcad::ErrorStatus es = appended.readAfterChange(undoFiler); es != Zcad::eOk)
                return es;
            ZcDbObjectIdArray* lists[] = {&m_elements, &m_aquifers, &m_boreholes, &m_sampleLines,
                                          &m_extendedData};
            // The list number comes from the record and picks an array element, so it is checked
            // first.
            if (appended.list < 0 || appended.list >= static_cast<std::int32_t>(std::size(lists)))
                return Zcad::eInvalidInput;
            ZcDbObjectIdArray& list = *lists[appended.list];
            const int at = list.length() - 1;
            // The record is accepted only if the list is not empty and its last id is the one that
            // was appended; otherwise it would remove some other member.
            if (at < 0 || !appended.isLastOf(list.length(), list[at])) return Zcad::eInvalidInput;
            // The record of the model no longer matches the shortened list and is dropped before
            // listChanged is called.
            m_kept.holds = false;
            removeFromList(list, at);
            listChanged(list);
            // A reactor may have made the model while the append was being
            // undone, with the borehole still listed: a part the list no
            // longer has. The model was the lists' whole analysis as the
            // borehole came (see appendToList), and is made again so.
            if (&list == &m_boreholes && m_isAnalysis && m_contents.length() != list.length())
                analysis();
            // So may a reactor with the element still listed, numbering its
            // layers by its place: a model that names that number is made
            // again (a code counts a thousand elements at most: past them
            // it cannot tell).
            if (&list == &m_elements && m_isAnalysis) {
                // The place from 1 that the removed element had, which is the number its layers
                // carried.
                const int number = at + 1;
                // An element code joins two element numbers as thousands and remainder: 3005 names
                // 3 and 5. From 1000 on a number no longer fits this scheme, so the model is made
                // again without looking.
                bool named = number >= 1000;
                for (int i = 0; i < m_adjectives.length() && !named; ++i)
                    named = m_adjectives[i].elementCode / 1000 == number ||
                            m_adjectives[i].elementCode % 1000 == number;
                if (named) analysis();
            }
            return Zcad::eOk;
        }
        case PartialChange::kModelGrown: {
            std::int32_t a = 0, b = 0, c = 0;
            // Read in the order recordPartial wrote them: the former lengths of the adjectives,
            // the points and the contents.
            for (std::int32_t* value : {&a, &b, &c}) undoFiler->readInt32(value);
            ZcDbSoftPointerId id;
            // The id is not used for this change, but it is part of the record and is read with
            // it.
            undoFiler->readSoftPointerId(&id);
            if (undoFiler->filerStatus() != Zcad::eOk) return undoFiler->filerStatus();
            // Undo may only shorten; a length beyond the present one does not belong to this state
            // of the site.
            if (a < 0 || b < 0 || c < 0 || a > m_adjectives.length() ||
                b > m_modelPoints.length() || c > m_contents.length())
                return Zcad::eInvalidInput;
            m_kept.holds = false;
            // Growth was at the end of all three arrays, so cutting them back restores the former
            // model exactly.
            m_adjectives.setLogicalLength(a);
            m_modelPoints.setLogicalLength(b);
            m_contents.setLogicalLength(c);
            return Zcad::eOk;
        }
    }
    return Zcad::eInvalidInput;
}

// Tries a record out without changing the site. The trial carries the lengths that the records
// tried before would leave, so a row of records can be checked as if each had been applied.
Zcad::ErrorStatus TqDbGeologySite::checkPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj,
                                                    ZcDbPartialUndoTrial& trial) const {
    if (classObj != TqDbGeologySite::desc())
        return TqDbStyleObject::checkPartialUndo(undoFiler, classObj, trial);
    std::int32_t change = 0;
    if (undoFiler->readInt32(&change) != Zcad::eOk) return undoFiler->filerStatus();
    switch (static_cast<PartialChange>(change)) {
        case PartialChange::kIdAppended: {
            ZcDbAppendedEntry appended;
            if (const Zcad::ErrorStatus es = appended.readAfterChange(undoFiler); es != Zcad::eOk)
                return es;
            const ZcDbObjectIdArray* lists[] = {&m_elements, &m_aquifers, &m_boreholes,
                                                &m_sampleLines, &m_extendedData};
            if (appended.list < 0 || appended.list >= static_cast<std::int32_t>(std::size(lists)))
                return Zcad::eInvalidInput;
            const ZcDbObjectIdArray& list = *lists[appended.list];
            // The lambda lets the trial look up the id at a place of this list; the text part
            // stays unset, as these lists hold ids only.
            return appended.tryOn(
                trial, list.length(),
                [&list](std::int32_t at, ZcDbObjectId& id, std::wstring&) { id = list[at]; });
        }
        case PartialChange::kModelGrown: {
            // The model's lengths as the append found them, no longer than
            // the records tried before leave them; the lists of the trial
            // past the site's own.
            std::int32_t lengths[3] = {};
            for (std::int32_t& length : lengths) undoFiler->readInt32(&length);
            if (undoFiler->filerStatus() != Zcad::eOk) return undoFiler->filerStatus();
            // The site's present lengths are what the trial starts from where no earlier record
            // has set one.
            const std::int32_t now[3] = {m_adjectives.length(), m_modelPoints.length(),
                                         m_contents.length()};
            for (int i = 0; i < 3; ++i)
                if (lengths[i] < 0 || lengths[i] > trial.length(kListCount + i, now[i]))
                    return Zcad::eInvalidInput;
            // Set only after all three have passed. The model's arrays take the trial's numbers
            // from kListCount on, so they do not collide with the id lists.
            for (int i = 0; i < 3; ++i) trial.setLength(kListCount + i, lengths[i]);
            return Zcad::eOk;
        }
    }
    return Zcad::eInvalidInput;
}

bool TqDbGeologySite::analysisInput(ZcArray<BoreholeElementInfo>& layers, ZcArray<int>& numbers,
                                    ZcArray<ZcGePoint3d>& points) const {
    assertReadEnabled();
    // The arrays are emptied here because callers hand in the same ones again and again.
    layers.setLogicalLength(0);
    numbers.setLogicalLength(0);
    points.setLogicalLength(0);
    // Each borehole is opened once; the elements its layers name are then
    // numbered in one walk of the element list, and only those: the site
    // is analysed again whenever an element is added, so numbering all of
    // them each time made a site of many elements take their square.
    std::vector<ZcDbObjectId>& layerElements = SiteAnalysisRoom::ofThread().layerElements;
    // This list lies in the thread's room and is not a parameter; analysis() reads it there after
    // the call.
    layerElements.clear();
    siteMakeRoom(numbers, m_boreholes.length());
    siteMakeRoom(points, m_boreholes.length());
    // Counts from 1, as the boreholes' numbers in the model do; the array index is one less.
    for (int n = 1; n <= m_boreholes.length(); ++n) {
        const tqgo::BoreholeRead borehole(m_boreholes[n - 1]);
        // One borehole that cannot be read fails the whole input. The layers gathered up to then
        // still get their element numbers before the return.
        if (!borehole) {
            siteNumberLayers(m_elements, layers, layerElements);
            return false;
        }
        siteBoreholeLayers(*borehole.get(), n, layers, layerElements);
        // Number and position are appended in step, one of each for every borehole, including
        // those without layers.
        numbers.append(n);
        points.append(borehole->position());
    }
    siteNumberLayers(m_elements, layers, layerElements);
    return true;
}

// Sets the recalculation flag on every extended data object that holds the borehole. Returns 0
// only if the borehole does not open, and 1 otherwise, even when nothing was marked.
int TqDbGeologySite::updateSampleLineByBorehole(const ZcDbObjectId& boreholeId, bool flag) {
    ZcDbObjectPointer<TqDbGeologyBorehole> borehole(boreholeId, ZcDb::kForRead);
    if (borehole.openStatus() != Zcad::eOk) return 0;
    // The ids are gathered first and opened for write in a second pass, when the read access of
    // the first is closed again.
    ZcDbObjectIdArray projecting;
    if (borehole->geologySiteId() == objectId()) {
        // This site may be open for write: its own list is walked instead of
        // the borehole opening it again.
        for (const ZcDbObjectId& id : m_extendedData) {
            ZcDbObjectPointer<TqDbGeologyExtendedData> data(id, ZcDb::kForRead);
            if (data.openStatus() == Zcad::eOk && data->boreholeContains(boreholeId))
                projecting.append(id);
        }
    } else {
        projecting = borehole->extendedDataArray();
    }
    for (const ZcDbObjectId& id : projecting) {
        ZcDbObjectPointer<TqDbGeologyExtendedData> data(id, ZcDb::kForWrite);
        if (data.openStatus() == Zcad::eOk) data->setIsNeedRecalculateSection(flag);
    }
    return 1;
}

bool TqDbGeologySite::Test() {
    return true;
}

Zcad::ErrorStatus TqDbGeologySite::subErase(bool erasing) {
    // The members follow only if the base accepted the change and no undo is running.
    const Zcad::ErrorStatus es = TqDbStyleObject::subErase(erasing);
    if (es != Zcad::eOk || isUndoing()) return es;
    // The elements go before the boreholes: erasing one takes its layers out of the site's
    // boreholes, and tqgoStripBoreholes passes over a borehole that no longer opens.
    siteEraseMembers<TqDbGeologyElement>(this, m_elements, erasing);
    siteEraseMembers<TqDbGeologyBorehole>(this, m_boreholes, erasing);
    siteEraseMembers<TqDbGeologyAquifer>(this, m_aquifers, erasing);
    siteEraseMembers<TqDbGeologySampleLine>(this, m_sampleLines, erasing);
    siteEraseMembers<TqDbGeologyExtendedData>(this, m_extendedData, erasing);
    return Zcad::eOk;
}

// Files the stored data only; the change counts, names and other kept helpers are not written. The
// order is the file format, and the reader follows it step by step.
Zcad::ErrorStatus TqDbGeologySite::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeItem(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeUInt32(m_number);
    for (const CString* text : {&m_organizationName, &m_objectFullName, &m_objectDrawingName,
                                &m_documentSign, &m_reportNumber, &m_authors})
        tqgo::writeText(filer, *text);
    m_startWorkDate.dwgOut(filer);
    m_endWorkDate.dwgOut(filer);
    for (const CString* text : {&m_listNomenclature, &m_reportHold, &m_geoMorphology, &m_objective})
        tqgo::writeText(filer, *text);
    tqgo::writeHardIds(filer, m_elements);
    // The aquifers are filed as hard ownership ids, unlike the other lists, whose ids go through
    // writeHardIds. The reader has to use the matching kind.
    tqbsWriteList(filer, m_aquifers.length(),
                  [&](int i) { filer->writeHardOwnershipId(ZcDbHardOwnershipId(m_aquifers[i])); });
    tqgo::writeHardIds(filer, m_boreholes);
    tqgo::writeHardIds(filer, m_sampleLines);
    filer->writeBool(m_is3dModelValid);
    filer->writeBool(m_isAnalysis);
    // Each record's integers as first, third, second, fifth, fourth.
    tqbsWriteList(filer, m_adjectives.length(), [&](int i) {
        // The reader lists the same fields in the same order; changing one side alone would swap
        // values without any error.
        const DescriptiveAdjectives& a = m_adjectives[i];
        for (int value :
             {a.boreholeNumber, a.elementCode, a.attribute2, a.attribute5, a.attribute4})
            filer->writeInt32(value);
    });
    ZcGeDwgIO::outFields(filer, m_modelPoints);
    tqbsWriteList(filer, m_contents.length(), [&](int i) {
        const ContentsList& c = m_contents[i];
        for (int value : {c.content, c.first, c.last}) filer->writeInt32(value);
    });
    // Stands last because it came with version 2, so that everything before it reads alike in both
    // versions.
    tqgo::writeHardIds(filer, m_extendedData);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeologySite::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    // Dropped before the first read, so that a read that fails halfway leaves nothing kept about
    // the old lists. The raised change count does the same for the borehole names.
    m_kept.holds = false;
    m_listedHolds = false;
    ++m_listChanges;
    Zcad::ErrorStatus es = TqDbStyleObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    if (version == 0) return filer->filerStatus();
    filer->readUInt32(&m_number);
    for (CString* text : {&m_organizationName, &m_objectFullName, &m_objectDrawingName,
                          &m_documentSign, &m_reportNumber, &m_authors})
        tqgo::readText(filer, *text);
    m_startWorkDate.dwgIn(filer);
    m_endWorkDate.dwgIn(filer);
    for (CString* text : {&m_listNomenclature, &m_reportHold, &m_geoMorphology, &m_objective})
        tqgo::readText(filer, *text);
    if ((es = tqgo::readHardIds(filer, m_elements)) != Zcad::eOk) return es;
    // Emptied first because the reading below appends.
    m_aquifers.setLogicalLength(0);
    es = tqbsReadList(filer, [&] {
        ZcDbHardOwnershipId id;
        const Zcad::ErrorStatus read = filer->readHardOwnershipId(&id);
        // A failed read appends nothing, and its status is handed back to tqbsReadList.
        if (read == Zcad::eOk) m_aquifers.append(id);
        return read;
    });
    if (es != Zcad::eOk) return es;
    if ((es = tqgo::readHardIds(filer, m_boreholes)) != Zcad::eOk) return es;
    if ((es = tqgo::readHardIds(filer, m_sampleLines)) != Zcad::eOk) return es;
    filer->readBool(&m_is3dModelValid);
    filer->readBool(&m_isAnalysis);
    m_adjectives.setLogicalLength(0);
    es = tqbsReadList(filer, [&] {
        DescriptiveAdjectives a{};
        for (int* value :
             {&a.boreholeNumber, &a.elementCode, &a.attribute2, &a.attribute5, &a.attribute4})
            filer->readInt32(value);
        // The five integers are read without separate checks; the record is kept only if the filer
        // is still in order after the last one.
        if (filer->filerStatus() == Zcad::eOk) m_adjectives.append(a);
        return filer->filerStatus();
    });
    if (es != Zcad::eOk) return es;
    if ((es = ZcGeDwgIO::inFields(filer, m_modelPoints)) != Zcad::eOk) return es;
    m_contents.setLogicalLength(0);
    es = tqbsReadList(filer, [&] {
        ContentsList c{};
        // Number, first and last place, as written. remakeBorehole later uses the two places to
        // find a borehole's points.
        for (int* value : {&c.content, &c.first, &c.last}) filer->readInt32(value);
        if (filer->filerStatus() == Zcad::eOk) m_contents.append(c);
        return filer->filerStatus();
    });
    if (es != Zcad::eOk) return es;
    // Version 1 has no extended data list.
    if (version >= 2 && (es = tqgo::readHardIds(filer, m_extendedData)) != Zcad::eOk) return es;
    return filer->filerStatus();
}

// Takes one member out of every borehole of the site: an element's layers when layers is true, an
// aquifer otherwise.
void tqgoStripBoreholes(const TqDbGeologySite& site, const ZcDbObjectId& memberId, bool layers) {
    // Read straight from the list: the site may be open for write by the caller.
    ZcDbObjectIdArray boreholes;
    // The loop runs over a copy of the ids, so the list itself is not being walked while the
    // boreholes are changed.
    site.boreholeObjectIdArray(boreholes);
    for (const ZcDbObjectId& id : boreholes) {
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(id, ZcDb::kForWrite);
        // A borehole that does not open is passed over and the others are still done.
        if (borehole.openStatus() != Zcad::eOk) continue;
        if (layers)
            borehole->elementRemove(memberId);
        else
            borehole->aquiferRemove(memberId);
    }
}
