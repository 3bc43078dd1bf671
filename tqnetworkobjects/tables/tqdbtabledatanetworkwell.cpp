/*
 * Builds the rows of a well table through an installed row function and gives the table layout
 * their values by feature name. startCreateTable refills the static feature_table_data, and
 * layout_FeatureGetValue then reads the row that the base class reports as current, so the two
 * share state that belongs to no single table object. connectToTableStyleData declares the
 * features and hooks up that value callback, while makeDefaultTableStyle lays out columns over the
 * same feature names. The network choice held by each object drives both the build and the row
 * estimate, and it is what the filing methods store after the base class data.
 */
#include "tqnetworkobjects/tqdbtabledatanetworkwell.h"

#include <cstddef>

#include "com/colevariant.h"
#include "tqbase/tqbsfiling.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbvertex.h"
#include "tqnetworkobjects/tqntfunctions.h"
#include "tqnetworkobjects/tqntglobals.h"
#include "tqnetworkobjects/tqntobjectmanager.h"
#include "tqnetworkobjects/tqntstylemanager.h"
#include "tqnetworkobjects/tqnttexts.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/ap.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

TQBS_DEFINE_RX_CLASS(TqDbTableDataNetworkWell, L"TqDbTableData", 3071, L"TQDBTABLEDATANETWORKWELL",
                     (TqNt::kClassRegistrations[TqNt::kRegistrationTableNetworkWell].text))

ZcArray<TqDbTableDataNetworkWell::TableItem> TqDbTableDataNetworkWell::feature_table_data{0, 8};
// Constant initialisation makes this null before any dynamic initialiser runs, so a module that
// installs its function during start-up is not overwritten later.
TqDbTableDataNetworkWell::GetItemInfoFunc TqDbTableDataNetworkWell::feature_get_ItemInfo = nullptr;

