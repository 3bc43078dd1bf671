#pragma once
// A geology site: one survey site with its report data (organisation,
// object, document, authors, dates of the field work, sheets, geomorphology,
// objective), the lists of its members (engineering-geological elements,
// aquifers, boreholes, geological sample lines and geology extended data)
// and the geology model computed from its boreholes. Members point back to
// their site; a member erased on its own leaves the site's list, and the
// site erases its members with itself as their parent for erase.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tqbase/tqbsrxclass.h"
#include "tqmathematics/tqgegeology.h"
#include "tqstyles/tqdbstyleobject.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/db/zdbdate.h"
#include "zrx/ge/zcgepoint3d.h"

class TqDbGeologySite : public TqDbStyleObject {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologySite, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 2;

    TqDbGeologySite();
    TqDbGeologySite(const TqDbGeologySite& other);
    TqDbGeologySite& operator=(const TqDbGeologySite& other);
    ~TqDbGeologySite() override;

    std::uint32_t number() const;
    void setNumber(std::uint32_t number);

    CString infoOrganizationName() const;
    void setInfoOrganizationName(const CString& text);
    CString infoObjectFullName() const;
    void setInfoObjectFullName(const CString& text);
    CString infoObjectDrawingName() const;
    void setInfoObjectDrawingName(const CString& text);
    CString infoDocumentSign() const;
    void setInfoDocumentSign(const CString& text);
    CString infoReportNumber() const;
    void setInfoReportNumber(const CString& text);
    CString infoAuthors() const;
    void setInfoAuthors(const CString& text);
    ZcDbDate infoStartWorkDate() const;
    void setInfoStartWorkDate(const ZcDbDate& date);
    ZcDbDate infoEndWorkDate() const;
    void setInfoEndWorkDate(const ZcDbDate& date);
    // "dd.mm.yyyy".
    CString infoStartWorkDateString() const;
    CString infoEndWorkDateString() const;
    CString infoListNomenclature() const;
    void setInfoListNomenclature(const CString& text);
    CString infoReportHold() const;
    void setInfoReportHold(const CString& text);
    CString infoGeoMorphology() const;
    void setInfoGeoMorphology(const CString& text);
    CString infoObjective() const;
    void setInfoObjective(const CString& text);

    bool is3dModelValid() const;
    void setIs3dModelValid(bool valid);
    bool isAnalysis() const;
    void setIsAnalysis(bool analysis);

    // The member lists. An id stands at most once in a list (appending one
    // already there changes nothing); removing a missing id or an index
    // outside the list changes nothing; the index of `...At` is the
    // caller's to keep inside the list.
    int elementCount() const;
    ZcDbObjectId elementAt(int index) const;
    // The last element in list order whose name is exactly the text; null
    // when none is.
    ZcDbObjectId elementAt(const CString& name) const;
    void elementAppend(const ZcDbObjectId& id);
    void elementRemoveAt(int index);
    void elementRemove(const ZcDbObjectId& id);
    void elementRemoveAll();
    void elementObjectIdArray(ZcDbObjectIdArray& ids) const;
    // 1 when an element bears the name, compared as names are for "already
    // exists" (wc::nameKey): without regard to case, nor to the joiners and
    // selectors that show nothing where they stand. So do the aquifers',
    // the boreholes' and the sample lines'.
    int elementIsNameExist(const CString& name) const;
    // One more than the largest name that is a whole decimal number ("%i");
    // "1" without such names. The text is not used.
    CString elementNextName(const CString& unused) const;

    int aquiferCount() const;
    ZcDbObjectId aquiferAt(int index) const;
    void aquiferAppend(const ZcDbObjectId& id);
    void aquiferRemoveAt(int index);
    void aquiferRemove(const ZcDbObjectId& id);
    void aquiferRemoveAll();
    void aquiferObjectIdArray(ZcDbObjectIdArray& ids) const;
    int aquiferIsNameExist(const CString& name) const;
    // The template, else "<template> (n)" with the first free n up to 999999.
    CString aquiferNextName(const CString& nameTemplate) const;

