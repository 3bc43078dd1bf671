// The factories of TqGoStyleManager: the standard styles, classifier classes
// and label styles of every kind, as a new drawing receives them and as the
// command modules ask for new ones.
#include <memory>

#include "tqgeologyobjects/tqdbgeologyboreholestyle.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnset.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleaquifer.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleconsistency.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleelement.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstylegraph.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleprobe.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewstyle.h"
#include "tqgeologyobjects/tqdbgeologyclassgeoindex.h"
#include "tqgeologyobjects/tqdbgeologyclassground.h"
#include "tqgeologyobjects/tqdbgeologyelementstyle.h"
#include "tqgeologyobjects/tqdbgeologysamplelinestyle.h"
#include "tqgeologyobjects/tqdbgeologysectionstyle.h"
#include "tqgeologyobjects/tqdbgeologysectionviewbandset.h"
#include "tqgeologyobjects/tqdbgeologysectionviewbandstylesection.h"
#include "tqgeologyobjects/tqdbgeologysectionviewstyle.h"
#include "tqgeologyobjects/tqgostylemanager.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutcolors.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using namespace TqGo;

// The value field of a kind and name, as label contents hold it.
CString goDefaultField(int kind, const wchar_t* name) {
    // The value object is ours to delete, which the unique_ptr does on return; only its formatted
    // string goes out. When no value comes back for the kind and name, the result is an empty
    // string, so the label text is still made, just without a field in it.
    std::unique_ptr<TqStValue> value(tqstDefaultValue(kind, name, 0));
    return value ? value->formatString() : CString();
}

// One text of a label style, filled by position from the braces in the factories below, so the
// order of these members must not change without changing those lists. For example {name,
// contents, 12, 0.5, 0.0, 0.0, 6} means anchor 12, height 0.5, both offsets 0 and attachment 6.
struct GoLabelText {
    // Not owned: the factories pass string literals, and goLabelStyle reads the pointer only while
    // it builds the style.
    const wchar_t* name;
    CString contents;
    // Handed unchanged to anchorPoint(), as attachment is to attachment(); nothing here checks the
    // range of either.
    unsigned int anchor;
    double height;
    double offsetX;
    double offsetY;
    unsigned int attachment;
};

// A label style of the texts, not scaled, in no drawing.
TqDbLabelStyle* goLabelStyle(const CString& name, std::initializer_list<GoLabelText> texts) {
    // The caller owns the returned style until goEnter hands it to a drawing. No type string is
    // set here; createDefaultLabelStyle adds it, so a style taken straight from one of the single
    // factories does not have it yet.
    auto* style = new TqDbLabelStyle();
    style->setName(name);
    style->layout().useScale() = false;
    for (const GoLabelText& t : texts) {
        // Each text is a separate heap object, because the layout takes it over when append
        // succeeds.
        auto* text = new TqRsLabelEntityText(nullptr);
        text->setName(t.name);
        text->contents() = t.contents;
        // The same anchor entity is given to all texts, so two texts of one style are told apart
        // in place by their anchor point, offsets and attachment, as the two ends of the line
        // label are.
        text->anchorEntity() = CString(L"<ОБЪЕКТ>");
        text->anchorPoint() = t.anchor;
        text->height() = t.height;
        text->angle() = 0.0;
        text->offsetX() = t.offsetX;
        text->offsetY() = t.offsetY;
        text->attachment() = t.attachment;
        text->color() = tqedStringToColor(L"BYBLOCK");
        // A refused text still belongs to this function and has to be deleted here. The loop then
        // goes on, so the style comes back with the texts that were accepted, possibly fewer than
        // the list holds.
        if (!style->layout().append(text)) delete text;
    }
    return style;
}

