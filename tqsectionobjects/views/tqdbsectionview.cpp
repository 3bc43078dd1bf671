/*
 * Keeps the state of a section view: its position, scales, offset and elevation ranges, the ids of
 * its sample line, style and group, and six owned sets. The constructor allocates the sets and
 * ownObjects ties them to the view; copying runs the same constructor and then assigns set by set,
 * so two views do not share a set. The setters that check a limit do so before asking for write
 * access. View naming runs through one module-wide pointer: fillLayoutData sets the line,
 * connectToViewNameData offers the value names, layout_FeatureGetValue answers them and
 * clearLayoutData drops the line.
 */
#include "tqsectionobjects/tqdbsectionview.h"

#include "../internal/tqscfieldaccessors.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsectionstyleset.h"
#include "tqsectionobjects/tqdbsectionviewbandset.h"
#include "tqsectionobjects/tqrssectionviewalignmentset.h"
#include "tqsectionobjects/tqrssectionviewintertrackset.h"
#include "tqsectionobjects/tqrssectionviewlabelset.h"
#include "tqsectionobjects/tqrssectionviewprojectionset.h"
#include "tqsectionobjects/tqscglobals.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbobjectpointer.h"

TQBS_DEFINE_RX_CLASS(TqDbSectionView, L"TqDbBaseView", 0, L"TQDBSECTIONVIEW",
                     {TqSc::kModuleName, L"Окно сечения", TqSc::kFillerTabs})

namespace {

// The sample line whose names and station the view-name values answer.
TqDbSampleLine*& sectionViewNameLine() {
    // One pointer serves the whole module and is returned by reference so that fillLayoutData and
    // clearLayoutData can write it. The line is not owned: it must stay usable from the fill until
    // the clear, because layout_FeatureGetValue calls through it.
    static TqDbSampleLine* line = nullptr;
    return line;
}

// Serves both as the name offered to the feature data and as the key compared on lookup, so the
// two uses must keep sharing this constant.
constexpr const wchar_t* kViewNameAlignment = L"Название трассы";

}  // namespace

TqDbSectionView::TqDbSectionView()
    : m_bandSet(new TqDbSectionViewBandSet()),
      m_labelSet(new TqRsSectionViewLabelSet()),
      m_alignmentSet(new TqRsSectionViewAlignmentSet()),
      m_intertrackSet(new TqRsSectionViewIntertrackSet()),
      m_projectionSet(new TqRsSectionViewProjectionSet()),
      m_sectionStyleSet(new TqDbSectionStyleSet()) {
    // Runs once all six sets exist, since ownObjects dereferences each of them.
    ownObjects();
}

// Delegating to the default constructor comes first because the assignment copies through the set
// pointers of this view, which must already point at sets of its own.
TqDbSectionView::TqDbSectionView(const TqDbSectionView& other) : TqDbSectionView() {
    *this = other;
}

TqDbSectionView& TqDbSectionView::operator=(const TqDbSectionView& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    setPropertiesFrom(&other);
    TqDbBaseView::operator=(other);
    m_position = other.m_position;
    m_leftOffset = other.m_leftOffset;
    m_rightOffset = other.m_rightOffset;
    m_datumElevation = other.m_datumElevation;
    m_maximumElevation = other.m_maximumElevation;
    m_offsetDynamic = other.m_offsetDynamic;
    m_elevationDynamic = other.m_elevationDynamic;
    m_scaleHorizontal = other.m_scaleHorizontal;
    m_scaleVertical = other.m_scaleVertical;
    m_clipSection = other.m_clipSection;
    m_clipSurface = other.m_clipSurface;
    m_overrideStyleSet = other.m_overrideStyleSet;
    *m_sectionStyleSet = *other.m_sectionStyleSet;
    m_showTooltip = other.m_showTooltip;
    m_sectionViewGroupId = other.m_sectionViewGroupId;
    m_sampleLineId = other.m_sampleLineId;
    *m_bandSet = *other.m_bandSet;
    // The label entities are the drawing's: the copy lists the same ones.
    *m_labelSet = *other.m_labelSet;
    *m_alignmentSet = *other.m_alignmentSet;
    *m_intertrackSet = *other.m_intertrackSet;
    *m_projectionSet = *other.m_projectionSet;
    m_showGeology = other.m_showGeology;
    m_overloadStyle = other.m_overloadStyle;
    m_sectionStyleId = other.m_sectionStyleId;
    m_groundOffset = other.m_groundOffset;
    // Repeated after the sets were assigned, so that each one names this view as its owner
    // whatever its own assignment did with that link.
    ownObjects();
    return *this;
}

