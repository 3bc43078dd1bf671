/*
 * Lists the tangents and vertical curves of a profile as table rows and supplies their cell
 * values. startCreateTable opens the profile and its settings, and collectRows walks the PVIs and
 * fills the static feature_table_data. The rows point at PVIs inside the profile, so the profile
 * stays open until finishCreateTable releases it and clears the rows. While cells are filled, each
 * row's isCurve flag selects the content type and decides which TqRsProfileGenerator function
 * answers the keys not handled here. The static state is shared by all objects of the class, so
 * builds must not overlap.
 */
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

// This key and the next serve three purposes: they are offered to the style, compared in
// layout_FeatureGetValue and named by the default columns. Sharing the constants keeps the three
// in step.
constexpr const wchar_t* kEntityTableNumber = L"Номер строки";
constexpr const wchar_t* kEntityTableType = L"Тип элемента";

// Called for the main feature data and again for each content type, so number and type are on
// offer for tangents and curves alike.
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

// ---- Filing

void TqDbTableDataProfileEntity::writeStatement(ZcDbDwgFiler* filer) const {
    // readStatement reads these two ids back in the same order.
    filer->writeSoftPointerId(m_alignmentId);
    filer->writeSoftPointerId(m_profileId);
}

Zcad::ErrorStatus TqDbTableDataProfileEntity::readStatement(ZcDbDwgFiler* filer) {
    ZcDbSoftPointerId alignment, profile;
    filer->readSoftPointerId(&alignment);
    filer->readSoftPointerId(&profile);
    // The status is checked before the members are assigned, so a failed read leaves both ids as
    // they were.
    const Zcad::ErrorStatus es = filer->filerStatus();
    if (es != Zcad::eOk) return es;
    m_alignmentId = alignment;
    m_profileId = profile;
    return es;
}

// ---- Fields

ZcDbObjectId TqDbTableDataProfileEntity::profileId() const {
    return checkedId<TqDbProfile>(m_profileId);
}

// ---- Rows

void TqDbTableDataProfileEntity::collectRows(const TqDbProfile* profile,
                                             const TqDbSettingsProfile* captions,
                                             TqAgStatementRows<TableItem>* rows, int& count) const {
    count = 0;
    // Starts at 1 because each PVI stands for the tangent leading to it, and the first has none. A
    // profile with fewer than two PVIs gives no rows. Three PVIs with a curve at the middle one
    // give tangent, curve, tangent, numbered 1 to 3 if all lie in range.
    for (int i = 1; i < profile->pviCount(); ++i) {
        const TqRsProfilePVI* p = profile->pviAt(i);
        const ZcGeLineSeg2d tangent = p->tangentBefore(false);
        const double a = tangent.startPoint().x, b = tangent.endPoint().x;
        // A tangent of zero length gets no row, but the curve of the same PVI is still examined
        // below.
        if (tangent.length() > 0.0 && isInsideRange(a, b)) {
            ++count;
            // The captions are used only when rows are wanted, so a caller that just counts may
            // pass null for both. Passing rows without captions would dereference null.
            if (rows) {
                auto row = std::make_unique<TableItem>();
                row->number = count;
                row->caption = captions->profileEntityTypeCaption(TqPf::kEntityTangent);
                // Points into the profile, which owns the PVI; the pointer is good only while the
                // profile stays open.
                row->pvi = p;
                rows->append(std::move(row));
            }
        }
        const int type = p->curveType();
        if (type == TqRsProfilePVI::kCurveNone) continue;
        // The curve is tested against the range by its own ends, so a PVI may contribute its
        // tangent, its curve, both or neither.
        if (!isInsideRange(p->curveStartPoint().x, p->curveEndPoint().x)) continue;
        ++count;
        if (rows) {
            auto row = std::make_unique<TableItem>();
            row->number = count;
            // The curve type is used directly as an entity type, so the values of the two
            // enumerations must agree.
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
    // The alignment was opened only to find out whether it can be, so it is closed again at once.
    alignment->close();
    // Paired with closeAlignmentProfile: a failure after this point has to undo it here, and a
    // successful build leaves that to finishCreateTable.
    TqMtProfile::openAlignmentProfile(profile);
    ZcDbDatabase* db = workingDatabase();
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
    // The captions are already in the rows, so the settings need not stay open as the profile
    // does.
    settings->close();
    feature_current_object = profile;
    return true;
}

void TqDbTableDataProfileEntity::finishCreateTable(TqDbTableStyle*) const {
    // The rows are cleared in the same call that releases the profile, since their PVI pointers
    // mean nothing afterwards. startCreateTable also calls this first, possibly with no build
    // under way.
    TqMtProfile::closeAlignmentProfile();
    release(feature_current_object);
    feature_table_data.clear();
}

int TqDbTableDataProfileEntity::approximateItemCount() const {
    assertReadEnabled();
    TqDbProfile* profile = tqpfOpenForRead<TqDbProfile>(m_profileId);
    if (!profile) return 0;
    int count = 0;
    // Without captions and rows the walk only counts, leaving the rows of a build in progress
    // untouched.
    collectRows(profile, nullptr, nullptr, count);
    profile->close();
    return count;
}

// ---- Features

void TqDbTableDataProfileEntity::connectToTableStyleData(TqStFeatureData& data) {
    data.clearData();
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    data.setFeatureGetMultiTypeFeatureIndexFunc(&layout_FeatureGetMultiTypeFeatureIndex);
    entityTableValues(data);
    // Content type 0 the tangents, 1 the curves.
    using Connect = void (*)(TqStFeatureData&, bool);
    // The order of this list sets the content type index. It must match
    // layout_FeatureGetMultiTypeFeatureIndex and the order of names and contents in
    // makeDefaultTableStyle.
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
    const TableItem* row = currentRow();
    if (!row || !row->pvi) return 0;
    index = row->isCurve ? 1 : 0;
    return 1;
}

int TqDbTableDataProfileEntity::layout_FeatureGetValue(const CString& key, COleVariant& value,
                                                       const TqStValue* format) {
    const TableItem* row = currentRow();
    if (!row) return 0;
    // The statement's own two keys are answered first, without needing a PVI. Other keys go to the
    // label functions, so a cell shows what a label of that element would.
    if (key == kEntityTableNumber) {
        value = COleVariant(static_cast<int>(row->number));
        return 1;
    }
    if (key == kEntityTableType) {
        value = COleVariant(row->caption);
        return 1;
    }
    if (!row->pvi) return 0;
    // The label functions take a non-const pointer, while the rows keep a const one.
    auto* pvi = const_cast<TqRsProfilePVI*>(row->pvi);
    return row->isCurve
               ? TqRsProfileGenerator::layout_FeatureGetValueCurve(pvi, key, value, format)
               : TqRsProfileGenerator::layout_FeatureGetValueTangent(pvi, key, value, format);
}

// ---- The default table style

void TqDbTableDataProfileEntity::makeDefaultTableStyle(TqDbTableStyle* style) {
    if (!beginDefaultStyle(style, true, false)) return;
    style->setMultiContent(true);
    // Names the two content types in index order, tangent first and curve second.
    for (const wchar_t* name : {L"Прямая", L"Вертикальная кривая"})
        style->arrayMultiContentName().Add(name);
    // Each column has two contents, the first for tangent rows and the second for curve rows.
    // Under the radius column the tangent content has a null key, as a straight element has no
    // radius.
    const struct {
        const wchar_t* upper;
        const wchar_t* header;
        TqAgStatementContent contents[2];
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
    for (const auto& c : columns) appendColumn(style, c.upper, c.header, c.contents);
}
