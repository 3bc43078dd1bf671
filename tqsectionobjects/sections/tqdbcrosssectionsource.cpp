/*
 * Keeps the settings by which a group of cross sections is made, files them in the drawing, and
 * ties the source to its container and its sections. The sections are not listed here: they are
 * found by taking the container's sample lines and asking each line for the section that names
 * this source. Locked layers, the project's erased flag and erasing itself all follow that path.
 * Defaults come from the working drawing's section settings, or from an older surface record. A
 * new filed field has to be added to operator=, dwgOutFields and dwgInFields together, with a
 * higher version number.
 */
#include "tqsectionobjects/tqdbcrosssectionsource.h"

#include <string>

#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsection.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqdbsettingssection.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbopen.h"
#include "zrx/rx/zrxabort.h"

TQBS_DEFINE_RX_CLASS(TqDbCrossSectionSource, L"TqDbStyleEntity", 3071, L"TQDBCROSSSECTIONSOURCE",
                     {TqSc::kStylesModuleWord, L"Источник сечения", TqSc::kFillerTab})

namespace {

// Both values go only into the fatal message of openSectionSettings, where they name the place
// that failed.
constexpr const wchar_t* kSourceSettingsSource = L"tqscstylemanager";
constexpr int kLineRootLine = 1526;

// Reads through a std::wstring and replaces the text only when the read succeeds, so after a
// failure the caller's string keeps its former value.
Zcad::ErrorStatus sourceReadText(ZcDbDwgFiler* filer, CString& text) {
    std::wstring read;
    const Zcad::ErrorStatus es = filer->readString(read);
    if (es == Zcad::eOk) text = CString(read.c_str());
    return es;
}

// The drawing's section settings opened for read (the caller closes them);
// null when there are none. A line root that does not open is fatal.
TqDbSettingsSection* openSectionSettings(ZcDbDatabase* database) {
    TqScObjectsApp* app = tqscGetApplication();
    ZcDbObjectId settingsId;
    {
        // Without an application or a database a null id is opened, which fails and so ends in the
        // same fatal branch as a root that does not open. The inner block closes the root before
        // the settings are opened.
        ZcDbObjectPointer<TqDbTreeNode> root(
            app && database ? app->styleManager()->lineRoot(database) : ZcDbObjectId(),
            ZcDb::kForRead);
        if (root.openStatus() != Zcad::eOk) {
            zcrx_abort(L"!%s@%d: %s", kSourceSettingsSource, kLineRootLine,
                       zcadErrorStatusText(root.openStatus()));
            return nullptr;
        }
        settingsId = root->at(CString(L"Section_Settings"));
    }
    TqDbSettingsSection* settings = nullptr;
    // Unlike the root, settings that do not open are an ordinary case, and the caller has to be
    // ready for null.
    if (zcdbOpenObject(settings, settingsId, ZcDb::kForRead) != Zcad::eOk) return nullptr;
    return settings;
}

}  // namespace

TqDbCrossSectionSource::TqDbCrossSectionSource() {
    m_linkCodes.setGrowLength(8);
    setName(CString(L"Сечение"));
}

// Starts from the default constructor and then assigns, so the rules for what is copied stand in
// operator= alone. clone comes through here too.
TqDbCrossSectionSource::TqDbCrossSectionSource(const TqDbCrossSectionSource& other)
    : TqDbCrossSectionSource() {
    *this = other;
}

// Copies the link to the container and the source number along with the settings, so the copy
// points at the same container. It does not enter the copy in that container's list;
// updateReferences does that. A field left out here would fall back to its default in each clone.
TqDbCrossSectionSource& TqDbCrossSectionSource::operator=(const TqDbCrossSectionSource& other) {
    if (this == &other) return *this;
    TqDbStyleEntity::operator=(other);
    m_sectionsId = other.m_sectionsId;
    m_sourceNumber = other.m_sourceNumber;
    m_sourceType = other.m_sourceType;
    m_autoUpdate = other.m_autoUpdate;
    m_reliefSurfaceName = other.m_reliefSurfaceName;
    m_updateOnlyInterpolation = other.m_updateOnlyInterpolation;
    m_addThisAlignPoint = other.m_addThisAlignPoint;
    m_markPointType = other.m_markPointType;
    m_outBorderMode = other.m_outBorderMode;
    m_outBorderElevation = other.m_outBorderElevation;
    m_roundElevation = other.m_roundElevation;
    m_precision = other.m_precision;
    m_linkCodes = other.m_linkCodes;
    m_corridorCondition = other.m_corridorCondition;
    m_sectionStyle = other.m_sectionStyle;
    m_sectionLabelSet = other.m_sectionLabelSet;
    m_sectionLayer = other.m_sectionLayer;
    m_cleanupByGrade = other.m_cleanupByGrade;
    m_cleanupByOffset = other.m_cleanupByOffset;
    m_cleanupGradeValue = other.m_cleanupGradeValue;
    m_cleanupOffsetValue = other.m_cleanupOffsetValue;
    m_blackSourceName = other.m_blackSourceName;
    m_showTooltip = other.m_showTooltip;
    return *this;
}

