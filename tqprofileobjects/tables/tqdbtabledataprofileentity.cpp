#include "tqprofileobjects/tqdbtabledataprofileentity.h"

#include <memory>

#include "com/colevariant.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqbase/tqbsfiling.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbsettingsprofile.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofilegenerator.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ge/zcgecontext.h"
#include "../internal/tqpfopen.h"

namespace {

constexpr double kEntityTableNoValue = -1e20;
constexpr const wchar_t* kEntityTableNumber = L"Номер строки";
constexpr const wchar_t* kEntityTableType = L"Тип элемента";

void entityTableValues(TqStFeatureData& data) {
    data.valueAppend(tqstDefaultValue(TqSt::kValueInteger, kEntityTableNumber), 1, 0, 0);
    data.valueAppend(tqstDefaultValue(TqSt::kValueString, kEntityTableType), 1, 0, 0);
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbTableDataProfileEntity, L"TqDbTableData", 3071,
                     L"TQDBTABLEDATAPROFILEENTITY",
                     {TqPf::kModuleName, L"Класс ведомости профиля - Элементы профиля",
                      TqAg::kFillerBlanks, kTqBsProductLabel, kTqBsCompanyProduct})

TqDbProfile* TqDbTableDataProfileEntity::feature_current_object = nullptr;
TqAgStatementRows<TqDbTableDataProfileEntity::TableItem>
    TqDbTableDataProfileEntity::feature_table_data;

TqDbTableDataProfileEntity::TqDbTableDataProfileEntity() {
    setName(L"Ведомость элементов профиля");
}

TqDbTableDataProfileEntity::TqDbTableDataProfileEntity(const TqDbTableDataProfileEntity& other)
    : TqDbTableData(other), m_alignmentId(other.m_alignmentId), m_profileId(other.m_profileId) {}

TqDbTableDataProfileEntity& TqDbTableDataProfileEntity::operator=(
    const TqDbTableDataProfileEntity& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqDbTableData::operator=(other);
    m_alignmentId = other.m_alignmentId;
    m_profileId = other.m_profileId;
    return *this;
}

TqDbTableDataProfileEntity::~TqDbTableDataProfileEntity() = default;

// ---- Filing

Zcad::ErrorStatus TqDbTableDataProfileEntity::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbTableData::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeSoftPointerId(m_alignmentId);
    filer->writeSoftPointerId(m_profileId);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbTableDataProfileEntity::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbTableData::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    if (version != 1) return filer->filerStatus();
    ZcDbSoftPointerId alignment, profile;
    filer->readSoftPointerId(&alignment);
    filer->readSoftPointerId(&profile);
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    m_alignmentId = alignment;
    m_profileId = profile;
    return es;
}

// ---- Fields

TqSt::DocumentType TqDbTableDataProfileEntity::documentType() const {
    assertReadEnabled();
    return kDocumentType;
}

bool TqDbTableDataProfileEntity::isDataUsingRange() const {
    return true;
}

double TqDbTableDataProfileEntity::rangeEndValue() const {
    assertReadEnabled();
    if (!useRangeAutoEnd()) return TqDbTableData::rangeEndValue();
    TqDbAlignment* alignment = tqpfOpenForRead<TqDbAlignment>(m_alignmentId);
    if (!alignment) return kEntityTableNoValue;
    const double end = alignment->plan().endStation();
    alignment->close();
    return end;
}

ZcDbObjectId TqDbTableDataProfileEntity::alignmentId() const {
    assertReadEnabled();
    return tqpfCheckedId<TqDbAlignment>(m_alignmentId);
}

ZcDbObjectId TqDbTableDataProfileEntity::profileId() const {
    assertReadEnabled();
    return tqpfCheckedId<TqDbProfile>(m_profileId);
}

void TqDbTableDataProfileEntity::setAlignmentId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    if (id == m_alignmentId) return;
    m_alignmentId = id;
    setNeedUpdate(true);
}

void TqDbTableDataProfileEntity::setProfileId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    if (id == m_profileId) return;
    m_profileId = id;
    setNeedUpdate(true);
}

// ---- Rows

void TqDbTableDataProfileEntity::collectRows(const TqDbProfile* profile,
                                             const TqDbSettingsProfile* captions,
                                             TqAgStatementRows<TableItem>* rows, int& count) const {
    count = 0;
    for (int i = 1; i < profile->pviCount(); ++i) {
        const TqRsProfilePVI* p = profile->pviAt(i);
        const ZcGeLineSeg2d tangent = p->tangentBefore(false);
        const double a = tangent.startPoint().x, b = tangent.endPoint().x;
        if (tangent.length() > 0.0 && isInsideRange(a, b)) {
            ++count;
            if (rows) {
                auto row = std::make_unique<TableItem>();
                row->number = count;
                row->caption = captions->profileEntityTypeCaption(TqPf::kEntityTangent);
                row->pvi = p;
                rows->append(std::move(row));
            }
        }
        const int type = p->curveType();
        if (type == TqRsProfilePVI::kCurveNone) continue;
        if (!isInsideRange(p->curveStartPoint().x, p->curveEndPoint().x)) continue;
        ++count;
        if (rows) {
            auto row = std::make_unique<TableItem>();
            row->number = count;
            row->caption =
                captions->profileEntityTypeCaption(static_cast<TqPf::ProfileEntityType>(type));
            row->pvi = p;
            row->isCurve = true;
            rows->append(std::move(row));
        }
    }
}