// Enters a new object into the open collection under the name, the
// collection as its owner; null when the drawing refuses it.
ZcDbObjectId goEnter(TqDbTreeNode* node, const CString& name, TqDbStyleObject* object,
                     ZcDbDatabase* database) {
    // Takes over the object whatever happens: the caller must not delete or use it after this
    // call. The node must already be open for write, and the name should have been checked as free
    // before the object was built.
    ZcDbObjectId id;
    // The null test comes first, so a missing database is never called. On either failure the
    // database has not taken the object, which is why it can and must be deleted here.
    if (!database || database->addZcDbObject(id, object) != Zcad::eOk) {
        delete object;
        return ZcDbObjectId::kNull;
    }
    // From here on the database owns the object, so it is closed and not deleted. It comes back
    // from addZcDbObject open, and left open it would block later opens through its id.
    object->close();
    // A negative answer means the collection did not accept the entry. The caller then gets the
    // null id, and there is no delete on this path because the object already belongs to the
    // database.
    if (node->setAt(name, id, true) < 0) return ZcDbObjectId::kNull;
    return id;
}

}  // namespace

// The common path of the styles that are not label styles: open the collection of the type, check
// the name, build the object, let the setup fill it, stamp name and type, enter it. Style must
// derive from TqDbStyleObject, and Setup is anything callable with a Style&. The null id stands
// for every failure alike, whether the collection did not open, the name was taken or the entry
// was refused.
template <class Style, class Setup>
ZcDbObjectId TqGoStyleManager::createStyle(int type, const CString& name, ZcDbDatabase* database,
                                           Setup setup) const {
    // Opened for write because goEnter adds an entry to it. The smart pointer closes the
    // collection on each return, so no path needs a close of its own.
    ZcDbObjectPointer<TqDbTreeNode> node(styleRoot(type, database), ZcDb::kForWrite);
    // An existing object of the name is never returned or changed.
    if (node.openStatus() != Zcad::eOk || node->isKeyExist(name)) return ZcDbObjectId::kNull;
    // Built only after both checks have passed, so the early return above has nothing to clean up.
    auto* style = new Style();
    // The setup sees an object that has no database yet, and it runs while the collection is open
    // for write, so it must not try to open that same collection again. Name and type string are
    // set afterwards and replace whatever the setup put there.
    setup(*style);
    style->setName(name);
    style->setTypeString(styleTypeString(type));
    style->updateCreated(false);
    // A refused object (a column set or band set too) answers the null id:
    // a new drawing goes on without it.
    return goEnter(node.object(), name, style, database);
}

namespace {
// For classes whose constructor already gives the wanted state; it lets createStyle call a setup
// without a special case for having none.
template <class Style>
void goNothingToSet(Style&) {}
// Requires a createDefault() member in Style. Its result, if it has one, is not looked at, so the
// object is entered in whatever state the call leaves it.
template <class Style>
void goCreateDefault(Style& style) {
    style.createDefault();
}
}  // namespace

ZcDbObjectId TqGoStyleManager::createDefaultClassGround(const CString& name,
                                                        ZcDbDatabase* database) const {
    // The template argument on goNothingToSet is needed: Setup is deduced from what is passed, and
    // a bare template name does not pick out one function to deduce it from.
    return createStyle<TqDbGeologyClassGround>(kClassGround, name, database,
                                               goNothingToSet<TqDbGeologyClassGround>);
}

ZcDbObjectId TqGoStyleManager::createDefaultClassGeoindex(const CString& name,
                                                          ZcDbDatabase* database) const {
    return createStyle<TqDbGeologyClassGeoindex>(kClassGeoindex, name, database,
                                                 goNothingToSet<TqDbGeologyClassGeoindex>);
}

ZcDbObjectId TqGoStyleManager::createDefaultElementObjectStyle(const CString& name,
                                                               ZcDbDatabase* database) const {
    return createStyle<TqDbGeologyElementStyle>(
        kElementObjectStyles, name, database, [](TqDbGeologyElementStyle& style) {
            // The only setting made on top of what the constructor gives, which is why this
            // factory has a setup of its own.
            style.setColor3d(TqDbGeologyElementStyle::kColorElement);
        });
}

ZcDbObjectId TqGoStyleManager::createDefaultBoreholeObjectStyle(const CString& name,
                                                                ZcDbDatabase* database) const {
    return createStyle<TqDbGeologyBoreholeStyle>(kBoreholeObjectStyles, name, database,
                                                 goNothingToSet<TqDbGeologyBoreholeStyle>);
}

