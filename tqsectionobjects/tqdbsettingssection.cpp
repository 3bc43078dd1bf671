/*
 * Ties the default settings for new section sources to the keys they are filed under and fills in
 * the ones that depend on a drawing. The constructor hands the address of each member to the base
 * class together with its key, createDefault then looks up the standard style and label set of a
 * database, and the filing methods let the base class file first and add a version number of this
 * class. Reading and writing must keep that order.
 */
#include "tqsectionobjects/tqdbsettingssection.h"

#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqscglobals.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

TQBS_DEFINE_RX_CLASS(TqDbSettingsSection, L"TqDbSettings", 0, L"TQDBSETTINGSSECTION",
                     {TqSc::kModuleName, L"Установки сечения ", TqSc::kFillerTabs})

namespace {

// Finds the entry by name in the style tree that styleType selects. Without an application or a
// database, or when the tree's root can't be opened, the answer is null. The pointer object closes
// the node when the function returns.
ZcDbObjectId standardEntry(int styleType, ZcDbDatabase* database) {
    TqScObjectsApp* app = tqscGetApplication();
    if (!app || !database) return ZcDbObjectId::kNull;
    ZcDbObjectPointer<TqDbTreeNode> node(app->styleManager()->styleRoot(styleType, database),
                                         ZcDb::kForRead);
    return node.openStatus() == Zcad::eOk ? node->at(CString(L"Стандартный")) : ZcDbObjectId::kNull;
}

}  // namespace

TqDbSettingsSection::TqDbSettingsSection() {
    // The keys drawings hold the values under, in filing order.
    registerValue(L"SectionObjectStyleSurface", &m_manualStyle);
    // The two keys without a source prefix feed the style and label set of the manual source.
    registerValue(L"SectionLabelSet", &m_manualLabelSet);
    registerValue(L"SourceManual_NameContent", &m_manualName);
    registerValue(L"SourceManual_Layer", &m_manualLayer);
    registerValue(L"SourceManual_ShowTooltip", &m_manualTooltip);
    registerValue(L"SourceRelief_NameContent", &m_reliefName);
    registerValue(L"SourceRelief_Layer", &m_reliefLayer);
    registerValue(L"SourceRelief_Style", &m_reliefStyle);
    registerValue(L"SourceRelief_LabelSet", &m_reliefLabelSet);
    registerValue(L"SourceRelief_ShowTooltip", &m_reliefTooltip);
    registerValue(L"SourceRelief_AddThisAlignPoint", &m_addThisAlignPoint);
    registerValue(L"SourceRelief_MarkPointType", &m_markPointType);
    registerValue(L"SourceRelief_OutBorderMode", &m_outBorderMode);
    registerValue(L"SourceRelief_OutBorderElevation", &m_outBorderElevation);
    registerValue(L"SourceRelief_CleanupByGrade", &m_cleanupByGrade);
    registerValue(L"SourceRelief_CleanupByOffset", &m_cleanupByOffset);
    registerValue(L"SourceRelief_CleanupGradeValue", &m_cleanupGradeValue);
    registerValue(L"SourceRelief_CleanupOffsetValue", &m_cleanupOffsetValue);
    registerValue(L"SourceRelief_RoundElevation", &m_roundElevation);
    // The spelling is part of the stored key; changing it would cut the member off from values
    // already filed.
    registerValue(L"SourceRelief_PrecitionElevation", &m_precision);
    registerValue(L"SourceRelief_UpdateOnlyInterpolation", &m_updateOnlyInterpolation);
    registerValue(L"SourceRelief_AutoUpdate", &m_reliefAutoUpdate);
    registerValue(L"SourceRedSection_NameContent", &m_redName);
    registerValue(L"SourceRedSection_Layer", &m_redLayer);
    registerValue(L"SourceRedSection_Style", &m_redStyle);
    registerValue(L"SourceRedSection_LabelSet", &m_redLabelSet);
    registerValue(L"SourceRedSection_ShowTooltip", &m_redTooltip);
    registerValue(L"SourceRedSection_AdditionalCondition", &m_redCondition);
    registerValue(L"SourceRedSection_AutoUpdate", &m_redAutoUpdate);
}

TqDbSettingsSection::~TqDbSettingsSection() = default;

void TqDbSettingsSection::createDefault(ZcDbDatabase* database) {
    assertWriteEnabled();
    constexpr int kSectionStyles = 31;
    constexpr int kSectionLabelSets = 51;
    // One lookup serves all three kinds, so they start with the same style; where nothing is
    // found, all three become null, whatever they held before.
    m_manualStyle = m_reliefStyle = m_redStyle = standardEntry(kSectionStyles, database);
    m_manualLabelSet = m_reliefLabelSet = m_redLabelSet =
        standardEntry(kSectionLabelSets, database);
}

Zcad::ErrorStatus TqDbSettingsSection::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es = TqDbSettings::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSettingsSection::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbSettings::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    // No field follows the version, but it has to be consumed and checked, since dwgOutFields
    // wrote it.
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    return filer->filerStatus();
}