TqDbSectionView::~TqDbSectionView() {
    delete m_bandSet;
    delete m_labelSet;
    delete m_alignmentSet;
    delete m_intertrackSet;
    delete m_projectionSet;
    delete m_sectionStyleSet;
    freeGripData();
}

// A set added to the class needs a line here as well as in the constructor, the assignment and the
// destructor.
void TqDbSectionView::ownObjects() {
    m_sectionStyleSet->setOwnerDbObject(this);
    m_bandSet->setOwnerDbObject(this);
    m_labelSet->setOwnerDbObject(this);
    m_alignmentSet->setOwnerDbObject(this);
    m_intertrackSet->setOwnerDbObject(this);
    m_projectionSet->setOwnerDbObject(this);
}

// The result has its own six sets and belongs to the caller.
ZcRxObject* TqDbSectionView::clone() const {
    assertReadEnabled();
    return new TqDbSectionView(*this);
}

CString TqDbSectionView::objectTypeName() const {
    return L"Окно сечения";
}

Zcad::ErrorStatus TqDbSectionView::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {D958AD41-D504-4AC5-B39A-19E37F9E7EA0}
    *classId = CLSID{0xD958AD41, 0xD504, 0x4AC5, {0xB3, 0x9A, 0x19, 0xE3, 0x7F, 0x9E, 0x7E, 0xA0}};
    return Zcad::eOk;
}

void TqDbSectionView::setName(const CString& name) {
    if (this->name().CompareNoCase(name) == 0) return;
    TqDbBaseView::setName(name);
}

// ---- The base view's questions that are plain fields.

TqSt::ViewType TqDbSectionView::type() {
    return TqSt::kViewSection;
}

ZcDbObjectId TqDbSectionView::planEntityId() {
    return sampleLineId();
}

// Ground heights are drawn at the vertical scale, so the view keeps no separate factor for them.
double TqDbSectionView::scaleGround() const {
    return scaleVertical();
}

ZcGePoint3d TqDbSectionView::position() {
    assertReadEnabled();
    return m_position;
}

bool TqDbSectionView::useFaults() const {
    return false;
}

// Goes with useFaults answering false: the count is 0 and the caller's array is left untouched.
int TqDbSectionView::getFaultViews(ZcDbVoidPtrArray&) const {
    return 0;
}

ZcDbObjectId TqDbSectionView::sectionStyleId() {
    assertReadEnabled();
    return m_sectionStyleId;
}

// Fields that need no check get both accessors from the paired macro. The getter-only macro is for
// fields whose setter is written out below, and for clipSurface and overrideStyleSet, which have
// no setter in the class.
TQSC_FIELD_GETTER(TqDbSectionView, double, scaleHorizontal, m_scaleHorizontal)
TQSC_FIELD_GETTER(TqDbSectionView, double, scaleVertical, m_scaleVertical)
TQSC_FIELD_GETTER(TqDbSectionView, double, leftOffset, m_leftOffset)
TQSC_FIELD_GETTER(TqDbSectionView, double, rightOffset, m_rightOffset)
TQSC_FIELD_GETTER(TqDbSectionView, double, datumElevation, m_datumElevation)
TQSC_FIELD_GETTER(TqDbSectionView, double, maximumElevation, m_maximumElevation)
TQSC_FIELD_GETTER(TqDbSectionView, CString, clipSurface, m_clipSurface)
TQSC_FIELD_GETTER(TqDbSectionView, bool, overrideStyleSet, m_overrideStyleSet)
TQSC_FIELD_GETTER(TqDbSectionView, ZcDbObjectId, sampleLineId, m_sampleLineId)
TQSC_FIELD_ACCESSORS(TqDbSectionView, bool, bool, showTooltip, setShowTooltip, m_showTooltip)
TQSC_FIELD_ACCESSORS(TqDbSectionView, bool, bool, showGeology, setShowGeology, m_showGeology)
TQSC_FIELD_ACCESSORS(TqDbSectionView, bool, bool, overloadStyle, setOverloadStyle, m_overloadStyle)
TQSC_FIELD_ACCESSORS(TqDbSectionView, double, double, groundOffset, setGroundOffset, m_groundOffset)
TQSC_FIELD_ACCESSORS(TqDbSectionView, bool, bool, isOffsetDynamic, setOffsetDynamic,
                     m_offsetDynamic)