TqDbCrossSectionSource::~TqDbCrossSectionSource() = default;

// The caller owns the new object.
TqDbCrossSectionSource* TqDbCrossSectionSource::clone() const {
    return new TqDbCrossSectionSource(*this);
}

// ---- Fields.

#define TQSC_SOURCE_FIELD(TYPE, GETTER, SETTER, MEMBER) \
    TYPE TqDbCrossSectionSource::GETTER() const {       \
        assertReadEnabled();                            \
        return MEMBER;                                  \
    }                                                   \
    void TqDbCrossSectionSource::SETTER(TYPE value) {   \
        assertWriteEnabled();                           \
        MEMBER = value;                                 \
    }

// Each line below makes a getter that asserts read access and a setter that asserts write access
// and stores the value as given, without a range check. This first macro passes by value; the
// second one takes ids and strings by const reference.
TQSC_SOURCE_FIELD(std::int32_t, sourceNumber, setSourceNumber, m_sourceNumber)
TQSC_SOURCE_FIELD(std::int32_t, sourceType, setSourceType, m_sourceType)
TQSC_SOURCE_FIELD(bool, autoUpdate, setAutoUpdate, m_autoUpdate)
TQSC_SOURCE_FIELD(bool, updateOnlyInterpolation, setUpdateOnlyInterpolation,
                  m_updateOnlyInterpolation)
TQSC_SOURCE_FIELD(bool, isAddThisAlignPoint, setIsAddThisAlignPoint, m_addThisAlignPoint)
TQSC_SOURCE_FIELD(bool, isMarkPointType, setIsMarkPointType, m_markPointType)
TQSC_SOURCE_FIELD(std::int32_t, corridorSurfaceAdditionalCondition,
                  setCorridorSurfaceAdditionalCondition, m_corridorCondition)
TQSC_SOURCE_FIELD(bool, isCleanupByGrade, setIsCleanupByGrade, m_cleanupByGrade)
TQSC_SOURCE_FIELD(bool, isCleanupByOffset, setIsCleanupByOffset, m_cleanupByOffset)
TQSC_SOURCE_FIELD(double, cleanupGradeValue, setCleanupGradeValue, m_cleanupGradeValue)
TQSC_SOURCE_FIELD(double, cleanupOffsetValue, setCleanupOffsetValue, m_cleanupOffsetValue)
TQSC_SOURCE_FIELD(bool, sectionShowTooltip, setSectionShowTooltip, m_showTooltip)
#undef TQSC_SOURCE_FIELD

#define TQSC_SOURCE_REF_FIELD(TYPE, GETTER, SETTER, MEMBER)  \
    TYPE TqDbCrossSectionSource::GETTER() const {            \
        assertReadEnabled();                                 \
        return MEMBER;                                       \
    }                                                        \
    void TqDbCrossSectionSource::SETTER(const TYPE& value) { \
        assertWriteEnabled();                                \
        MEMBER = value;                                      \
    }

TQSC_SOURCE_REF_FIELD(ZcDbObjectId, sectionsId, setSectionsId, m_sectionsId)
TQSC_SOURCE_REF_FIELD(CString, reliefSurfaceName, setReliefSurfaceName, m_reliefSurfaceName)
TQSC_SOURCE_REF_FIELD(ZcDbObjectId, sectionStyle, setSectionStyle, m_sectionStyle)
TQSC_SOURCE_REF_FIELD(ZcDbObjectId, sectionLabelSet, setSectionLabelSet, m_sectionLabelSet)
TQSC_SOURCE_REF_FIELD(CString, sectionLayer, setSectionLayer, m_sectionLayer)
TQSC_SOURCE_REF_FIELD(CString, blackSourceName, setBlackSourceName, m_blackSourceName)
#undef TQSC_SOURCE_REF_FIELD

std::int8_t TqDbCrossSectionSource::outBorderMode() const {
    assertReadEnabled();
    return m_outBorderMode;
}