    int boreholeCount() const;
    ZcDbObjectId boreholeAt(int index) const;
    ZcDbObjectId boreholeAt(const CString& name) const;
    void boreholeAppend(const ZcDbObjectId& id);
    void boreholeRemoveAt(int index);
    void boreholeRemove(const ZcDbObjectId& id);
    void boreholeRemoveAll();
    void boreholeObjectIdArray(ZcDbObjectIdArray& ids) const;
    int boreholeIsNameExist(const CString& name) const;
    // A template with "*": each "*" replaced by the first free number from
    // the counter's value (1 without a counter), which the counter then
    // receives. Without "*": the template when free, else "<template> (n)"
    // from that number on, the counter untouched.
    CString boreholeNextName(const CString& nameTemplate, int* counter) const;

    int sampleLineCount() const;
    ZcDbObjectId sampleLineAt(int index) const;
    void sampleLineAppend(const ZcDbObjectId& id);
    void sampleLineRemoveAt(int index);
    void sampleLineRemove(const ZcDbObjectId& id);
    void sampleLineRemoveAll();
    void sampleLineObjectIdArray(ZcDbObjectIdArray& ids) const;
    int sampleLineIsNameExist(const CString& name) const;
    CString sampleLineNextName(const CString& nameTemplate) const;

    int extendedDataCount() const;
    ZcDbObjectId extendedDataAt(int index) const;
    void extendedDataAppend(const ZcDbObjectId& id);
    void extendedDataRemoveAt(int index);
    void extendedDataRemove(const ZcDbObjectId& id);
    void extendedDataRemoveAll();
    void extendedDataObjectIdArray(ZcDbObjectIdArray& ids) const;

    // Appends the site's model (descriptive adjectives, model points,
    // contents) to the three arrays; true.
    bool getDescriptiveAdjectives(ZcArray<DescriptiveAdjectives>& adjectives,
                                  ZcArray<ZcGePoint3d>& points,
                                  ZcArray<ContentsList>& contents) const;
    // Rebuilds the model from the layers of every borehole, each opened
    // once in list order (numbered from 1, elements numbered by their place
    // in the element list, 0 for one outside it). False at once when a
    // borehole does not open; otherwise as `analysisFromLayers`.
    bool analysis();
    // The model after a change of one borehole, as `analysis` makes it: when
    // the model was made by this process from the site's present lists and
    // no other borehole changed since, only that borehole's part is made
    // again (a borehole the site does not list changes nothing); otherwise
    // the whole analysis runs.
    bool analysisOfBorehole(const ZcDbObjectId& boreholeId);
    // The model after an element came into the drawing or back into the
    // element list, or changed: while the model holds for the site's present
    // lists, no borehole changed since and no layer of the model names the
    // element, it stays as it is and the site is not written; otherwise as
    // `analysis`.
    bool analysisOfElement(const ZcDbObjectId& elementId);
    // The analysis's input: the layer records, the borehole numbers and the
    // boreholes' positions; false when a borehole does not open.
    bool analysisInput(ZcArray<BoreholeElementInfo>& layers, ZcArray<int>& boreholes,
                       ZcArray<ZcGePoint3d>& points) const;
    // Sets or clears the recalculation mark of every extended data that
    // projects the borehole: 1, or 0 when the borehole does not open.
    int updateSampleLineByBorehole(const ZcDbObjectId& boreholeId, bool flag);
    // The model step of the analysis, once the boreholes' layers are
    // gathered (layer records numbered by borehole from 1, the borehole
    // numbers and their points): the geology mathematics rebuilds the
    // model. Only its success replaces the model and marks the site
    // analysed; on failure the model stays and the answer is whether the
    // site holds an earlier one.
    bool analysisFromLayers(const ZcArray<BoreholeElementInfo>& layers,
                            const ZcArray<int>& boreholes, const ZcArray<ZcGePoint3d>& points);
    // Stores a model as the geology mathematics produced it and marks the
    // site analysed.
    void setModel(const ZcArray<DescriptiveAdjectives>& adjectives,
                  const ZcArray<ZcGePoint3d>& points, const ZcArray<ContentsList>& contents);
    bool Test();

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // Takes back an id appended to a list, or a borehole's part appended to
    // the model: the changes a site takes from every borehole and element
    // added, which undo reverses from a few items rather than from the whole
    // site.
    Zcad::ErrorStatus applyPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj) override;
    Zcad::ErrorStatus checkPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj,
                                       ZcDbPartialUndoTrial& trial) const override;

protected:
    // After the style object's erase: the members, with the site as their
    // parent for erase, in the order elements, boreholes, aquifers, sample
    // lines, extended data; erased members are not opened.
    Zcad::ErrorStatus subErase(bool erasing) override;