TQSC_FIELD_ACCESSORS(TqDbSectionView, bool, bool, isElevationDynamic, setElevationDynamic,
                     m_elevationDynamic)
TQSC_FIELD_ACCESSORS(TqDbSectionView, ZcDbObjectId, const ZcDbObjectId&, clipSection,
                     setClipSection, m_clipSection)
TQSC_FIELD_ACCESSORS(TqDbSectionView, ZcDbObjectId, const ZcDbObjectId&, sectionViewGroupId,
                     setSectionViewGroupId, m_sectionViewGroupId)

void TqDbSectionView::setSectionStyleId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_sectionStyleId = id;
}

void TqDbSectionView::setScale(double horizontal, double vertical) {
    assertWriteEnabled();
    m_scaleHorizontal = horizontal;
    m_scaleVertical = vertical;
}

void TqDbSectionView::setScaleHorizontal(double scale) {
    assertWriteEnabled();
    m_scaleHorizontal = scale;
}

void TqDbSectionView::setScaleVertical(double scale) {
    assertWriteEnabled();
    m_scaleVertical = scale;
}

void TqDbSectionView::setPosition(const ZcGePoint3d& position) {
    assertWriteEnabled();
    m_position = position;
}

// Measured in offset units, before any scale: the default window of -30 to 30 gives 30 - (-30) =
// 60.
double TqDbSectionView::width() const {
    assertReadEnabled();
    return m_rightOffset - m_leftOffset;
}

// Together with setRightOffset this keeps offset 0, the sample line's crossing point, inside the
// window: left stays at or below 0 and right at or above it. Exactly 0 is accepted on both sides,
// so a window may lie wholly on one side.
bool TqDbSectionView::setLeftOffset(double offset) {
    if (offset > 0.0) return false;
    assertWriteEnabled();
    m_leftOffset = offset;
    return true;
}

bool TqDbSectionView::setRightOffset(double offset) {
    if (offset < 0.0) return false;
    assertWriteEnabled();
    m_rightOffset = offset;
    return true;
}

// Compared with the maximum currently stored, so the order of calls matters when the window moves.
// From 0..20 to 100..120, setting the datum to 100 first is refused because 100 > 20; raise the
// maximum first or use setElevationRange.
bool TqDbSectionView::setDatumElevation(double elevation) {
    if (elevation > maximumElevation()) return false;
    assertWriteEnabled();
    m_datumElevation = elevation;
    return true;
}

bool TqDbSectionView::setMaximumElevation(double elevation) {
    if (elevation < datumElevation()) return false;
    assertWriteEnabled();
    m_maximumElevation = elevation;
    return true;
}

// Checks the new limits against each other and not against the stored ones, so a range can move up
// or down in one call. Equal limits are accepted.
bool TqDbSectionView::setElevationRange(double datum, double maximum) {
    if (datum > maximum) return false;
    assertWriteEnabled();
    m_datumElevation = datum;
    m_maximumElevation = maximum;
    return true;
}

// Writes the four limits as given, so keeping them in order is up to the caller: left 10 with
// right -10 would make width() answer -20.
bool TqDbSectionView::setOffsetElevation(double left, double right, double datum, double maximum) {
    assertWriteEnabled();
    m_leftOffset = left;
    m_rightOffset = right;
    m_datumElevation = datum;
    m_maximumElevation = maximum;
    return true;
}