double TqDbCrossSectionSource::outBorderElevation() const {
    assertReadEnabled();
    return m_outBorderElevation;
}

// Mode and elevation are set in one call, so a caller changing only one must pass the current
// value of the other.
void TqDbCrossSectionSource::setOutBorderMode(std::int8_t mode, double elevation) {
    assertWriteEnabled();
    m_outBorderMode = mode;
    m_outBorderElevation = elevation;
}

bool TqDbCrossSectionSource::isRoundElevation() const {
    assertReadEnabled();
    return m_roundElevation;
}

std::int8_t TqDbCrossSectionSource::precitionElevation() const {
    assertReadEnabled();
    return m_precision;
}

// As with the border, the switch and its precision are stored together, and the precision is kept
// even when rounding is off.
void TqDbCrossSectionSource::setRoundElevation(bool on, std::int8_t precision) {
    assertWriteEnabled();
    m_roundElevation = on;
    m_precision = precision;
}

// Gives out the list itself for changing, hence the write assertion although nothing is changed
// here. For an object open only for read, getLinkCodeArray gives a copy.
ZcArray<CString>& TqDbCrossSectionSource::linkCodes() {
    assertWriteEnabled();
    return m_linkCodes;
}

void TqDbCrossSectionSource::getLinkCodeArray(ZcArray<CString>& codes) const {
    assertReadEnabled();
    codes = m_linkCodes;
}

void TqDbCrossSectionSource::setLinkCodeArray(const ZcArray<CString>& codes) {
    assertWriteEnabled();
    m_linkCodes = codes;
}

// ---- Defaults.

void TqDbCrossSectionSource::createDefault(std::int32_t type) {
    // The type is stored before the settings are sought, so it holds even when there are none and
    // the other fields keep their values. The settings are those of the host's working database,
    // which need not be the one this source lives in.
    assertWriteEnabled();
    m_sourceType = type;
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    TqDbSettingsSection* settings =
        openSectionSettings(services ? services->workingDatabase() : nullptr);
    if (!settings) return;
    switch (type) {
        case kSourceManual:
            m_sectionLayer = settings->sourceManual_Layer();
            m_sectionStyle = settings->sourceManual_Style();
            m_sectionLabelSet = settings->sourceManual_LabelSet();
            m_showTooltip = settings->sourceManual_ShowTooltip() != 0;
            // Manual sources take no update flag from the settings; it is switched off. The relief
            // and corridor branches read theirs.
            m_autoUpdate = false;
            break;
        case kSourceRelief:
            m_sectionLayer = settings->sourceRelief_Layer();
            m_sectionStyle = settings->sourceRelief_Style();
            m_sectionLabelSet = settings->sourceRelief_LabelSet();
            m_showTooltip = settings->sourceRelief_ShowTooltip() != 0;
            m_autoUpdate = settings->sourceRelief_AutoUpdate() != 0;
            break;
        case kSourceCorridor:
            m_sectionLayer = settings->sourceRedSection_Layer();
            m_sectionStyle = settings->sourceRedSection_Style();
            m_sectionLabelSet = settings->sourceRedSection_LabelSet();
            m_showTooltip = settings->sourceRedSection_ShowTooltip() != 0;
            m_autoUpdate = settings->sourceRedSection_AutoUpdate() != 0;
            break;
        // A type not listed keeps its layer, style, label set, tooltip and update flag, but still
        // takes the common values after the switch.
        default:
            break;
    }
    // From here on the values are loaded for every type, from the relief settings except for the
    // corridor condition. A manual source therefore carries them too.
    m_addThisAlignPoint = settings->sourceRelief_AddThisAlignPoint() != 0;
    m_markPointType = settings->sourceRelief_MarkPointType() != 0;
    m_outBorderMode = static_cast<std::int8_t>(settings->sourceRelief_OutBorderMode());
    m_outBorderElevation = settings->sourceRelief_OutBorderElevation();
    m_cleanupByGrade = settings->sourceRelief_CleanupByGrade() != 0;
    m_cleanupByOffset = settings->sourceRelief_CleanupByOffset() != 0;
    m_cleanupGradeValue = settings->sourceRelief_CleanupGradeValue();
    m_cleanupOffsetValue = settings->sourceRelief_CleanupOffsetValue();
    m_roundElevation = settings->sourceRelief_RoundElevation() != 0;
    m_precision = static_cast<std::int8_t>(settings->sourceRelief_PrecitionElevation());
    m_updateOnlyInterpolation = settings->sourceRelief_UpdateOnlyInterpolation() != 0;
    m_corridorCondition = settings->sourceRedSection_AdditionalCondition();
    settings->close();
}

