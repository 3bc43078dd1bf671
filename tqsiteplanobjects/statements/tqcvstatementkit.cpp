#include "../internal/tqcvstatementkit.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>
#include <set>
#include <utility>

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

// How the settings dictionary writes a pair: the name, then the value; a
// row's keys hold texts.
constexpr int kSettingsNameCode = 1;
constexpr int kSettingsTextCode = 1;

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

// The row index of a key written as `prefix` and the index in plain
// decimal, as the rows are read (the prefix without regard to case); -1 for
// a key of another name.
long long statementRowIndex(const wchar_t* name, const wchar_t* prefix) {
    const CString key(name);
    const int length = static_cast<int>(std::wcslen(prefix));
    const int digits = key.GetLength() - length;
    if (digits < 1 || key.Left(length).CompareNoCase(prefix) != 0) return -1;
    const CString index = key.Mid(length);
    // A leading zero, or more digits than an int holds, no row reads.
    if (digits > 10 || (digits > 1 && index[0] == L'0')) return -1;
    long long value = 0;
    for (int i = 0; i < digits; ++i) {
        if (index[i] < L'0' || index[i] > L'9') return -1;
        value = value * 10 + (index[i] - L'0');
    }
    return value <= INT_MAX ? value : -1;
}

// One above the highest row index whose key a row would read: the first
// pair of that name (any case) holding a text. 0 when there is none.
long long statementRowsWritten(TqBsSettingsDictionary& dictionary,
                               std::initializer_list<const wchar_t*> rowKeys) {
    ZcDbObjectPointer<ZcDbXrecord> record(dictionary.keyId(), ZcDb::kForRead);
    if (record.openStatus() != Zcad::eOk) return 0;
    resbuf* head = record->rbChain();
    std::set<std::pair<std::size_t, long long>> seen;
    long long rows = 0;
    for (const resbuf* name = head; name && name->rbnext; name = name->rbnext->rbnext) {
        if (name->restype != kSettingsNameCode || !name->resval.rstring) continue;
        std::size_t k = 0;
        for (const wchar_t* prefix : rowKeys) {
            const long long index = statementRowIndex(name->resval.rstring, prefix);
            // A later pair of a name already met is never read.
            if (index >= 0 && seen.emplace(k, index).second &&
                name->rbnext->restype == kSettingsTextCode)
                rows = std::max(rows, index + 1);
            ++k;
        }
    }
    zcutRelRb(head);
    return rows;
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

int statementCount(TqBsSettingsDictionary& dictionary, const wchar_t* key,
                   std::initializer_list<const wchar_t*> rowKeys) {
    int count = 0;
    if (!dictionary.read(CString(key), count) || count <= 0) return 0;
    // Rows may be written sparsely (a row of no key between rows that have
    // them), so the rows are bounded by the last one written, not by how
    // many entries the section holds.
    const long long written = statementRowsWritten(dictionary, rowKeys);
    return static_cast<int>(std::min<long long>({count, written, TqCv::kStatementRowLimit}));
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