private:
    std::uint32_t m_number = 1;
    CString m_organizationName;
    CString m_objectFullName;
    CString m_objectDrawingName;
    CString m_documentSign;
    CString m_reportNumber;
    CString m_authors;
    ZcDbDate m_startWorkDate;
    ZcDbDate m_endWorkDate;
    CString m_listNomenclature;
    CString m_reportHold;
    CString m_geoMorphology;
    CString m_objective;
    ZcDbObjectIdArray m_elements;
    ZcDbObjectIdArray m_aquifers;
    ZcDbObjectIdArray m_boreholes;
    ZcDbObjectIdArray m_sampleLines;
    bool m_is3dModelValid = false;
    bool m_isAnalysis = false;
    ZcArray<DescriptiveAdjectives> m_adjectives;
    ZcArray<ZcGePoint3d> m_modelPoints;
    ZcArray<ContentsList> m_contents;
    ZcDbObjectIdArray m_extendedData;

    // What the model was last made from in this process, never filed: the
    // count of borehole changes and of changes of the element and borehole
    // lists then, the place of each borehole in its list, and the elements
    // the layers name (an element appended that none names leaves the model
    // as the whole analysis makes it).
    struct KeptModel {
        bool holds = false;
        std::uint64_t stamp = 0, listChanges = 0;
        int boreholeCount = 0;
        std::unordered_map<ZcDbObjectId, int> places;
        std::unordered_set<ZcDbObjectId> namedElements;
    };
    KeptModel m_kept;
    // The listed boreholes' names as names are compared (wc::nameKey),
    // counted; never filed. Kept
    // while the stamps stay, and brought up to date without reading every
    // borehole when the list only grew by one borehole, the only one
    // changed since (a borehole added, as a command adds one).
    struct KeptNames {
        bool holds = false;
        std::uint64_t stamp = 0, listChanges = 0;
        int boreholeCount = 0;
        std::unordered_map<std::wstring, int> folded;
    };
    mutable KeptNames m_names;
    // The kept names brought up to date with the list.
    void keepNames() const;
    // Every change of the element and borehole lists counted.
    std::uint64_t m_listChanges = 0;
    void listChanged(const ZcDbObjectIdArray& list) {
        if (&list == &m_elements || &list == &m_boreholes) ++m_listChanges;
    }
    // The whole model made from the gathered layers: the routine's result.
    int buildModel(const ZcArray<BoreholeElementInfo>& layers, const ZcArray<int>& boreholes,
                   const ZcArray<ZcGePoint3d>& points);
    // The model made whole from the present lists (`made`) with layers that
    // name the elements, or no longer known to be.
    void keepModel(bool made, const std::vector<ZcDbObjectId>& layerElements);
    // The part of the borehole at `index` of the list made again; false
    // when the whole analysis must run instead.
    bool remakeBorehole(int index, bool appended);
    // Appends the id to the list unless it holds it, recorded for undo as
    // the id appended.
    void appendToList(ZcDbObjectIdArray& list, int listNumber, const ZcDbObjectId& id);
    // The ids of each list counted, by the list's number, beside the lists:
    // an append asks whether the list holds the id without walking it.
    // Never filed; made again from the lists once they were replaced whole
    // (read from a filer, assigned).
    static constexpr int kListCount = 5;
    mutable std::unordered_map<ZcDbObjectId, int> m_listed[kListCount];
    mutable bool m_listedHolds = false;
    int listNumber(const ZcDbObjectIdArray& list) const;
    bool listHolds(const ZcDbObjectIdArray& list, const ZcDbObjectId& id) const;
    // The counts after the id was appended to the list, or removed from it.
    void listedAppended(const ZcDbObjectIdArray& list, const ZcDbObjectId& id);
    void listedRemoved(const ZcDbObjectIdArray& list, const ZcDbObjectId& id);
    // Removes the list's entry at the index (the caller's to keep inside).
    void removeFromList(ZcDbObjectIdArray& list, int index);
    // What undo takes back of the partial records.
    enum class PartialChange : std::int32_t { kIdAppended = 1, kModelGrown = 2 };
    void recordPartial(PartialChange change, std::int32_t a, std::int32_t b, std::int32_t c,
                       const ZcDbObjectId& id = ZcDbObjectId());
};

// Takes from every borehole of the site the layers of an element (`layers`
// true) or the observations of an aquifer; boreholes that do not open keep
// theirs.
void tqgoStripBoreholes(const TqDbGeologySite& site, const ZcDbObjectId& memberId, bool layers);