ZcDbObjectId TqGoStyleManager::createDefaultBoreholeViewObjectStyle(const CString& name,
                                                                    ZcDbDatabase* database) const {
    return createStyle<TqDbGeologyBoreholeViewStyle>(kBoreholeViewObjectStyles, name, database,
                                                     goNothingToSet<TqDbGeologyBoreholeViewStyle>);
}

ZcDbObjectId TqGoStyleManager::createDefaultBoreholeViewColumnSet(const CString& name,
                                                                  ZcDbDatabase* database) const {
    return createStyle<TqDbGeologyBoreholeViewColumnSet>(
        kBoreholeViewColumnSet, name, database, goCreateDefault<TqDbGeologyBoreholeViewColumnSet>);
}

ZcDbObjectId TqGoStyleManager::createDefaultBoreholeViewColumnStyleElement(
    const CString& name, ZcDbDatabase* database) const {
    // The class and the setup's argument must agree, which the compiler checks through the call
    // setup(*style). The type constant is not tied to them by the compiler: a wrong one would put
    // the style into another collection with another type string, so check it by hand when copying
    // such a factory.
    return createStyle<TqDbGeologyBoreholeViewColumnStyleElement>(
        kBoreholeViewColumnElement, name, database,
        goCreateDefault<TqDbGeologyBoreholeViewColumnStyleElement>);
}

ZcDbObjectId TqGoStyleManager::createDefaultBoreholeViewColumnStyleConsistency(
    const CString& name, ZcDbDatabase* database) const {
    return createStyle<TqDbGeologyBoreholeViewColumnStyleConsistency>(
        kBoreholeViewColumnConsistency, name, database,
        goCreateDefault<TqDbGeologyBoreholeViewColumnStyleConsistency>);
}

ZcDbObjectId TqGoStyleManager::createDefaultBoreholeViewColumnStyleProbe(
    const CString& name, ZcDbDatabase* database) const {
    return createStyle<TqDbGeologyBoreholeViewColumnStyleProbe>(
        kBoreholeViewColumnProbe, name, database,
        goCreateDefault<TqDbGeologyBoreholeViewColumnStyleProbe>);
}

ZcDbObjectId TqGoStyleManager::createDefaultBoreholeViewColumnStyleAquifer(
    const CString& name, ZcDbDatabase* database) const {
    return createStyle<TqDbGeologyBoreholeViewColumnStyleAquifer>(
        kBoreholeViewColumnAquifer, name, database,
        goCreateDefault<TqDbGeologyBoreholeViewColumnStyleAquifer>);
}

ZcDbObjectId TqGoStyleManager::createDefaultBoreholeViewColumnStyleGraph(
    const CString& name, ZcDbDatabase* database) const {
    return createStyle<TqDbGeologyBoreholeViewColumnStyleGraph>(
        kBoreholeViewColumnGraph, name, database,
        goCreateDefault<TqDbGeologyBoreholeViewColumnStyleGraph>);
}

// The kinds below are made plain: what fills them comes with their classes.
ZcDbObjectId TqGoStyleManager::createDefaultLineObjectStyle(const CString& name,
                                                            ZcDbDatabase* database) const {
    return createStyle<TqDbGeologySampleLineStyle>(kLineObjectStyles, name, database,
                                                   goNothingToSet<TqDbGeologySampleLineStyle>);
}