// Carries an older surface record over into this object. A null record is ignored before the write
// assertion. Layer, style, label set, cleanup values, tooltip and the link to the container are
// not touched, so the caller must set them otherwise; the corridor condition is reset to 0.
void TqDbCrossSectionSource::setFromOldSurface(const TqRsSectionSurface* surface) {
    if (!surface) return;
    assertWriteEnabled();
    setName(surface->name());
    m_sourceType = surface->createdObjectType();
    m_autoUpdate = surface->automaticUpdate();
    m_reliefSurfaceName = surface->reliefSurfaceName();
    m_updateOnlyInterpolation = surface->updateOnlyInterpolation();
    m_addThisAlignPoint = surface->isAddThisAlignPoint();
    m_markPointType = surface->isMarkPointType();
    m_outBorderMode = surface->outBorderMode();
    m_outBorderElevation = surface->outBorderElevation();
    m_roundElevation = surface->isRoundElevation();
    m_precision = surface->precitionElevation();
    m_linkCodes = surface->linkCodes();
    m_corridorCondition = 0;
}

// ---- Relations.

TqDbSections* TqDbCrossSectionSource::sections(ZcDb::OpenMode mode) const {
    TqDbSections* sections = nullptr;
    if (zcdbOpenObject(sections, sectionsId(), mode) != Zcad::eOk) return nullptr;
    return sections;
}

// Gives one section per sample line at most, in the order in which the container lists its lines,
// by station if asked. The output is emptied first. False means an empty result, whether the
// container failed to open or no line has a section for this source.
bool TqDbCrossSectionSource::getSectionObjectIdArray(ZcDbObjectIdArray& ids,
                                                     bool sortByStation) const {
    ids.setLogicalLength(0);
    ZcDbObjectIdArray lines;
    {
        // A container that does not open has no sections to give.
        TqDbSections* container = sections(ZcDb::kForRead);
        if (!container) return false;
        container->lineGetObjectIdArray(lines, sortByStation);
        container->close();
    }
    const ZcDbObjectId own = objectId();
    // A line that does not open is left out without stopping the search. The smart pointer closes
    // each line at the end of its turn.
    for (int i = 0; i < lines.length(); ++i) {
        ZcDbObjectPointer<TqDbSampleLine> line(lines[i], ZcDb::kForRead);
        if (line.openStatus() != Zcad::eOk) continue;
        const ZcDbObjectId section = line->sectionAtSource(own);
        if (!section.isNull()) ids.append(section);
    }
    return !ids.isEmpty();
}

// Enters this source in the container's list. A container passed in is used as it stands and stays
// open for its caller, who needs it open for write; otherwise the source's own container is opened
// for write and closed here. False means that the latter did not open.
bool TqDbCrossSectionSource::updateReferences(TqDbSections* container) {
    assertWriteEnabled();
    if (container) {
        container->sourceAppend(objectId());
        return true;
    }
    TqDbSections* own = sections(ZcDb::kForWrite);
    if (!own) return false;
    own->sourceAppend(objectId());
    own->close();
    return true;
}

// One section on a locked layer is enough for true. The result of the search is not tested,
// because with no sections the loop does not run and the answer is false.
bool TqDbCrossSectionSource::isChildObjectsOnLockedLayer() const {
    ZcDbObjectIdArray ids;
    getSectionObjectIdArray(ids, false);
    for (int i = 0; i < ids.length(); ++i)
        if (tqdbIsEntityLayerLocked(ids[i])) return true;
    return false;
}

void TqDbCrossSectionSource::setErasedFromProject(bool erased, bool withChildren) {
    // The base is told not to go on to children, since the sections are handled below. They in
    // turn get false for their own children, so the flag goes down one level from here. Sections
    // that do not open for write are skipped.
    TqDbStyleEntity::setErasedFromProject(erased, false);
    if (!withChildren) return;
    ZcDbObjectIdArray ids;
    getSectionObjectIdArray(ids, false);
    // A local object, so it lasts until the method returns and spans the whole loop.
    TqScSwitchOff off(TqSc::kSwitchSection);
    for (int i = 0; i < ids.length(); ++i) {
        ZcDbObjectPointer<TqDbCrossSection> section(ids[i], ZcDb::kForWrite);
        if (section.openStatus() == Zcad::eOk) section->setErasedFromProject(erased, false);
    }
}

