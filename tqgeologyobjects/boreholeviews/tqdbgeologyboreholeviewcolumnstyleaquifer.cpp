/*
 * Draws a borehole's aquifers in one column of the view: for each level a line across the strip, a
 * filled triangle and a label. drawColumn turns each aquifer's depth into a height in the drawing,
 * then fills the static layout_data before it draws the label layout, whose callbacks take anchor
 * points and texts from that record. connectToLayout ties the embedded layout to these callbacks
 * and has to run again after each assignment, because the base class empties its registry. Reading
 * from a drawing goes into temporaries first and reaches the members only once all of it has
 * succeeded.
 */
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleaquifer.h"

#include <cmath>
#include <memory>

#include "../internal/tqgosegments.h"
#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqdbgeologyaquifer.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyboreholeview.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqgeologyobjects/tqrsgeologyboreholeviewcolumn.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutcolors.h"
#include "com/colevariant.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/gi.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyBoreholeViewColumnStyleAquifer,
                     L"TqDbGeologyBoreholeViewColumnStyle", 0,
                     L"TQDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLEAQUIFER",
                     {TqGo::kModuleName, L"Стиль колонки водоносного горизонта",
                      TqGo::kFillerTabsBlank})

TqDbGeologyBoreholeViewColumnStyleAquifer::LayoutData
    TqDbGeologyBoreholeViewColumnStyleAquifer::layout_data;

namespace {

// Must equal exactly what the view's transElevationToAcad returns for a level it can't place,
// since drawColumn compares with ==. A merely similar large number would let the level through and
// draw it far off the column.
constexpr double kAquiferNoValue = -1e20;

// Used for the registry entry; the four names below it are both offered to the label and compared
// in layout_FeatureGetValue, so each is spelled in one place only.
constexpr const wchar_t* kAquiferLayoutName = L"Подпись горизонта";
constexpr const wchar_t* kAquiferName = L"Название";
constexpr const wchar_t* kAquiferDescription = L"Описание";
constexpr const wchar_t* kAquiferAbsolute = L"Отметка абсолютная";
constexpr const wchar_t* kAquiferRelative = L"Отметка относительная";

// Label texts hold these numbers as their anchorPoint, as createDefault shows. Renumbering them
// would leave such texts pointing at another anchor or at none.
constexpr unsigned int kAquiferAnchorLeft = 20;
constexpr unsigned int kAquiferAnchorCentre = 21;
constexpr unsigned int kAquiferAnchorRight = 22;

}  // namespace

TqDbGeologyBoreholeViewColumnStyleAquifer::TqDbGeologyBoreholeViewColumnStyleAquifer()
    : m_layoutLabel(nullptr) {
    setWidth(15.0);
    setTitleTextContent(L"Водоносный горизонт");
    for (const wchar_t* name : {L"Линия горизонта", L"Знак горизонта", L"Подпись горизонта"})
        m_arrDisplayStyles2d.append(new TqRsDisplayStyle(CString(name), this, true, false));
    connectToLayout(&m_layoutLabel, kAquiferLayoutName);
}

// Adds no components and connects nothing itself; the assignment does both, so the layout is
// entered in the registry once.
TqDbGeologyBoreholeViewColumnStyleAquifer::TqDbGeologyBoreholeViewColumnStyleAquifer(
    const TqDbGeologyBoreholeViewColumnStyleAquifer& other)
    : TqDbGeologyBoreholeViewColumnStyle(), m_layoutLabel(nullptr) {
    *this = other;
}

TqDbGeologyBoreholeViewColumnStyleAquifer& TqDbGeologyBoreholeViewColumnStyleAquifer::operator=(
    const TqDbGeologyBoreholeViewColumnStyleAquifer& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    // Comes first because it brings over the text style, which connectToLayout below hands to the
    // label layout, and because it empties the registry.
    TqDbGeologyBoreholeViewColumnStyle::operator=(other);
    // Copies into the embedded member, so its address stays the same. Whatever owner and callbacks
    // the copy brings along are set to this style's own by connectToLayout.
    m_layoutLabel = other.m_layoutLabel;
    m_signSize = other.m_signSize;
    m_signOffsetX = other.m_signOffsetX;
    m_signOffsetY = other.m_signOffsetY;
    // The base emptied its registry; the layout enters it once again.
    connectToLayout(&m_layoutLabel, kAquiferLayoutName);
    return *this;
}

