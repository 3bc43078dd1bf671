/*
 * Builds the corridor code style set that ties point, link and shape codes to display styles in a
 * drawing. roadCodeStyleSet first finds or makes the set, then its point, link and shape styles,
 * and last opens the set and writes one row per code and kind. All these objects come from
 * roadStyle, which looks a name up in the style tree and creates it only when absent. Colours,
 * weights, hatches and rows are written again on each successful run, so a repeated call refreshes
 * the same objects instead of adding copies. Failure is reported as a null id.
 */
#include "internal/hostroadcorridorstyles.h"

#include <functional>

#include "internal/hostroadcalculators.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrstylemanager.h"
#include "tqcorridorobjects/tqdbcorridorcodestyleset.h"
#include "tqcorridorobjects/tqdbcorridorlinkstyle.h"
#include "tqcorridorobjects/tqdbcorridorpointstyle.h"
#include "tqcorridorobjects/tqdbcorridorshapestyle.h"
#include "tqcorridorobjects/tqrscorridorcodestyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace dozuv::road {

namespace {

ZcCmColor roadColour(int index) {
    ZcCmColor colour;
    colour.setColorIndex(static_cast<std::uint16_t>(index));
    return colour;
}

// The style of the name in the node of the kind, made by `make` when the
// node has none; null when it cannot be.
template <class Style>
ZcDbObjectId roadStyle(ZcDbDatabase* db, TqCr::StyleType type, const CString& name,
                       const std::function<void(Style&)>& prepare = nullptr) {
    TqCrStyleManager* styles = tqcrStyleManager();
    if (!styles) return ZcDbObjectId::kNull;
    // A null or unopenable root gives a bad open status, so the next line covers both. The node is
    // opened for write at once because a new style is entered in it below.
    ZcDbObjectPointer<TqDbTreeNode> node(styles->styleRoot(type, db), ZcDb::kForWrite);
    if (node.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    ZcDbObjectId id;
    // A style found by name is returned as it is: `prepare`, the name and the type string are
    // applied to new objects only.
    if (node->at(name, id) && !id.isNull()) return id;
    auto* made = new Style();
    if (prepare) prepare(*made);
    made->setName(name);
    made->setTypeString(styles->styleTypeString(type));
    // The database owns the object once this succeeds; until then it is a plain heap object, which
    // is why the failure branch deletes it.
    if (db->addZcDbObject(id, made) != Zcad::eOk) {
        delete made;
        return ZcDbObjectId::kNull;
    }
    made->updateCreated(false);
    // The callers open the returned id for write, which would fail while the object is still open
    // here.
    made->close();
    // By now the object is in the database, so it can no longer be deleted. It is erased instead,
    // so that no style stays in the drawing without an entry in the tree.
    if (node->setAt(name, id, true) < 0) {
        ZcDbObjectPointer<ZcDbObject> orphan(id, ZcDb::kForWrite);
        if (orphan.openStatus() == Zcad::eOk) orphan->erase();
        return ZcDbObjectId::kNull;
    }
    return id;
}

// A point style: the marker in the colour, sized by the drawing's output
// scale as the standard one is.
ZcDbObjectId roadPointStyle(ZcDbDatabase* db, const CString& name, TqCr::MarkerType marker,
                            int colour) {
    const ZcDbObjectId id = roadStyle<TqDbCorridorPointStyle>(db, TqCr::kStyleObjectPoint, name);
    // A null id from roadStyle fails to open, so this one status check covers both a failed
    // creation and a failed open.
    ZcDbObjectPointer<TqDbCorridorPointStyle> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    style->setMarkerType(marker);
    style->setAdditionalMarkerType(0);
    // Runs for found styles too, so a colour changed by hand in the drawing is overwritten on the
    // next call.
    for (int i = 0; i < style->displayStyle2dCount(); ++i) {
        style->displayStyle2dAt(i)->setColor(roadColour(colour));
        style->displayStyle2dAt(i)->setVisible(true);
    }
    return id;
}

// Finds or makes the link style, then sets colour, line weight and visibility on each of its 2D
// display styles. Returns null when the style cannot be made or opened.
ZcDbObjectId roadLinkStyle(ZcDbDatabase* db, const CString& name, int colour,
                           ZcDb::LineWeight weight) {
    const ZcDbObjectId id = roadStyle<TqDbCorridorLinkStyle>(db, TqCr::kStyleObjectLink, name);
    ZcDbObjectPointer<TqDbCorridorLinkStyle> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    for (int i = 0; i < style->displayStyle2dCount(); ++i) {
        style->displayStyle2dAt(i)->setColor(roadColour(colour));
        style->displayStyle2dAt(i)->setLineWeight(weight);
        style->displayStyle2dAt(i)->setVisible(true);
    }
    return id;
}

// A shape style: its border and a hatch of diagonal lines in the colour.
ZcDbObjectId roadShapeStyle(ZcDbDatabase* db, const CString& name, int colour) {
    const ZcDbObjectId id = roadStyle<TqDbCorridorShapeStyle>(db, TqCr::kStyleObjectShape, name);
    ZcDbObjectPointer<TqDbCorridorShapeStyle> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    for (int i = 0; i < style->displayStyle2dCount(); ++i) {
        style->displayStyle2dAt(i)->setColor(roadColour(colour));
        style->displayStyle2dAt(i)->setVisible(true);
    }
    // Index 0 exists only when the style has a hatch entry; without one just the border is set.
    if (style->displayHatchStyle2dCount() > 0) {
        TqRsDisplayHatchStyle* hatch = style->displayHatchStyle2dAt(0);
        hatch->setVisible(ZcDbHatch::kPreDefined);
        hatch->setHatchName(L"ANSI31");
        hatch->setScale(0.25);
    }
    return id;
}

// The row of the code in the table, made when the set has none.
void roadRow(TqDbCorridorCodeStyleSet& set, TqDbCorridorCodeStyleSet::Kind kind,
             const wchar_t* code, const ZcDbObjectId& style, bool visible,
             const wchar_t* description) {
    // Rows are looked up by kind and code together, so one code may have separate rows as a point
    // and as a link, as kCodeBottom does.
    TqRsCorridorCodeStyle* row = set.at(kind, CString(code));
    if (!row) row = set.append(kind, code);
    if (!row) return;
    row->setObjectStyleId(style);
    // Clears any label style that a row already in the set carried.
    row->setLabelStyleId(ZcDbObjectId::kNull);
    row->setVisibility(visible);
    row->setDescription(description);
}

}  // namespace

// Returns the id of the set named kRoadCodeSet, or null without a database or style manager, or
// when the set cannot be made or opened. Rows for codes not listed below are left alone.
ZcDbObjectId roadCodeStyleSet(ZcDbDatabase* db) {
    TqCrStyleManager* styles = tqcrStyleManager();
    if (!styles || !db) return ZcDbObjectId::kNull;
    // A new set takes the standard styles for codes it has no row of, as
    // the module's own sets do.
    const ZcDbObjectId id = roadStyle<TqDbCorridorCodeStyleSet>(
        db, TqCr::kStyleCodeStyleSet, kRoadCodeSet,
        [](TqDbCorridorCodeStyleSet& set) { set.createDefault(); });
    // Checked before the other styles are made, so a failed set leaves none of them behind in the
    // drawing.
    if (id.isNull()) return id;
    const ZcDbObjectId crown = roadPointStyle(db, L"Дорога: ось", TqCr::kMarkerPlus, 1);
    const ZcDbObjectId edge = roadPointStyle(db, L"Дорога: кромка", TqCr::kMarkerCross, 5);
    const ZcDbObjectId daylight =
        roadPointStyle(db, L"Дорога: выход откоса", TqCr::kMarkerCross, 3);
    const ZcDbObjectId top = roadLinkStyle(db, L"Дорога: верх", 7, ZcDb::kLnWt035);
    const ZcDbObjectId slope = roadLinkStyle(db, L"Дорога: откос", 3, ZcDb::kLnWt025);
    const ZcDbObjectId bottom = roadLinkStyle(db, L"Дорога: низ покрытия", 8, ZcDb::kLnWt018);
    const ZcDbObjectId pavement = roadShapeStyle(db, L"Дорога: покрытие", 30);
    // Opened only after the styles exist, since the rows store their ids. The smart pointer closes
    // the set on return.
    ZcDbObjectPointer<TqDbCorridorCodeStyleSet> set(id, ZcDb::kForWrite);
    if (set.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    using Set = TqDbCorridorCodeStyleSet;
    roadRow(*set, Set::kPoints, kCodeCrown, crown, true, L"Ось дороги");
    roadRow(*set, Set::kPoints, kCodeEdge, edge, true, L"Кромка проезжей части");
    // The hinge shares the edge's style, so changing that style alters the markers of both codes.
    roadRow(*set, Set::kPoints, kCodeHinge, edge, true, L"Бровка");
    roadRow(*set, Set::kPoints, kCodeDaylight, daylight, true, L"Выход откоса на поверхность");
    // The pavement's bottom shows by its line, not by markers.
    roadRow(*set, Set::kPoints, kCodeBottom, ZcDbObjectId::kNull, false, L"Низ покрытия");
    roadRow(*set, Set::kLinks, kCodeSlope, slope, true, L"Откос");
    roadRow(*set, Set::kLinks, kCodeTop, top, true, L"Верх");
    // Uses the code of the hidden point row above, but as a link: its own row, visible, with the
    // bottom line style.
    roadRow(*set, Set::kLinks, kCodeBottom, bottom, true, L"Низ покрытия");
    roadRow(*set, Set::kShapes, kCodePavement, pavement, true, L"Покрытие");
    return id;
}

}  // namespace dozuv::road
