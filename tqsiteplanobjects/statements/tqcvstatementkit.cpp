#include "../internal/tqcvstatementkit.h"

#include <algorithm>

#include "com/colevariant.h"
#include "tqbase/tqbssettingsdictionary.h"
#include "tqsiteplanobjects/tqcvglobals.h"
#include "tqsiteplanobjects/tqcvstylemanager.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqstyles/tqstfunctions.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbxrecord.h"

namespace tqcv {

namespace {

// The child under `key` of a tree node; null when the node does not open or
// has no such child.
ZcDbObjectId statementChild(const ZcDbObjectId& nodeId, const wchar_t* key) {
    if (nodeId.isNull()) return ZcDbObjectId::kNull;
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    return node->at(CString(key));
}

const wchar_t* statementNodeKey(int styleType) {
    switch (styleType) {
        case TqCv::kStyleTablePavement:
            return TqCvStyleManager::kNodeKey_Common_Table_Pavement;
        case TqCv::kStyleTableArchitectural:
            return TqCvStyleManager::kNodeKey_Common_Table_Architectural;
        case TqCv::kStyleTableLandscape:
            return TqCvStyleManager::kNodeKey_Common_Table_Landscape;
        default:
            return nullptr;
    }
}

// The expression storage of the statement node of the working drawing; null
// when the node, or a node above it, is missing or does not open. Walked
// here rather than through the style manager, which stops the host over a
// node that does not open.
ZcDbObjectId statementStorage(int styleType) {
    const wchar_t* key = statementNodeKey(styleType);
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    ZcDbDatabase* database = services ? services->workingDatabase() : nullptr;
    if (!key || !database) return ZcDbObjectId::kNull;
    ZcDbObjectId id = tqstGetStylesRoot(database);
    for (const wchar_t* step :
         {TqCvStyleManager::kNodeKey_Civil_Root, TqCvStyleManager::kNodeKey_Common_Root,
          TqCvStyleManager::kNodeKey_Common_Table_Styles, key})
        id = statementChild(id, step);
    if (id.isNull()) return ZcDbObjectId::kNull;
    ZcDbObjectPointer<TqDbTreeNode> node(id, ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    return node->expressionStorageId();
}

// The number of name and value pairs the section holds.
int statementEntries(TqBsSettingsDictionary& dictionary) {
    ZcDbObjectPointer<ZcDbXrecord> record(dictionary.keyId(), ZcDb::kForRead);
    if (record.openStatus() != Zcad::eOk) return 0;
    resbuf* head = record->rbChain();
    int entries = 0;
    for (const resbuf* item = head; item && item->rbnext; item = item->rbnext->rbnext) ++entries;
    zcutRelRb(head);
    return entries;
}

}  // namespace

void statementConnect(TqStFeatureData& data, TqStFeatureData::ValueFunc value,
                      const StatementFeature (&features)[6], int styleType) {
    data.clearData();
    data.setFeatureGetValueFunc(value);
    for (const StatementFeature& feature : features)
        data.valueAppend(tqstDefaultValue(feature.kind, feature.name), 1, 0, 0);
    const ZcDbObjectId storage = statementStorage(styleType);
    if (!storage.isNull()) data.expressionStorageAttach(storage);
}

void statementStyle(TqDbTableStyle* style, double headerHeight,
                    const StatementColumn (&columns)[5]) {
    if (!style) return;
    style->makeDefault();
    style->setCanBeSorted(true);
    style->setCanBeShifted(false);
    style->setHeaderRowHeight(headerHeight);
    for (const StatementColumn& spec : columns) {
        auto* column = new TqRsTableStyleColumn();
        column->setHeaderText(spec.header);
        column->setContentValue(tqstDefaultValueFormatString(spec.content.kind, spec.content.name));
        column->setWidth(spec.width);
        if (spec.justifyLeft) column->setTextJustificationMode(TqSt::kTextJustifyLeft);
        if (spec.unknownEmptyCell) column->setEmptyValueMode(TqSt::kTableUnknownValueEmptyCell);
        style->append(column);
    }
}

bool statementSection(TqBsSettingsDictionary& dictionary, const wchar_t* pathFormat) {
    CString path;
    path.Format(pathFormat, TqCv::kProductUpper);
    return dictionary.setSection(path.GetString(), false) == Zcad::eOk;
}

int statementCount(TqBsSettingsDictionary& dictionary, const wchar_t* key) {
    int count = 0;
    if (!dictionary.read(CString(key), count) || count <= 0) return 0;
    // Every row a writer kept takes at least one entry of the section: a
    // count beyond them is damage, not a reason to make rows by the billion.
    return std::min(count, statementEntries(dictionary));
}

void statementText(TqBsSettingsDictionary& dictionary, const wchar_t* prefix, int index,
                   CString& text) {
    CString value;
    if (dictionary.read(CString(prefix) + tqutIntToStr(index, 0), value)) text = value;
}

void statementInteger(TqBsSettingsDictionary& dictionary, const wchar_t* prefix, int index,
                      int& number) {
    CString text;
    if (!dictionary.read(CString(prefix) + tqutIntToStr(index, 0), text)) return;
    int parsed = 0;
    if (tqutStrToInt(text.GetString(), parsed)) number = parsed;
}

int statementIntegerValue(COleVariant& value, int number) {
    value = COleVariant(number);
    return 1;
}

int statementTextValue(COleVariant& value, const CString& text) {
    value = COleVariant(text);
    return 1;
}

int statementNumberValue(COleVariant& value, double number) {
    value = COleVariant(number);
    return 1;
}

}  // namespace tqcv