TqDbGeologyBoreholeViewColumnStyleAquifer::~TqDbGeologyBoreholeViewColumnStyleAquifer() = default;

// The caller owns the new style. Its layout is registered with the copy, not with the original.
ZcRxObject* TqDbGeologyBoreholeViewColumnStyleAquifer::clone() const {
    assertReadEnabled();
    return new TqDbGeologyBoreholeViewColumnStyleAquifer(*this);
}

// The class must match exactly: a style of a class derived from this one is refused too, not only
// one of a different branch.
Zcad::ErrorStatus TqDbGeologyBoreholeViewColumnStyleAquifer::copyFrom(const ZcRxObject* other) {
    return copyFromOwnClass(*this, other);
}

TqRsDisplayStyle* TqDbGeologyBoreholeViewColumnStyleAquifer::displayLine() const {
    return component(kLine);
}

TqRsDisplayStyle* TqDbGeologyBoreholeViewColumnStyleAquifer::displaySign() const {
    return component(kSign);
}

TqRsDisplayStyle* TqDbGeologyBoreholeViewColumnStyleAquifer::displayLabel() const {
    return component(kLabel);
}

TqRsLabelLayout& TqDbGeologyBoreholeViewColumnStyleAquifer::layoutLabel() {
    return m_layoutLabel;
}

// Half the width of the triangle, whose height is one and a half times this value: a size of 2
// makes it 4 wide and 3 high.
double TqDbGeologyBoreholeViewColumnStyleAquifer::signSize() const {
    return m_signSize;
}

void TqDbGeologyBoreholeViewColumnStyleAquifer::setSignSize(double size) {
    m_signSize = size;
}

// Measured from the left edge of the strip to the triangle's tip, so a change of the column's
// width doesn't move the sign.
double TqDbGeologyBoreholeViewColumnStyleAquifer::signOffsetX() const {
    return m_signOffsetX;
}

void TqDbGeologyBoreholeViewColumnStyleAquifer::setSignOffsetX(double offset) {
    m_signOffsetX = offset;
}

// Measured upwards from the level; at 0 the tip touches the line.
double TqDbGeologyBoreholeViewColumnStyleAquifer::signOffsetY() const {
    return m_signOffsetY;
}

void TqDbGeologyBoreholeViewColumnStyleAquifer::setSignOffsetY(double offset) {
    m_signOffsetY = offset;
}