bool TqDbTableDataProfileEntity::startCreateTable(TqDbTableStyle*) const {
    // A build the base left without finishing must not add to these rows
    // nor keep its profile and alignment open.
    finishCreateTable(nullptr);
    TqDbProfile* profile = tqpfOpenForRead<TqDbProfile>(m_profileId);
    if (!profile) return false;
    // Station texts are written along the profile's own alignment; a
    // profile without one makes no table.
    TqDbAlignment* alignment = tqpfOpenForRead<TqDbAlignment>(profile->alignmentId());
    if (!alignment) {
        profile->close();
        return false;
    }
    alignment->close();
    TqMtProfile::openAlignmentProfile(profile);
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    ZcDbDatabase* db = services ? services->workingDatabase() : nullptr;
    TqDbSettingsProfile* settings =
        db ? tqpfOpenForRead<TqDbSettingsProfile>(TqPfStyleManager::settings(db)) : nullptr;
    if (!settings) {
        // Without the drawing's settings there are no captions: no table,
        // and nothing stays open.
        TqMtProfile::closeAlignmentProfile();
        profile->close();
        return false;
    }
    int count = 0;
    collectRows(profile, settings, &feature_table_data, count);
    settings->close();
    feature_current_object = profile;
    return true;
}

void TqDbTableDataProfileEntity::finishCreateTable(TqDbTableStyle*) const {
    TqMtProfile::closeAlignmentProfile();
    if (feature_current_object) feature_current_object->close();
    feature_current_object = nullptr;
    feature_table_data.clear();
}

int TqDbTableDataProfileEntity::itemCount() const {
    return feature_table_data.count();
}

int TqDbTableDataProfileEntity::approximateItemCount() const {
    assertReadEnabled();
    TqDbProfile* profile = tqpfOpenForRead<TqDbProfile>(m_profileId);
    if (!profile) return 0;
    int count = 0;
    collectRows(profile, nullptr, nullptr, count);
    profile->close();
    return count;
}

// ---- Features

void TqDbTableDataProfileEntity::connectToTableStyle(TqDbTableStyle* style) const {
    if (style) connectToTableStyleData(style->featureData());
}

void TqDbTableDataProfileEntity::connectToTableStyleData(TqStFeatureData& data) {
    data.clearData();
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    data.setFeatureGetMultiTypeFeatureIndexFunc(&layout_FeatureGetMultiTypeFeatureIndex);
    entityTableValues(data);
    // Content type 0 the tangents, 1 the curves.
    using Connect = void (*)(TqStFeatureData&, bool);
    for (Connect connect : {Connect(&TqRsProfileGenerator::connectToLabelStyleDataTangent),
                            Connect(&TqRsProfileGenerator::connectToLabelStyleDataCurve)}) {
        auto* sub = new TqStFeatureData();
        sub->setFeatureGetValueFunc(&layout_FeatureGetValue);
        entityTableValues(*sub);
        connect(*sub, true);
        data.multiTypeAppend(sub);
    }
}

int TqDbTableDataProfileEntity::layout_FeatureGetMultiTypeFeatureIndex(int& index) {
    const TableItem* row = feature_table_data.at(currentItem());
    if (!row || !row->pvi) return 0;
    index = row->isCurve ? 1 : 0;
    return 1;
}

int TqDbTableDataProfileEntity::layout_FeatureGetValue(const CString& key, COleVariant& value,
                                                       const TqStValue* format) {
    const TableItem* row = feature_table_data.at(currentItem());
    if (!row) return 0;
    if (key == kEntityTableNumber) {
        value = COleVariant(static_cast<int>(row->number));
        return 1;
    }
    if (key == kEntityTableType) {
        value = COleVariant(row->caption);
        return 1;
    }
    if (!row->pvi) return 0;
    auto* pvi = const_cast<TqRsProfilePVI*>(row->pvi);
    return row->isCurve
               ? TqRsProfileGenerator::layout_FeatureGetValueCurve(pvi, key, value, format)
               : TqRsProfileGenerator::layout_FeatureGetValueTangent(pvi, key, value, format);
}

// ---- The default table style

void TqDbTableDataProfileEntity::makeDefaultTableStyle(TqDbTableStyle* style) {
    if (!style) return;
    style->makeDefault();
    style->setCanBeSorted(true);
    style->setCanBeShifted(false);
    style->setMultiContent(true);
    for (const wchar_t* name : {L"Прямая", L"Вертикальная кривая"})
        style->arrayMultiContentName().Add(name);
    struct Content {
        int type;
        const wchar_t* key;
    };
    const struct {
        const wchar_t* upper;
        const wchar_t* header;
        Content contents[2];
    } columns[] = {
        {nullptr, L"№", {{0, kEntityTableNumber}, {0, kEntityTableNumber}}},
        {nullptr, L"Тип элемента", {{1, kEntityTableType}, {1, kEntityTableType}}},
        {L"Элемент",
         L"Длина элемента",
         {{3, L"Длина горизонтальной проекции"}, {3, L"Полная длина кривой"}}},
        {L"Элемент", L"Радиус кривой", {{0, nullptr}, {3, L"Радиус кривой"}}},
        {L"Пикетаж", L"Пикет начала", {{11, L"Пикет начала"}, {11, L"Пикет начала кривой"}}},
        {L"Пикетаж", L"Пикет конца", {{11, L"Пикет конца"}, {11, L"Пикет конца кривой"}}},
    };
    for (const auto& c : columns) {
        auto* column = new TqRsTableStyleColumn();
        if (c.upper) column->setUpperHeaderText(c.upper);
        column->setHeaderText(c.header);
        for (const Content& content : c.contents)
            column->arrayMultiContentValue().Add(
                content.key ? tqstDefaultValueFormatString(content.type, content.key) : CString());
        style->append(column);
    }
}