ZcDbObjectId TqGoStyleManager::createDefaultSectionObjectStyle(const CString& name,
                                                               ZcDbDatabase* database) const {
    // The standard borehole and element label styles label its boreholes;
    // a collection that does not open leaves its reference null.
    const ZcDbObjectId boreholeLabel = styleStandard(kSectionLabelBorehole, database);
    // Both label styles are looked up before createStyle opens the section style collection for
    // write, so the lookups do not run while it is held open. They also run when the name turns
    // out to be taken and no section style is made.
    const ZcDbObjectId elementLabel = styleStandard(kSectionLabelElement, database);
    // Capturing by reference is fine here because createStyle calls the setup before it returns
    // and does not keep it, so the two ids outlive their use.
    return createStyle<TqDbGeologySectionStyle>(kSectionObjectStyles, name, database,
                                                [&](TqDbGeologySectionStyle& style) {
                                                    style.setBoreholeLabelStyle(boreholeLabel);
                                                    // Left and right get the same id, so a later edit of
                                                    // that one label style shows on both sides until one
                                                    // of the references is changed.
                                                    style.setLeftElementLabelStyle(elementLabel);
                                                    style.setRightElementLabelStyle(elementLabel);
                                                });
}

ZcDbObjectId TqGoStyleManager::createDefaultSectionViewObjectStyle(const CString& name,
                                                                   ZcDbDatabase* database) const {
    return createStyle<TqDbGeologySectionViewStyle>(kSectionViewObjectStyles, name, database,
                                                    goNothingToSet<TqDbGeologySectionViewStyle>);
}

ZcDbObjectId TqGoStyleManager::createDefaultSectionViewBandSet(const CString& name,
                                                               ZcDbDatabase* database) const {
    return createStyle<TqDbGeologySectionViewBandSet>(
        kSectionViewBandSet, name, database, goCreateDefault<TqDbGeologySectionViewBandSet>);
}

ZcDbObjectId TqGoStyleManager::createDefaultSectionViewBandStyleSection(
    const CString& name, ZcDbDatabase* database) const {
    return createStyle<TqDbGeologySectionViewBandStyleSection>(
        kSectionViewBandSection, name, database,
        goCreateDefault<TqDbGeologySectionViewBandStyleSection>);
}

// ---- Label styles

ZcDbObjectId TqGoStyleManager::createLabelStyle(int type, const CString& name,
                                                ZcDbDatabase* database) const {
    // The same open and name checks as in createStyle, made before any style is built. Label
    // styles have their own path because createDefaultLabelStyle returns a finished object, with
    // name, type string and texts already set.
    ZcDbObjectPointer<TqDbTreeNode> node(styleRoot(type, database), ZcDb::kForWrite);
    if (node.openStatus() != Zcad::eOk || node->isKeyExist(name)) return ZcDbObjectId::kNull;
    TqDbLabelStyle* style = createDefaultLabelStyle(type, name);
    // A type that is not one of the label kinds ends here, with the collection closed again and
    // nothing added to it.
    if (!style) return ZcDbObjectId::kNull;
    // Ownership of the style passes to goEnter, which deletes it if the database refuses it.
    return goEnter(node.object(), name, style, database);
}

// Mind the similar names: the factories returning an id enter the style into a drawing, while
// those returning a TqDbLabelStyle* only build it. For this kind the path is createLabelStyle,
// then createDefaultLabelStyle, then createDefaultLabelStyleBorehole. The type constant selects
// both the collection and the texts, so it is the only thing these wrappers add.
ZcDbObjectId TqGoStyleManager::createDefaultBoreholeLabelStyleBorehole(
    const CString& name, ZcDbDatabase* database) const {
    return createLabelStyle(kBoreholeLabelBorehole, name, database);
}

ZcDbObjectId TqGoStyleManager::createDefaultLineLabelStyleLine(const CString& name,
                                                               ZcDbDatabase* database) const {
    return createLabelStyle(kLineLabelLine, name, database);
}

ZcDbObjectId TqGoStyleManager::createDefaultSectionLabelStyleSectionBorehole(
    const CString& name, ZcDbDatabase* database) const {
    return createLabelStyle(kSectionLabelBorehole, name, database);
}

ZcDbObjectId TqGoStyleManager::createDefaultSectionLabelStyleSectionElement(
    const CString& name, ZcDbDatabase* database) const {
    return createLabelStyle(kSectionLabelElement, name, database);
}

ZcDbObjectId TqGoStyleManager::createDefaultSectionLabelStyleSectionProbe(
    const CString& name, ZcDbDatabase* database) const {
    return createLabelStyle(kSectionLabelProbe, name, database);
}

