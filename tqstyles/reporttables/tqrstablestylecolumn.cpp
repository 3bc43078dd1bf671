/*
 * Stores one column of a report table and composes the text of its cells. acadTextContents takes
 * the content text, splits it into fields, looks for their values in the semantic data, the object
 * data or the owning style's feature data, and puts the formatted results back in place of the
 * fields. It needs an owner that is a TqDbTableStyle with its feature data filled. BuildScope
 * objects wrap a table build so that the drawing's settings, kept in a file-wide record, are read
 * at most once during it.
 */
#include "tqstyles/tqrstablestylecolumn.h"

#include <memory>
#include <string>
#include <vector>

#include "tqbase/tqbsfiling.h"
#include "../internal/tqstcontentfields.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstobjectdatamanager.h"
#include "tqstyles/tqstsemanticdatamanager.h"
#include "tqstyles/tqstsettingsdrawing.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"

namespace {

// The drawing's empty-value text and whether broken field names are shown:
// the working drawing's settings, or their defaults without a document.
void tableColumnLoadDrawingTexts(CString& emptyText, bool& showBroken) {
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    if (const TqStSettingsDrawing* settings = db ? tqstSettingsDrawing(db) : nullptr) {
        emptyText = settings->emptyValueString();
        showBroken = settings->showBrokenPropertyName() != 0;
        return;
    }
    // Reached with a null database and also when a database yields no settings object; a temporary
    // settings object then supplies the texts.
    const TqStSettingsDrawing loaded(db);
    emptyText = loaded.emptyValueString();
    showBroken = loaded.showBrokenPropertyName() != 0;
}

// While a report table's rows are evaluated the settings stay as they are:
// they are read once for the whole build.
struct TableColumnBuildTexts {
    // Number of BuildScope objects alive; at zero the stored texts below are not used.
    int depth = 0;
    bool loaded = false;
    CString emptyText;
    bool showBroken = true;
};
TableColumnBuildTexts g_tableColumnBuildTexts;

void tableColumnDrawingTexts(CString& emptyText, bool& showBroken) {
    TableColumnBuildTexts& build = g_tableColumnBuildTexts;
    // Outside a build nothing is stored, so a changed setting shows at the next call.
    if (build.depth == 0) {
        tableColumnLoadDrawingTexts(emptyText, showBroken);
        return;
    }
    if (!build.loaded) {
        tableColumnLoadDrawingTexts(build.emptyText, build.showBroken);
        build.loaded = true;
    }
    emptyText = build.emptyText;
    showBroken = build.showBroken;
}

}  // namespace

TqRsTableStyleColumn::BuildScope::BuildScope() {
    // Only the outermost scope discards the stored texts. With two nested scopes depth goes 0, 1,
    // 2, and the inner one keeps what was loaded under the outer one.
    if (g_tableColumnBuildTexts.depth++ == 0) g_tableColumnBuildTexts.loaded = false;
}

TqRsTableStyleColumn::BuildScope::~BuildScope() {
    // The loaded flag may stay set: at depth 0 the store is bypassed, and the next outermost scope
    // clears the flag.
    --g_tableColumnBuildTexts.depth;
}