// The base step registers the layout and sets its owner and text style; this one gives it values
// and anchors. Clearing the data first lets the method run on a layout that is already connected,
// as after an assignment, without doubling the entries.
void TqDbGeologyBoreholeViewColumnStyleAquifer::connectToLayout(TqRsLabelLayout* layout,
                                                                const CString& name) {
    TqDbGeologyBoreholeViewColumnStyle::connectToLayout(layout, name);
    TqStFeatureData& data = layout->featureData();
    data.removeAll();
    data.setFeatureGetLocationFunc(&layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    const struct {
        int kind;
        const wchar_t* name;
    } values[] = {
        {1, kAquiferName}, {1, kAquiferDescription}, {5, kAquiferAbsolute}, {5, kAquiferRelative}};
    for (const auto& v : values) data.valueAppend(tqstDefaultValue(v.kind, v.name, 0), 1, 0, 0);
    data.locationAppend(L"Слева", kAquiferAnchorLeft, false);
    data.locationAppend(L"По центру", kAquiferAnchorCentre, false);
    data.locationAppend(L"Справа", kAquiferAnchorRight, false);
}

// Answers for the aquifer that drawColumn put into layout_data last. The three anchors lie at the
// same height and differ only in x; an unknown number returns 0 and leaves the point as it was.
int TqDbGeologyBoreholeViewColumnStyleAquifer::layout_FeatureGetLocation(unsigned int number,
                                                                         ZcGePoint2d& point,
                                                                         const TqRsLabelEntity*) {
    const LayoutData& d = layout_data;
    switch (number) {
        case kAquiferAnchorLeft:
            point.set(d.leftX, d.levelY);
            return 1;
        case kAquiferAnchorCentre:
            point.set(d.centerX, d.levelY);
            return 1;
        case kAquiferAnchorRight:
            point.set(d.rightX, d.levelY);
            return 1;
        default:
            return 0;
    }
}

// Returns 0 when no aquifer is set or its object can't be opened, with the value untouched. An
// unknown name falls through to 1, also without a value.
int TqDbGeologyBoreholeViewColumnStyleAquifer::layout_FeatureGetValue(const CString& name,
                                                                      COleVariant& value,
                                                                      const TqStValue*) {
    const TqRsGeologyBoreholeAquifer* record = layout_data.record;
    if (name == kAquiferName || name == kAquiferDescription) {
        if (!record) return 0;
        // Name and description live in a separate database object that the record refers to by id,
        // so it has to be opened. The pointer closes it when the block ends, on the failing path
        // too.
        ZcDbObjectPointer<TqDbGeologyAquifer> aquifer(record->aquiferId(), ZcDb::kForRead);
        if (aquifer.openStatus() != Zcad::eOk) return 0;
        value = name == kAquiferName ? aquifer->name() : aquifer->description();
        return 1;
    }
    if (name == kAquiferAbsolute) {
        if (!record) return 0;
        value = record->elevationAbsolute();
    } else if (name == kAquiferRelative) {
        if (!record) return 0;
        // Depth counts downwards while the label shows a height relative to the top: a depth of
        // 12.5 gives -12.5. Subtracting from 0.0 makes a depth of 0 come out as plain zero; a
        // unary minus on a double would give negative zero.
        value = 0.0 - record->depth();
    }
    return 1;
}

// Replaces whatever the label layout held with a single text showing the absolute level, 0.5 above
// the middle of the line. Calling it again doesn't add a second text.
void TqDbGeologyBoreholeViewColumnStyleAquifer::createDefault() {
    assertWriteEnabled();
    m_layoutLabel.removeAll();
    auto* text = new TqRsLabelEntityText(nullptr);
    text->setName(L"Отметка");
    {
        // The value is needed only for its format string, which becomes the text's contents, and
        // is freed at the end of this block. Without a value the contents stay empty.
        std::unique_ptr<TqStValue> value(tqstDefaultValue(5, kAquiferAbsolute, 0));
        text->contents() = value ? value->formatString() : CString();
    }
    text->anchorEntity() = CString(L"<ОБЪЕКТ>");
    text->anchorPoint() = kAquiferAnchorCentre;
    text->angle() = 0.0;
    text->height() = 2.0;
    text->offsetX() = 0.0;
    text->offsetY() = 0.5;
    text->attachment() = 7u;
    text->color() = tqedStringToColor(L"7");
    // The layout owns the text once append succeeds; when it refuses, the text is still ours and
    // has to be deleted here.
    if (!m_layoutLabel.append(text)) delete text;
}

// Returns 0 without a draw object or outside a plan view, and 1 otherwise, even if a missing view,
// borehole or column meant that nothing was drawn. The marker and the arrays go on to the recorder
// for the level lines.
int TqDbGeologyBoreholeViewColumnStyleAquifer::drawColumn(ZcGiWorldDraw* draw,
                                                          TqDbGeologyBoreholeView* view,
                                                          TqDbGeologyBorehole* borehole,
                                                          TqRsGeologyBoreholeViewColumn* column,
                                                          int& marker, ZcGePoint2dArray& starts,
                                                          ZcGePoint2dArray& ends) {
    assertReadEnabled();
    if (!draw || !isView2D(draw)) return 0;
    if (!view || !borehole || !column) return 1;
    const ZcGeBoundBlock2d box = column->acadBound();
    // Only the sides of the column's box are used; heights come from the levels themselves.
    const double x0 = box.minPoint().x, x1 = box.maxPoint().x;
    TqRsDisplayStyle* line = displayLine();
    TqRsDisplayStyle* sign = displaySign();
    TqRsDisplayStyle* label = displayLabel();
    tqgo::SegmentRecorder record{draw, marker, starts, ends};
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    for (int i = 0; i < borehole->aquiferCount(); ++i) {
        TqRsGeologyBoreholeAquifer* aquifer = borehole->aquiferAt(i);
        // The depth is taken off the borehole's elevation before the view converts it: elevation
        // 150 and depth 12.5 give the level 137.5, which the view maps to a y in the drawing.
        const double y = view->transElevationToAcad(borehole->elevation() - aquifer->depth());
        // A level outside the borehole has no place in the column.
        if (y == kAquiferNoValue) continue;
        if (line && line->visibleForDraw(view)) {
            line->setSubEntityTraits(&traits, view);
            record.segment(ZcGePoint2d(x0, y), ZcGePoint2d(x1, y));
        }
        if (sign && sign->visibleForDraw(view)) {
            // The tip points down at the level and the other two corners lie above it. With the
            // tip at (10, 50) and a size of 2 they are (8, 53) and (12, 53).
            const ZcGePoint3d tip(x0 + m_signOffsetX, y + m_signOffsetY, 0.0);
            const ZcGePoint3d corners[3] = {
                tip, ZcGePoint3d(tip.x - m_signSize, tip.y + 1.5 * m_signSize, 0.0),
                ZcGePoint3d(tip.x + m_signSize, tip.y + 1.5 * m_signSize, 0.0)};
            // The face list starts with the number of corners, followed by their indices, so one
            // triangle takes four entries. The sign is drawn directly and not through the
            // recorder, so it adds no segment.
            const std::int32_t faces[4] = {3, 0, 1, 2};
            sign->setSubEntityTraits(&traits, view);
            traits.setFillType(kZcGiFillAlways);
            draw->geometry().shell(3, corners, 4, faces);
            // Switches filling off again, so that the label and the next level's line don't
            // inherit it.
            traits.setFillType(kZcGiFillNever);
        }
        if (label && label->visibleForDraw(view)) {
            // The whole record is set before drawLayout, because the layout's callbacks read it
            // during that call. For a strip from x 100 to 115 the anchors lie at 100, 107.5 and
            // 115.
            layout_data.record = aquifer;
            layout_data.leftX = x0;
            layout_data.centerX = x0 + std::fabs(x1 - x0) * 0.5;
            layout_data.rightX = x1;
            layout_data.levelY = y;
            m_layoutLabel.drawLayout(draw, view);
        }
    }
    return 1;
}

// The base part carries its own version number and this class adds a second one behind it, so
// either can change without the other. The label, the size and the two offsets must stay in the
// order in which dwgInFields reads them.
Zcad::ErrorStatus TqDbGeologyBoreholeViewColumnStyleAquifer::dwgOutFields(
    ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbGeologyBoreholeViewColumnStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeItem(kCurrentVersionNumber)) != Zcad::eOk) return es;
    m_layoutLabel.dwgOutFields(filer);
    filer->writeDouble(m_signSize);
    filer->writeDouble(m_signOffsetX);
    filer->writeDouble(m_signOffsetY);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeologyBoreholeViewColumnStyleAquifer::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbGeologyBoreholeViewColumnStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    if (version != 1) return filer->filerStatus();
    // Read apart, so that a damaged record keeps the label and the sign.
    TqRsLabelLayout read(nullptr);
    // Set before reading, so that the temporary layout already has this style as its owner while
    // its contents are filled.
    read.setOwnerStyle(this);
    if ((es = read.dwgInFields(filer)) != Zcad::eOk) return es;
    double size = m_signSize, offsetX = m_signOffsetX, offsetY = m_signOffsetY;
    filer->readDouble(&size);
    filer->readDouble(&offsetX);
    filer->readDouble(&offsetY);
    // The last check before the members change. The base class's fields have been read by now, so
    // a failure here keeps only this class's own settings.
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    // The values, anchors and callbacks were set up by connectToLayout, and the assignment below
    // would replace them with those of the temporary layout, which was never connected. They are
    // saved first and put back after it.
    const TqStFeatureData features = m_layoutLabel.featureData();
    m_layoutLabel = read;
    m_layoutLabel.featureData() = features;
    // The registry needs no new entry: it holds the address of m_layoutLabel, which the assignment
    // doesn't change. Calling connectToLayout here would list the layout twice.
    m_layoutLabel.setOwnerStyle(this);
    m_signSize = size;
    m_signOffsetX = offsetX;
    m_signOffsetY = offsetY;
    return Zcad::eOk;
}