// The tolerance lets an offset that rounding pushed just past an edge still count as inside: with
// a right limit of 30, 30 + 5e-11 passes and 30 + 1e-9 does not.
bool TqDbSectionView::isOffsetValid(double offset) const {
    assertReadEnabled();
    return m_leftOffset - 1e-10 <= offset && offset <= m_rightOffset + 1e-10;
}

bool TqDbSectionView::isElevationValid(double elevation) const {
    assertReadEnabled();
    return m_datumElevation - 1e-10 <= elevation && elevation <= m_maximumElevation + 1e-10;
}

void TqDbSectionView::setSampleLineId(const ZcDbObjectId& id) {
    m_sampleLineId = id;
}

bool TqDbSectionView::isGroupView() const {
    return !sectionViewGroupId().isNull();
}

// The pointer object keeps the line open for read until the return, by which time the id has been
// taken from it.
ZcDbObjectId TqDbSectionView::redSectionId() const {
    ZcDbObjectPointer<TqDbSampleLine> line(sampleLineId(), ZcDb::kForRead);
    return line.openStatus() == Zcad::eOk ? line->redSectionId() : ZcDbObjectId::kNull;
}

TqDbSectionStyleSet& TqDbSectionView::sectionStyleSet() {
    return *m_sectionStyleSet;
}

TqDbSectionViewBandSet& TqDbSectionView::bandSet() {
    assertReadEnabled();
    return *m_bandSet;
}

TqRsSectionViewLabelSet& TqDbSectionView::labelSet() {
    assertReadEnabled();
    return *m_labelSet;
}

TqRsSectionViewAlignmentSet& TqDbSectionView::alignmentSet() {
    return *m_alignmentSet;
}

TqRsSectionViewIntertrackSet& TqDbSectionView::intertrackSet() {
    return *m_intertrackSet;
}

TqRsSectionViewProjectionSet& TqDbSectionView::projectionSet() {
    return *m_projectionSet;
}

void TqDbSectionView::convertAlignmentSet(TqRsSectionViewAlignmentSet&) {
    assertWriteEnabled();
}

void TqDbSectionView::convertIntertrackSet(TqRsSectionViewIntertrackSet&) {
    assertWriteEnabled();
}

void TqDbSectionView::convertViewProjectionSet(TqRsSectionViewProjectionSet&) {
    assertWriteEnabled();
}

// ---- Values of view names.

void TqDbSectionView::fillLayoutData(TqDbSampleLine* line) {
    sectionViewNameLine() = line;
}

void TqDbSectionView::clearLayoutData() {
    sectionViewNameLine() = nullptr;
}

// Old entries are removed first, so connecting the same feature data again does not list the
// values twice. The three names appended are the ones layout_FeatureGetValue tests for; a new
// value needs an entry here and a branch there.
void TqDbSectionView::connectToViewNameData(TqStFeatureData& featureData) {
    featureData.removeAll();
    featureData.setFeatureGetValueFunc(&layout_FeatureGetValue);
    featureData.valueAppend(tqstDefaultValue(1, kViewNameAlignment), 1, 0, 0);
    featureData.valueAppend(tqstDefaultValue(1, TqSc::kFeatureLineName), 1, 0, 0);
    featureData.valueAppend(tqstDefaultValue(11, TqSc::kFeatureLineStation), 1, 0, 0);
}

// Answers 0 and leaves the value alone when no line has been set or its alignment does not open.
// This holds for the line's own name too, although that branch does not read the alignment.
int TqDbSectionView::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                            const TqStValue* format) {
    TqDbSampleLine* line = sectionViewNameLine();
    TqDbAlignment* alignment = line ? line->alignment(ZcDb::kForRead) : nullptr;
    if (!alignment) return 0;
    if (name == kViewNameAlignment)
        value = alignment->name();
    else if (name == TqSc::kFeatureLineName)
        value = line->name();
    else if (name == TqSc::kFeatureLineStation)
        value = tqdbStationToString(line->station(), alignment, 0, const_cast<TqStValue*>(format));
    // Closed only after the branches above, because the station text is built from the open
    // alignment.
    alignment->close();
    return 1;
}