TqRsTableStyleColumn::TqRsTableStyleColumn(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsTableStyleColumn::TqRsTableStyleColumn(const CString& headerText, const CString& contentValue,
                                           bool isShifted, double width, ZcDbObject* owner)
    : TqRsObject(owner),
      m_strHeaderText(headerText),
      m_strContentValue(contentValue),
      m_dWidth(width),
      m_bShifted(isShifted) {}

TqRsTableStyleColumn::TqRsTableStyleColumn(const TqRsTableStyleColumn& other)
    : TqRsObject(nullptr) {
    *this = other;
}

// The owner is not copied, so the target keeps its own style. A column made by the copy
// constructor has none; until it gets one, isShifted() gives false and acadTextContents() an empty
// text.
TqRsTableStyleColumn& TqRsTableStyleColumn::operator=(const TqRsTableStyleColumn& other) {
    if (this == &other) return *this;
    m_strUpperHeaderText = other.m_strUpperHeaderText;
    m_strHeaderText = other.m_strHeaderText;
    m_strContentValue = other.m_strContentValue;
    m_arrMultiContentValue = other.m_arrMultiContentValue;
    m_bVerticalHeaderText = other.m_bVerticalHeaderText;
    m_nJustification = other.m_nJustification;
    m_dWidth = other.m_dWidth;
    m_bShifted = other.m_bShifted;
    m_nEmptyValueMode = other.m_nEmptyValueMode;
    return *this;
}

TqRsTableStyleColumn::~TqRsTableStyleColumn() = default;

// Null when the column has no owner or the owner is another kind of object; callers have to test
// for it.
TqDbTableStyle* TqRsTableStyleColumn::ownerStyle() const {
    // By the language's own type: a column also serves a style before its class is registered.
    return dynamic_cast<TqDbTableStyle*>(ownerDbObject());
}

CString TqRsTableStyleColumn::upperHeaderText() const {
    assertReadEnabled();
    return m_strUpperHeaderText;
}
void TqRsTableStyleColumn::setUpperHeaderText(const CString& text) {
    assertWriteEnabled();
    m_strUpperHeaderText = text;
}
CString TqRsTableStyleColumn::headerText() const {
    assertReadEnabled();
    return m_strHeaderText;
}
void TqRsTableStyleColumn::setHeaderText(const CString& text) {
    assertWriteEnabled();
    m_strHeaderText = text;
}
CString TqRsTableStyleColumn::contentValue() const {
    assertReadEnabled();
    return m_strContentValue;
}
void TqRsTableStyleColumn::setContentValue(const CString& text) {
    assertWriteEnabled();
    m_strContentValue = text;
}
bool TqRsTableStyleColumn::isVerticalHeaderText() const {
    assertReadEnabled();
    return m_bVerticalHeaderText;
}
void TqRsTableStyleColumn::setVerticalHeaderText(bool vertical) {
    assertWriteEnabled();
    m_bVerticalHeaderText = vertical;
}
TqSt::TextJustificationType TqRsTableStyleColumn::textJustificationMode() const {
    assertReadEnabled();
    return static_cast<TqSt::TextJustificationType>(m_nJustification);
}
void TqRsTableStyleColumn::setTextJustificationMode(TqSt::TextJustificationType mode) {
    assertWriteEnabled();
    m_nJustification = static_cast<std::uint8_t>(mode);
}
double TqRsTableStyleColumn::width() const {
    assertReadEnabled();
    return m_dWidth;
}
void TqRsTableStyleColumn::setWidth(double width) {
    assertWriteEnabled();
    m_dWidth = width;
}
// The stored flag survives while the style forbids shifting and counts again once shifting is
// allowed. dwgOutFields files the stored flag, not this combined answer.
bool TqRsTableStyleColumn::isShifted() const {
    assertReadEnabled();
    const TqDbTableStyle* style = ownerStyle();
    return m_bShifted && style && style->canBeShifted();
}
void TqRsTableStyleColumn::setIsShifted(bool shifted) {
    assertWriteEnabled();
    m_bShifted = shifted;
}
TqSt::TableUnknownValueMode TqRsTableStyleColumn::emptyValueMode() const {
    assertReadEnabled();
    return static_cast<TqSt::TableUnknownValueMode>(m_nEmptyValueMode);
}
void TqRsTableStyleColumn::setEmptyValueMode(TqSt::TableUnknownValueMode mode) {
    assertWriteEnabled();
    m_nEmptyValueMode = static_cast<std::uint8_t>(mode);
}

Zcad::ErrorStatus TqRsTableStyleColumn::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_strUpperHeaderText.GetString());
    filer->writeString(m_strHeaderText.GetString());
    filer->writeString(m_strContentValue.GetString());
    // The count goes ahead of the texts because dwgInFields takes it as the upper limit of its
    // loop.
    filer->writeInt32(static_cast<std::int32_t>(m_arrMultiContentValue.GetSize()));
    for (INT_PTR i = 0; i < m_arrMultiContentValue.GetSize(); ++i)
        filer->writeString(m_arrMultiContentValue[i].GetString());
    filer->writeBool(m_bVerticalHeaderText);
    filer->writeUInt8(m_nJustification);
    filer->writeDouble(m_dWidth);
    filer->writeBool(m_bShifted);
    filer->writeUInt8(m_nEmptyValueMode);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsTableStyleColumn::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    if (version != 1) return filer->filerStatus();
    std::wstring text;
    filer->readString(text);
    m_strUpperHeaderText = text.c_str();
    filer->readString(text);
    m_strHeaderText = text.c_str();
    filer->readString(text);
    m_strContentValue = text.c_str();
    std::int32_t n = 0;
    filer->readInt32(&n);
    // Cleared first, because the loop appends and the column may already hold variants.
    m_arrMultiContentValue.RemoveAll();
    // Text by text up to the filer's first error: the count is not trusted.
    for (std::int32_t i = 0; i < n && filer->filerStatus() == Zcad::eOk; ++i) {
        if (filer->readString(text) != Zcad::eOk) break;
        m_arrMultiContentValue.Add(CString(text.c_str()));
    }
    filer->readBool(&m_bVerticalHeaderText);
    filer->readUInt8(&m_nJustification);
    filer->readDouble(&m_dWidth);
    filer->readBool(&m_bShifted);
    filer->readUInt8(&m_nEmptyValueMode);
    return filer->filerStatus();
}