// Handles both erasing and unerasing, in a fixed order: the lock check, the base's own erase, the
// container's list, then the sections. A refusal by the locks or by the base returns before the
// list or a section has been touched. While undoing, nothing is done here at all.
Zcad::ErrorStatus TqDbCrossSectionSource::subErase(bool erasing) {
    if (isUndoing()) return Zcad::eOk;
    // True only when the erase was started by the very container this source belongs to. Then the
    // lock check, the list and the sections are all passed over, and just the base's erase runs.
    const bool byContainer =
        isParentForErase() && !m_sectionsId.isNull() && idParenForErase() == m_sectionsId;
    // The locks before the base's erase, which drops the style references a
    // refused erase must keep.
    if (!byContainer && isChildObjectsOnLockedLayer()) return Zcad::eOnLockedLayer;
    const Zcad::ErrorStatus es = TqDbStyleEntity::subErase(erasing);
    if (es != Zcad::eOk) return es;
    if (byContainer) return Zcad::eOk;
    {
        TqDbSections* container = nullptr;
        // The last argument lets the container open even if it is itself erased, so its list can
        // still be brought up to date.
        if (zcdbOpenObject(container, m_sectionsId, ZcDb::kForWrite, true) == Zcad::eOk &&
            container) {
            // Erased, the source leaves its container's list; unerased, it
            // comes back to it.
            if (erasing)
                container->sourceRemove(objectId());
            else
                container->sourceAppend(objectId());
            container->close();
        }
    }
    // Erased sections too: unerasing must find the sections it erased.
    ZcDbObjectIdArray ids;
    // The lines are collected first and the container is closed before any line is opened.
    ZcDbObjectIdArray lines;
    if (TqDbSections* container = sections(ZcDb::kForRead)) {
        container->lineGetObjectIdArray(lines, false);
        container->close();
    }
    for (int i = 0; i < lines.length(); ++i) {
        ZcDbObjectPointer<TqDbSampleLine> line(lines[i], ZcDb::kForRead);
        if (line.openStatus() != Zcad::eOk) continue;
        for (int k = 0; k < line->sectionCount(); ++k) {
            // Sections are matched by their own sourceId, which can be read from an erased section
            // opened this way. getSectionObjectIdArray is not used here, as it asks the line by
            // source instead of opening the sections.
            ZcDbObjectPointer<TqDbCrossSection> section(line->sectionAt(k), ZcDb::kForRead, true);
            if (section.openStatus() == Zcad::eOk && section->sourceId() == objectId())
                ids.append(line->sectionAt(k));
        }
    }
    TqScSwitchOff off(TqSc::kSwitchSection);
    // An object open for write cannot be opened for read by others. Downgrading lets code that
    // runs while the sections are erased read this source; write access is taken back after the
    // loop, as the caller had it.
    downgradeOpen();
    for (int i = 0; i < ids.length(); ++i) {
        TqDbCrossSection* section = nullptr;
        if (zcdbOpenObject(section, ids[i], ZcDb::kForWrite, true) != Zcad::eOk || !section)
            continue;
        // Tells the section that its source is what erases it, the same mark this class tests for
        // its container. It is removed right after, so that a later erase of the section alone is
        // not mistaken for one from here. The result of erase is not tested, so one refusal does
        // not stop the others.
        section->setParentForErase(this);
        section->erase(erasing);
        section->resetParentForErase();
        section->close();
    }
    upgradeOpen();
    return Zcad::eOk;
}

// ---- Filing.