ZcDbObjectId TqGoStyleManager::createDefaultSectionLabelStyleSectionAquifer(
    const CString& name, ZcDbDatabase* database) const {
    return createLabelStyle(kSectionLabelAquifer, name, database);
}

ZcDbObjectId TqGoStyleManager::createDefaultSectionViewLabelStylePoint(
    const CString& name, ZcDbDatabase* database) const {
    return createLabelStyle(kSectionViewLabelPoint, name, database);
}

TqDbLabelStyle* TqGoStyleManager::createDefaultLabelStyleBorehole(const CString& name) const {
    // One text of two lines, with a field in each. GetString passes plain character pointers to
    // the %s format, and the temporary strings behind them live until the whole expression is
    // done. If a field comes back empty, its caption stays with nothing after it.
    return goLabelStyle(name,
                        {{L"Данные (Текст)",
                          tqutStringFormat(L"Номер: %s\nОтметка: %s",
                                           goDefaultField(1, L"Номер выработки").GetString(),
                                           goDefaultField(5, L"Абсолютная отметка").GetString()),
                          12, 0.5, 0.0, 0.0, 6}});
}

TqDbLabelStyle* TqGoStyleManager::createDefaultLabelStyleLine(const CString& name) const {
    // Formatted once and used for both ends, so the two texts start with identical contents; each
    // keeps its own copy and can be edited apart later.
    const CString field = goDefaultField(3, L"Название линии разреза");
    // The two texts mirror each other: anchor 30 with attachment 5 at the start, anchor 32 with
    // attachment 3 at the end. Their height is 5.0, ten times the 0.5 of the other label styles
    // here, and their offsets are 0.
    return goLabelStyle(name, {{L"Название (начало линии)", field, 30, 5.0, 0.0, 0.0, 5},
                               {L"Название (конец линии)", field, 32, 5.0, 0.0, 0.0, 3}});
}

TqDbLabelStyle* TqGoStyleManager::createDefaultLabelStyleSectionBorehole(
    const CString& name) const {
    return goLabelStyle(
        name, {{L"Название(Текст)", goDefaultField(1, L"Название"), 80, 0.5, 0.5, 0.5, 4}});
}

TqDbLabelStyle* TqGoStyleManager::createDefaultLabelStyleSectionElement(const CString& name) const {
    return goLabelStyle(
        name, {{L"Название(Текст)", goDefaultField(1, L"Номер ИГЭ"), 90, 0.5, 0.5, 0.5, 4}});
}

TqDbLabelStyle* TqGoStyleManager::createDefaultLabelStyleSectionProbe(const CString& name) const {
    return goLabelStyle(name, {{L"Отметка(Текст)", goDefaultField(5, L"Абсолютная отметка пробы"),
                                60, 0.5, 0.5, 0.5, 4}});
}

TqDbLabelStyle* TqGoStyleManager::createDefaultLabelStyleSectionAquifer(const CString& name) const {
    return goLabelStyle(
        name, {{L"Абсолютная отметка горизонта(Текст)",
                goDefaultField(5, L"Абсолютная отметка горизонта"), 70, 0.5, 0.5, 0.5, 4}});
}

TqDbLabelStyle* TqGoStyleManager::createDefaultLabelStylePoint(const CString& name) const {
    // Kept in a variable, unlike in the factories above, because the dragged state is changed
    // after the texts are in place.
    TqDbLabelStyle* style = goLabelStyle(
        name,
        {{L"Отметка (Текст)", goDefaultField(5, L"Отметка точки вставки"), 40, 0.5, 0.5, 0.5, 4}});
    // Every later load makes point labels draggable: made so from the start,
    // the drawing's second load leaves the style as it is.
    style->draggedState().canBeDragged() = true;
    return style;
}

// ---- Dispatch