// Appends to both arrays without clearing them; a field's name and text share an index if the
// arrays came in equally long.
void TqRsTableStyleColumn::getValueList(const CString& text, CStringArray& names,
                                        CStringArray& fields) {
    for (const tqstyles::ContentField& field : tqstyles::contentFields(text)) {
        names.Add(field.name);
        fields.Add(field.text);
    }
}

CString TqRsTableStyleColumn::acadTextContents() const {
    assertReadEnabled();
    const TqDbTableStyle* style = ownerStyle();
    if (!style) return CString();
    const TqStFeatureData* data = &style->featureData();
    CString text;
    if (style->isMultiContent()) {
        // One index selects both the column's text and the nested feature data, so it has to be in
        // range for both. With two texts and index 2 the cell is empty.
        const int variant = data->multiTypeCurrentTypeIndex();
        // A variant the column or the module does not have gives an empty cell.
        if (variant < 0 || variant >= m_arrMultiContentValue.GetSize() ||
            variant >= data->multiTypeCount())
            return CString();
        text = m_arrMultiContentValue[variant];
        data = data->multiTypeAt(variant);
        if (!data) return CString();
    } else {
        text = m_strContentValue;
    }

    const std::vector<tqstyles::ContentField> fields = tqstyles::contentFields(text);
    std::vector<CString> shown;
    shown.reserve(fields.size());
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    CString emptyText;
    bool showBroken = true;
    bool drawingTextsKnown = false;
    for (const tqstyles::ContentField& field : fields) {
        const CString& name = field.name;
        TqStValue* found = nullptr;
        // The marker may stand anywhere in the name, and SD: is tested before OD:. A name with a
        // marker is not looked up in the feature data, even if its manager finds nothing.
        if (name.Find(L"SD:") >= 0) {
            TqStSemanticDataManager::instance()->getPropertyTqStValue(name, found, db);
        } else if (name.Find(L"OD:") >= 0) {
            TqStObjectDataManager::instance()->getPropertyTqStValue(name, found);
        } else if (const TqStValue* known = data->valueAt(name)) {
            // Cloned because the format is set on the object below and the unique_ptr deletes it;
            // the feature data's own value must survive both.
            found = known->clone();
        }
        std::unique_ptr<TqStValue> value(found);
        // Fetched at the first field, so a text without fields never touches the settings.
        if (!drawingTextsKnown) {
            tableColumnDrawingTexts(emptyText, showBroken);
            drawingTextsKnown = true;
        }
        if (!value) {
            // An entry is pushed even when there is nothing to show, as the results are matched to
            // the fields by position. An unknown field Width shows as <[Width]>, or as nothing
            // when broken names are hidden.
            shown.push_back(showBroken ? L"<[" + name + L"]>" : CString());
            continue;
        }
        value->setFormatString(field.text);
        COleVariant computed;
        if (data->getValue(value->name(), computed, value.get())) {
            // A station that arrives as a string is taken as it is; other results are turned into
            // text by the value object, which carries the field's format.
            if (value->valueType() == TqSt::kValueStation && computed.vt == VT_BSTR)
                shown.push_back(CString(computed.bstrVal));
            else
                shown.push_back(value->valueString(computed));
            continue;
        }
        // Two modes give up the whole cell, dropping literal text and fields already resolved; the
        // others fill just this field's place. If the first of two fields gave 12 and the second
        // has no value, kTableUnknownValueEmpty keeps the 12, while kTableUnknownValueEmptyCell
        // returns an empty cell.
        switch (m_nEmptyValueMode) {
            case TqSt::kTableUnknownValueEmpty:
                shown.push_back(CString());
                break;
            case TqSt::kTableUnknownValueEmptyCell:
                return CString();
            case TqSt::kTableUnknownValueStyleText:
                return style->emptyCellText();
            case TqSt::kTableUnknownValueDrawingText:
                shown.push_back(emptyText);
                break;
            default:
                shown.push_back(field.text);
                break;
        }
    }
    // The fields were located in the text as parsed, so replacing the dollar signs has to wait
    // until after this step. That replacement then affects literal text and inserted values alike,
    // but not the style's empty-cell text returned above.
    text = tqstyles::replaceFieldSpans(text, fields, shown);
    text.Replace(L"$", L"\u00D8");
    return text;
}