Zcad::ErrorStatus TqDbCrossSectionSource::dwgOutFields(ZcDbDwgFiler* filer) const {
    // Writes the base's data, then the version, then the fields in the order dwgInFields reads
    // them. Nothing in the stream names a field, so a swapped pair or a changed width would shift
    // all that follows. New fields belong at the end, under a new version number.
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeHardPointerId(ZcDbHardPointerId(m_sectionsId));
    filer->writeInt32(m_sourceNumber);
    filer->writeString(TqDbStyleEntity::name().GetString());
    filer->writeInt32(m_sourceType);
    filer->writeBool(m_autoUpdate);
    filer->writeString(m_reliefSurfaceName.GetString());
    filer->writeBool(m_updateOnlyInterpolation);
    filer->writeBool(m_addThisAlignPoint);
    filer->writeBool(m_markPointType);
    filer->writeInt8(m_outBorderMode);
    filer->writeDouble(m_outBorderElevation);
    filer->writeBool(m_roundElevation);
    filer->writeInt8(m_precision);
    // The list is filed through the shared helper, one string per code, and tqbsReadList is its
    // counterpart on reading.
    tqbsWriteList(filer, m_linkCodes.length(),
                  [&](int i) { filer->writeString(m_linkCodes[i].GetString()); });
    filer->writeInt32(m_corridorCondition);
    filer->writeHardPointerId(ZcDbHardPointerId(m_sectionStyle));
    filer->writeHardPointerId(ZcDbHardPointerId(m_sectionLabelSet));
    filer->writeString(m_sectionLayer.GetString());
    filer->writeBool(m_cleanupByGrade);
    filer->writeBool(m_cleanupByOffset);
    filer->writeDouble(m_cleanupGradeValue);
    filer->writeDouble(m_cleanupOffsetValue);
    filer->writeString(m_blackSourceName.GetString());
    filer->writeBool(m_showTooltip);
    // The single writes are not tested; the filer's status reports the outcome for all of them.
    return filer->filerStatus();
}

// Reads back what dwgOutFields wrote and stops at the first failure. Fields read up to that point
// already hold their new values and the rest keep the old ones, so after an error the object may
// be a mixture.
Zcad::ErrorStatus TqDbCrossSectionSource::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Below version 1 there are no fields of this class to read, and the object keeps what it had.
    if (version < 1) return filer->filerStatus();
    ZcDbHardPointerId id;
    if ((es = filer->readHardPointerId(&id)) != Zcad::eOk) return es;
    m_sectionsId = id;
    if ((es = filer->readInt32(&m_sourceNumber)) != Zcad::eOk) return es;
    CString name;
    if ((es = sourceReadText(filer, name)) != Zcad::eOk) return es;
    setName(name);
    if ((es = filer->readInt32(&m_sourceType)) != Zcad::eOk) return es;
    if ((es = filer->readBool(&m_autoUpdate)) != Zcad::eOk) return es;
    if ((es = sourceReadText(filer, m_reliefSurfaceName)) != Zcad::eOk) return es;
    if ((es = filer->readBool(&m_updateOnlyInterpolation)) != Zcad::eOk) return es;
    if ((es = filer->readBool(&m_addThisAlignPoint)) != Zcad::eOk) return es;
    if ((es = filer->readBool(&m_markPointType)) != Zcad::eOk) return es;
    if ((es = filer->readInt8(&m_outBorderMode)) != Zcad::eOk) return es;
    if ((es = filer->readDouble(&m_outBorderElevation)) != Zcad::eOk) return es;
    if ((es = filer->readBool(&m_roundElevation)) != Zcad::eOk) return es;
    if ((es = filer->readInt8(&m_precision)) != Zcad::eOk) return es;
    // The codes read are appended, so the list must be empty first; otherwise reading into an
    // object already filled would double them.
    m_linkCodes.setLogicalLength(0);
    es = tqbsReadList(filer, [&] {
        CString code;
        const Zcad::ErrorStatus read = sourceReadText(filer, code);
        if (read == Zcad::eOk) m_linkCodes.append(code);
        return read;
    });
    if (es != Zcad::eOk) return es;
    if ((es = filer->readInt32(&m_corridorCondition)) != Zcad::eOk) return es;
    if ((es = filer->readHardPointerId(&id)) != Zcad::eOk) return es;
    m_sectionStyle = id;
    if ((es = filer->readHardPointerId(&id)) != Zcad::eOk) return es;
    m_sectionLabelSet = id;
    if ((es = sourceReadText(filer, m_sectionLayer)) != Zcad::eOk) return es;
    // Later versions only added fields at the end, so each group is read when the stream is new
    // enough. A version 2 stream gives the four cleanup values, but skips the name added with 3
    // and the tooltip flag added with 4, and both keep the values the object had before.
    if (version >= 2) {
        if ((es = filer->readBool(&m_cleanupByGrade)) != Zcad::eOk) return es;
        if ((es = filer->readBool(&m_cleanupByOffset)) != Zcad::eOk) return es;
        if ((es = filer->readDouble(&m_cleanupGradeValue)) != Zcad::eOk) return es;
        if ((es = filer->readDouble(&m_cleanupOffsetValue)) != Zcad::eOk) return es;
    }
    if (version >= 3 && (es = sourceReadText(filer, m_blackSourceName)) != Zcad::eOk) return es;
    if (version >= 4 && (es = filer->readBool(&m_showTooltip)) != Zcad::eOk) return es;
    return filer->filerStatus();
}