ZcDbObjectId TqGoStyleManager::createDefault(int type, const CString& name,
                                             ZcDbDatabase* database) const {
    // Each case only forwards to the factory of its kind, so name checks and entry happen there. A
    // new kind needs a case here, and a label kind needs one in createDefaultLabelStyle too, or
    // its factory gets no style and answers the null id.
    switch (type) {
        case kClassGround:
            return createDefaultClassGround(name, database);
        case kClassGeoindex:
            return createDefaultClassGeoindex(name, database);
        case kElementObjectStyles:
            return createDefaultElementObjectStyle(name, database);
        case kBoreholeObjectStyles:
            return createDefaultBoreholeObjectStyle(name, database);
        case kBoreholeLabelBorehole:
            return createDefaultBoreholeLabelStyleBorehole(name, database);
        case kBoreholeViewObjectStyles:
            return createDefaultBoreholeViewObjectStyle(name, database);
        case kBoreholeViewColumnSet:
            return createDefaultBoreholeViewColumnSet(name, database);
        case kBoreholeViewColumnElement:
            return createDefaultBoreholeViewColumnStyleElement(name, database);
        case kBoreholeViewColumnConsistency:
            return createDefaultBoreholeViewColumnStyleConsistency(name, database);
        case kBoreholeViewColumnProbe:
            return createDefaultBoreholeViewColumnStyleProbe(name, database);
        case kBoreholeViewColumnAquifer:
            return createDefaultBoreholeViewColumnStyleAquifer(name, database);
        case kLineObjectStyles:
            return createDefaultLineObjectStyle(name, database);
        case kLineLabelLine:
            return createDefaultLineLabelStyleLine(name, database);
        case kSectionObjectStyles:
            return createDefaultSectionObjectStyle(name, database);
        case kSectionLabelBorehole:
            return createDefaultSectionLabelStyleSectionBorehole(name, database);
        case kSectionLabelElement:
            return createDefaultSectionLabelStyleSectionElement(name, database);
        case kSectionLabelProbe:
            return createDefaultSectionLabelStyleSectionProbe(name, database);
        case kSectionLabelAquifer:
            return createDefaultSectionLabelStyleSectionAquifer(name, database);
        case kSectionViewObjectStyles:
            return createDefaultSectionViewObjectStyle(name, database);
        case kSectionViewLabelPoint:
            return createDefaultSectionViewLabelStylePoint(name, database);
        case kSectionViewBandSet:
            return createDefaultSectionViewBandSet(name, database);
        case kSectionViewBandSection:
            return createDefaultSectionViewBandStyleSection(name, database);
        default:
            // No collection is opened for a type without a case. The caller cannot tell this null
            // id from that of a taken name or a refused entry.
            return ZcDbObjectId::kNull;
    }
}

// Builds a label style without touching any drawing. The caller owns the result and must either
// enter it or delete it; null comes back only for a type that has no case here.
TqDbLabelStyle* TqGoStyleManager::createDefaultLabelStyle(int type, const CString& name) const {
    TqDbLabelStyle* style = nullptr;
    switch (type) {
        case kBoreholeLabelBorehole:
            style = createDefaultLabelStyleBorehole(name);
            break;
        case kLineLabelLine:
            style = createDefaultLabelStyleLine(name);
            break;
        case kSectionLabelBorehole:
            style = createDefaultLabelStyleSectionBorehole(name);
            break;
        case kSectionLabelElement:
            style = createDefaultLabelStyleSectionElement(name);
            break;
        case kSectionLabelProbe:
            style = createDefaultLabelStyleSectionProbe(name);
            break;
        case kSectionLabelAquifer:
            style = createDefaultLabelStyleSectionAquifer(name);
            break;
        case kSectionViewLabelPoint:
            style = createDefaultLabelStylePoint(name);
            break;
        default:
            // Returns at once because the lines after the switch use the style without a null
            // test. The other cases leave it set, since goLabelStyle returns an object even when
            // some texts were refused.
            return nullptr;
    }
    // Set here once for all label kinds, and while no database holds the object yet, so it can be
    // changed without being opened first.
    style->setTypeString(styleTypeString(type));
    style->updateCreated(false);
    return style;
}