namespace {

using WellItem = TqDbTableDataNetworkWell::TableItem;

// Value type codes of the features and the default columns.
enum : int {
    // These codes go to tqstDefaultValue for the features and to tqstDefaultValueFormatString for
    // the default columns.
    kWellInteger = 0,
    kWellText = 1,
    kWellVolumeType = 9,
};

// The text fields of a row by feature, in the row's order (the volume of
// concrete for the tray, the only number, stands apart).
struct WellTextFeature {
    const wchar_t* name;
    // A pointer to member lets one loop serve every text feature; it is applied to the current row
    // as item.*field.
    CString WellItem::*field;
};
// A new text field needs an entry here to be answered and one in kWellFeatureOrder to be declared;
// with only the latter, layout_FeatureGetValue returns 0 for it.
constexpr WellTextFeature kWellTextFeatures[] = {
    {TqNt::kWellNumber, &WellItem::wellNumber},
    {TqNt::kWellVertexType, &WellItem::vertexType},
    {TqNt::kWellBottomSlab, &WellItem::bottomSlab},
    {TqNt::kWellSlabCount, &WellItem::slabCount},
    {TqNt::kWellChamberElement, &WellItem::chamberElement},
    {TqNt::kWellChamberCount, &WellItem::chamberCount},
    {TqNt::kWellCoverElement, &WellItem::coverElement},
    {TqNt::kWellCoverCount, &WellItem::coverCount},
    {TqNt::kWellNeckElement, &WellItem::neckElement},
    {TqNt::kWellNeckCount, &WellItem::neckCount},
    {TqNt::kWellBrickCourses, &WellItem::brickCourses},
    {TqNt::kWellPieces, &WellItem::pieces},
    {TqNt::kWellConcrete, &WellItem::concrete},
    {TqNt::kWellVolume, &WellItem::volume},
    {TqNt::kWellHatchType, &WellItem::hatchType},
    {TqNt::kWellHatchCount, &WellItem::hatchCount},
};

// The features in the row's order: the third is the volume.
constexpr const wchar_t* kWellFeatureOrder[] = {
    TqNt::kWellNumber,       TqNt::kWellVertexType,   TqNt::kWellConcreteTray,
    TqNt::kWellBottomSlab,   TqNt::kWellSlabCount,    TqNt::kWellChamberElement,
    TqNt::kWellChamberCount, TqNt::kWellCoverElement, TqNt::kWellCoverCount,
    TqNt::kWellNeckElement,  TqNt::kWellNeckCount,    TqNt::kWellBrickCourses,
    TqNt::kWellPieces,       TqNt::kWellConcrete,     TqNt::kWellVolume,
    TqNt::kWellHatchType,    TqNt::kWellHatchCount,
};

struct WellDefaultColumn {
    // Null leaves the column without an upper header; columns of one group repeat the same text
    // side by side.
    const wchar_t* upper;
    const wchar_t* feature;
    int type;
};
// Array order is column order. The vertex type is a declared feature but has no default column.
constexpr WellDefaultColumn kWellDefaultColumns[] = {
    {nullptr, TqNt::kWellNumber, kWellInteger},
    {L"Днище", TqNt::kWellConcreteTray, kWellVolumeType},
    {L"Днище", TqNt::kWellBottomSlab, kWellText},
    {L"Днище", TqNt::kWellSlabCount, kWellInteger},
    {L"Рабочая часть", TqNt::kWellChamberElement, kWellText},
    {L"Рабочая часть", TqNt::kWellChamberCount, kWellInteger},
    {L"Перекрытие", TqNt::kWellCoverElement, kWellText},
    {L"Перекрытие", TqNt::kWellCoverCount, kWellInteger},
    {L"Горловина", TqNt::kWellNeckElement, kWellText},
    {L"Горловина", TqNt::kWellNeckCount, kWellInteger},
    {L"Кирпичная кладка", TqNt::kWellBrickCourses, kWellInteger},
    {L"Кирпичная кладка", TqNt::kWellPieces, kWellInteger},
    {L"Бетон", TqNt::kWellConcrete, kWellText},
    {L"Бетон", TqNt::kWellVolume, kWellVolumeType},
    {L"Люк", TqNt::kWellHatchType, kWellText},
    {L"Люк", TqNt::kWellHatchCount, kWellInteger},
};

}  // namespace

// ---- Construction

TqDbTableDataNetworkWell::TqDbTableDataNetworkWell() {
    setName(L"Таблица колодцев");
}

// ---- Rows

int TqDbTableDataNetworkWell::approximateItemCount() const {
    assertReadEnabled();
    ZcArray<ZcDbObjectId> ids;
    // Without a manager the id array stays empty and the estimate is 0.
    if (TqNtObjectManager* manager = tqntObjectManager())
        manager->getObjectArray(TqNt::kObjectNetwork, ids, nullptr);
    int count = 0;
    for (int i = 0; i < ids.length(); ++i) {
        ZcDbObjectPointer<TqDbNet> net(ids[i], ZcDb::kForRead);
        // A network that cannot be opened is skipped, and the check must come before net is
        // dereferenced.
        if (net.openStatus() != Zcad::eOk) continue;
        // Unlike the element table's, this filter has no "every type".
        if (!choosesNetwork(*net.object(), nullptr)) continue;
        for (int j = 0; j < net->numVerts(); ++j) {
            const TqDbVertex* v = net->vertex(j);
            // A network with five vertices, three of them shafts and one of those in virtual mode,
            // adds 2. The count does not consult the row function, so it can be above zero even
            // when startCreateTable refuses to build.
            if (v && v->isKindOf(TqDbVertex::kShaft) && !v->isVirtualMode()) ++count;
        }
    }
    return count;
}

bool TqDbTableDataNetworkWell::startCreateTable(TqDbTableStyle*) const {
    if (!feature_get_ItemInfo) return false;
    // The row function appends, so rows left from an earlier build would otherwise show up again
    // in this table.
    feature_table_data.removeAll();
    feature_get_ItemInfo(m_netType, m_selectAllNets ? 1 : 0, m_selectedNets, feature_table_data);
    return true;
}

