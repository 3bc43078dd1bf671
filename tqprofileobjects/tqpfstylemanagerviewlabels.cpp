// The factory layouts of the profile view labels: a station-elevation
// label's two-line text at its point, a grade label's line between its two
// points with the grade above its anchor. The fields and locations are
// those the view label publishes: a name changed here shows nothing.
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabelentity.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutcolors.h"

namespace {

constexpr double kPvlsTextHeight = 2.5;
constexpr const wchar_t* kPvlsColour = L"7";

// The text by which a label refers to one of its values: a temporary value is made under the name,
// asked for its format string and freed again. When no value can be made the field is empty, and
// the words around it still appear.
CString pvlsField(int kind, const wchar_t* name) {
    TqStValue* value = tqstDefaultValue(kind, name);
    if (!value) return CString();
    const CString field = value->formatString();
    delete value;
    return field;
}

// The layout owns the component only when the append succeeds; a refused one is freed here.
// Callers must not touch the pointer after this call.
void pvlsAppend(TqDbLabelStyle* style, TqRsLabelEntity* component) {
    if (!style->layout().append(component)) delete component;
}

void pvlsText(TqDbLabelStyle* style, const wchar_t* name, unsigned location, double offsetX,
              double offsetY, const CString& contents) {
    auto* text = new TqRsLabelEntityText(nullptr);
    text->setName(name);
    text->contents() = contents;
    text->anchorEntity() = CString(TqSt::kLabelAnchorObject);
    text->anchorPoint() = location;
    text->height() = kPvlsTextHeight;
    text->offsetX() = offsetX;
    text->offsetY() = offsetY;
    text->attachment() = TqSt::kTextAttachmentBottomCenter;
    text->color() = tqedStringToColor(kPvlsColour);
    pvlsAppend(style, text);
}

}  // namespace

// The new style is handed to the caller; nothing here adds it to a database.
TqDbLabelStyle* TqPfStyleManager::createDefaultLabelStyleStationElevation(const CString& name) {
    auto* style = new TqDbLabelStyle();
    style->setName(name);
    style->draggedState().canBeDragged() = true;
    // The offsets shift the text from location 90, and the line break inside the contents puts the
    // elevation on the second line.
    pvlsText(style, L"Пикет - Отметка (Текст)", 90, 1.0, 1.0,
             L"ПК " + pvlsField(TqSt::kValueStation, L"Пикет точки вставки") + L"\nH = " +
                 pvlsField(TqSt::kValueElevation, L"Отметка точки вставки"));
    return style;
}

TqDbLabelStyle* TqPfStyleManager::createDefaultLabelStyleDepth(const CString& name) {
    auto* style = new TqDbLabelStyle();
    style->setName(name);
    style->draggedState().canBeDragged() = true;
    auto* line = new TqRsLabelEntityLine(nullptr);
    line->setName(L"Линия");
    line->draggedVisibility() = true;
    line->startPointAnchorEntity() = CString(TqSt::kLabelAnchorObject);
    line->startPointAnchorPoint() = 92;
    // With the end anchor in use the line stretches from location 92 to location 94, whatever the
    // distance between them.
    line->useEndPointAnchor() = true;
    line->endPointAnchorEntity() = CString(TqSt::kLabelAnchorObject);
    line->endPointAnchorPoint() = 94;
    line->color() = tqedStringToColor(kPvlsColour);
    pvlsAppend(style, line);
    // The zero x offset keeps the text centred on location 95, and its bottom edge stands 1.0
    // above it.
    pvlsText(style, L"Уклон (Текст)", 95, 0.0, 1.0,
             L"Уклон: " + pvlsField(TqSt::kValueGrade, L"Уклон между Точкой 1 и Точкой 2"));
    return style;
}