// ---- Features

void TqDbTableDataNetworkWell::connectToTableStyleData(TqStFeatureData& data) {
    data.clearData();
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    for (const wchar_t* feature : kWellFeatureOrder) {
        // Comparing addresses is enough here because the array takes its pointer from this same
        // constant; a name arriving from outside has to be compared as text.
        const int type = feature == TqNt::kWellConcreteTray ? kWellVolumeType : kWellText;
        if (TqStValue* value = tqstDefaultValue(type, feature)) data.valueAppend(value, 1, 0, 0);
    }
    ZcDbDatabase* db =
        zcdbHostApplicationServices() ? zcdbHostApplicationServices()->workingDatabase() : nullptr;
    // The features and the callback are already set by now; without a working database only the
    // expression storage is left out.
    if (!db) return;
    const ZcDbObjectId storage =
        TqNtStyleManager::styleExpressionStorage(TqNt::kStyleTableWell, db);
    if (!storage.isNull()) data.expressionStorageAttach(storage);
}

int TqDbTableDataNetworkWell::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                     const TqStValue*) {
    const int row = TqDbTableData::currentItem();
    // With three rows, 0 to 2 pass and 3 is refused; an empty table refuses every index. A return
    // of 0 leaves value untouched.
    if (row < 0 || row >= feature_table_data.length()) return 0;
    const WellItem& item = feature_table_data[row];
    // The tray volume is the one double in the row, so it cannot go through the table of CString
    // members below.
    if (name == TqNt::kWellConcreteTray) {
        value = COleVariant(item.concreteTray);
        return 1;
    }
    for (const WellTextFeature& feature : kWellTextFeatures)
        if (name == feature.name) {
            value = COleVariant(item.*feature.field);
            return 1;
        }
    return 0;
}

int TqDbTableDataNetworkWell::layout_FeatureGetDataObjectInfo(ZcDbObjectId&) {
    return 1;
}

// ---- Default table style

void TqDbTableDataNetworkWell::makeDefaultTableStyle(TqDbTableStyle* style) {
    if (!style) return;
    style->makeDefault();
    style->setCanBeSorted(true);
    style->setCanBeShifted(false);
    style->setHeaderRowHeight(100);
    bool first = true;
    for (const WellDefaultColumn& spec : kWellDefaultColumns) {
        auto* column = new TqRsTableStyleColumn();
        if (spec.upper) column->setUpperHeaderText(spec.upper);
        column->setHeaderText(spec.feature);
        column->setContentValue(tqstDefaultValueFormatString(spec.type, spec.feature));
        // Only the first column, the well number, keeps a horizontal header; the other fifteen are
        // turned vertical.
        column->setVerticalHeaderText(!first);
        first = false;
        // The column is allocated anew on each pass and handed to the style; nothing here deletes
        // it.
        style->append(column);
    }
}

// ---- Filing

Zcad::ErrorStatus TqDbTableDataNetworkWell::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbTableData::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The version stands between the base class data and the choice, and dwgInFields reads in the
    // same order; changing one side alone would misread stored tables.
    es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    writeChoice(filer);
    // writeChoice gives no result that is checked here, so the filer's own status reports a failed
    // write.
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbTableDataNetworkWell::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbTableData::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    m_selectedNets.removeAll();
    if (version >= 1) {
        // The choice is read into locals and applied only once readChoice succeeds, so a failed
        // read never sets a half-read choice, though the selected networks have already been
        // cleared.
        std::wstring type;
        bool all = false;
        ZcArray<CString> nets(0, 8);
        if (es = readChoice(filer, type, all, nets); es != Zcad::eOk) return es;
        setChoice(type, all, nets);
    }
    return filer->filerStatus();
}
