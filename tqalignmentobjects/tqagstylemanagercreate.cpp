// Building the alignment branch of the style tree with its factory objects,
// and bringing branches of older drawings up to the current version.
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqalignmentobjects/tqdbtabledataalignmentalongpoint.h"
#include "tqalignmentobjects/tqdbtabledataalignmententity.h"
#include "tqalignmentobjects/tqdbtabledataalignmentpi.h"
#include "tqalignmentobjects/tqdbtabledataalignmentsegment.h"

#include "afx/cstringarray.h"
#include "tqalignmentobjects/tqdbalignmenterrorstyle.h"
#include "tqalignmentobjects/tqdbalignmentlabelset.h"
#include "tqalignmentobjects/tqdbalignmentstyle.h"
#include "tqalignmentobjects/tqdbcorridorstylepolyline.h"
#include "tqalignmentobjects/tqdbcorridorstyleset.h"
#include "tqalignmentobjects/tqdbcorridorstylesurface.h"
#include "tqalignmentobjects/tqdbsettingsalignment.h"
#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx/zrxabort.h"

namespace {

constexpr const wchar_t* kStyleCreateSource = L"tqalignmentobjects/tqagstylemanager";
// Also the key the nodes are searched by before a standard object is made. With another value
// here, a repeated run would no longer find the existing entries and would put second standard
// objects beside them.
constexpr const wchar_t* kStyleCreateStandard = L"Стандартный";

// The callers still clean up and return after this call, so none of them counts on it to end the
// program.
void styleCreateFatal(int line, Zcad::ErrorStatus es) {
    zcrx_abort(L"!%s@%d: %s", kStyleCreateSource, line, zcadErrorStatusText(es));
}

using Kind = TqAg::StyleType;

// The label kinds in the order of their nodes, and the table kinds.
constexpr Kind kStyleCreateLabelKinds[] = {
    TqAg::kStyleLabelStation,  TqAg::kStyleLabelHGP,        TqAg::kStyleLabelPI,
    TqAg::kStyleLabelEquation, TqAg::kStyleLabelProfileVGP, TqAg::kStyleLabelProfilePVI,
    TqAg::kStyleLabelSO,       TqAg::kStyleLabelPointOn,    TqAg::kStyleLabelTangent,
    TqAg::kStyleLabelCurve,    TqAg::kStyleLabelSpiral,     TqAg::kStyleLabelBreak};
// createDatabase and fixDatabaseOldStyles both make the table nodes from this list, so new and
// upgraded branches get them in the same order.
constexpr Kind kStyleCreateTableKinds[] = {TqAg::kStyleTableEntity, TqAg::kStyleTablePI,
                                           TqAg::kStyleTableSegment, TqAg::kStyleTableAlongPoint};

// A range test: it holds only while the label enumerators lie between station and break with no
// other kind among them. createDefaultLabelStyle relies on the same range to index its builder
// table.
bool styleCreateIsLabelKind(Kind type) {
    return type >= TqAg::kStyleLabelStation && type <= TqAg::kStyleLabelBreak;
}
bool styleCreateIsTableKind(Kind type) {
    return type >= TqAg::kStyleTableEntity && type <= TqAg::kStyleTableAlongPoint;
}
// The plan-elements statement has no expressions of its own.
bool styleCreateHasStorage(Kind type) {
    // Decides whether styleCreateInNode attaches an expression storage. The object style, error
    // style, label set and corridor kinds fall outside both ranges and get none.
    return styleCreateIsLabelKind(type) ||
           (styleCreateIsTableKind(type) && type != TqAg::kStyleTableSegment);
}

// A child node of the branch with its caption; sorted children for the
// style collections, in creation order for the grouping nodes.
ZcDbObjectId styleCreateChild(TqDbTreeNode* parent, const CString& key, int index = -1) {
    const bool grouping = key == TqAgStyleManager::kNodeKey_Alignment_Root ||
                          key == TqAgStyleManager::kNodeKey_Module_Root ||
                          key == TqAgStyleManager::kNodeKey_Alignment_Label_Styles ||
                          key == TqAgStyleManager::kNodeKey_Alignment_Table_Styles;
    // The fourth argument asks for sorted children, hence the negation. An explicit index matters
    // only under an unsorted parent; the upgrade uses it to insert label nodes between existing
    // ones.
    return parent->create(key, TqAgStyleManager::nodeCaption(key), 0, !grouping, index);
}

// Makes the children of an open node in order; existing ones stay.
void styleCreateChildren(TqDbTreeNode* parent, std::initializer_list<Kind> kinds) {
    for (Kind kind : kinds) styleCreateChild(parent, TqAgStyleManager::styleNodeKey(kind));
}

// The object added to the drawing, closed and entered in the open node under
// its name, owned. A refused object is deleted and nothing is entered; for
// the objects the branch cannot do without it is also reported as fatal.
ZcDbObjectId styleCreateEnter(TqDbTreeNode* node, const CString& name, ZcDbObject* object,
                              ZcDbDatabase* database, int fatalLine = 0) {
    // Takes over the object in each case: afterwards it is in the node, erased or deleted, and the
    // caller must not touch the pointer again. A null id tells the caller that nothing was
    // entered.
    ZcDbObjectId id;
    const Zcad::ErrorStatus es = database->addZcDbObject(id, object);
    if (es != Zcad::eOk) {
        // Zero means a silent failure. The label set and corridor set factories pass their
        // __LINE__, so the report points at the factory and not at this helper.
        if (fatalLine) styleCreateFatal(fatalLine, es);
        // The database did not take the object, so it is still plain heap memory. Once added it
        // may only be erased, as is done below.
        delete object;
        return ZcDbObjectId::kNull;
    }
    // Closed before setAt, which receives the id and not the pointer. From here on the object can
    // be reached only by opening it again.
    object->close();
    if (node->setAt(name, id, true) < 0) {
        // Closed just now: only damage keeps it from opening. The object
        // would hang in the drawing without an owner.
        ZcDbObjectPointer<ZcDbObject> orphan(id, ZcDb::kForWrite);
        if (orphan.openStatus() == Zcad::eOk) orphan->erase();
        return ZcDbObjectId::kNull;
    }
    return id;
}

// For objects that come from a bare constructor or createDefault. Label and table styles do not
// pass through here, because their builders set the name, type string and creation data
// themselves.
void styleCreateMark(TqDbStyleObject* object, const CString& name, Kind type) {
    object->setName(name);
    object->setTypeString(TqAgStyleManager::styleTypeString(type));
    object->updateCreated(true);
}

// The standard objects of the kinds, each made when its node lacks it.
void styleCreateStandards(std::initializer_list<Kind> kinds, ZcDbDatabase* database);

// New default settings entered under the "Alignment" node. Their defaults
// are read from the branch before the node is opened for write; settings
// the node cannot take are not left in the drawing.
void styleCreateSettings(const ZcDbObjectId& alignmentId, ZcDbDatabase* database) {
    // Until styleCreateEnter gets it, the settings object belongs to this function, so the early
    // return has to delete it.
    auto* settings = new TqDbSettingsAlignment(database);
    settings->createDefault(database);
    ZcDbObjectPointer<TqDbTreeNode> alignment(alignmentId, ZcDb::kForWrite);
    if (alignment.openStatus() != Zcad::eOk) {
        delete settings;
        return;
    }
    styleCreateEnter(alignment.object(), TqAgStyleManager::kNodeKey_Alignment_Settings, settings,
                     database);
}

}  // namespace

// ---- Factories

namespace {

// The steps every factory shares: the kind's node opened for write, the
// object made only when the name is free, the node's expression storage
// attached for the kinds that keep one.
template <class Make>
ZcDbObjectId styleCreateInNode(Kind type, const CString& name, ZcDbDatabase* database,
                               int fatalAddLine, Make&& make) {
    // Stays open for write until the function returns, also while make() runs. A make callback
    // therefore must not try to open this same node.
    ZcDbObjectPointer<TqDbTreeNode> node(TqAgStyleManager::styleRoot(type, database),
                                         ZcDb::kForWrite);
    if (node.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    ZcDbObjectId id;
    // A taken name leaves the stored style as it is and yields a null id, the same result as a
    // failure. Callers cannot tell the two apart from the return value.
    if (!node->isKeyExist(name)) {
        // make() may return null, as the label and table builders do for a kind outside their
        // range; then nothing is entered.
        if (TqDbStyleObject* object = make())
            id = styleCreateEnter(node.object(), name, object, database, fatalAddLine);
    }
    // Runs even when the name was taken or the object was refused, so a node that has its styles
    // but no storage still gets one. A node that already has a storage is left alone.
    if (styleCreateHasStorage(type))
        TqAgStyleManager::createDefaultExpressStorage(node.object(), database);
    return id;
}

}  // namespace

ZcDbObjectId TqAgStyleManager::createDefaultAlignmentObjectStyle(const CString& name,
                                                                 ZcDbDatabase* database) {
    // The zero stands for fatalAddLine: if the database refuses this style, the caller just gets a
    // null id and no fatal report is made.
    return styleCreateInNode(TqAg::kStyleAlignment, name, database, 0, [&] {
        auto* style = new TqDbAlignmentStyle();
        styleCreateMark(style, name, TqAg::kStyleAlignment);
        return style;
    });
}

ZcDbObjectId TqAgStyleManager::createDefaultAlignmentErrorStyle(const CString& name,
                                                                ZcDbDatabase* database) {
    return styleCreateInNode(TqAg::kStyleError, name, database, 0, [&] {
        auto* style = new TqDbAlignmentErrorStyle();
        styleCreateMark(style, name, TqAg::kStyleError);
        return style;
    });
}

ZcDbObjectId TqAgStyleManager::createDefaultAlignmentLabelSet(const CString& name,
                                                              ZcDbDatabase* database) {
    // The nonzero line makes a refusal by the database a fatal report. The set's createDefault
    // runs inside the callback, while the label set node is open for write, so whatever styles it
    // looks up must already be in their own nodes.
    return styleCreateInNode(TqAg::kStyleLabelSet, name, database, __LINE__, [&] {
        auto* set = new TqDbAlignmentLabelSet();
        set->createDefault();
        styleCreateMark(set, name, TqAg::kStyleLabelSet);
        return set;
    });
}

ZcDbObjectId TqAgStyleManager::createDefaultAlignmentLabelStyle(Kind type, const CString& name,
                                                                ZcDbDatabase* database) {
    // The type picks both the node and the builder. Passing the same value to both keeps a style
    // from landing in the node of another kind.
    return styleCreateInNode(type, name, database, 0,
                             [&] { return createDefaultLabelStyle(type, name); });
}

ZcDbObjectId TqAgStyleManager::createDefaultAlignmentTableStyle(Kind type, const CString& name,
                                                                ZcDbDatabase* database) {
    return styleCreateInNode(type, name, database, 0,
                             [&] { return createDefaultTableStyle(type, name); });
}

ZcDbObjectId TqAgStyleManager::createDefaultCorridorStyleSet(const CString& name,
                                                             ZcDbDatabase* database) {
    // Like the label set, a set that cannot be added is reported as fatal, while the polyline and
    // surface styles below fail silently.
    return styleCreateInNode(TqAg::kStyleCorridorStyleSet, name, database, __LINE__, [&] {
        auto* set = new TqDbCorridorStyleSet();
        set->createDefault();
        styleCreateMark(set, name, TqAg::kStyleCorridorStyleSet);
        return set;
    });
}

ZcDbObjectId TqAgStyleManager::createDefaultCorridorStylePolyline(const CString& name,
                                                                  ZcDbDatabase* database) {
    return styleCreateInNode(TqAg::kStyleCorridorPolyline, name, database, 0, [&] {
        auto* style = new TqDbCorridorStylePolyline();
        styleCreateMark(style, name, TqAg::kStyleCorridorPolyline);
        return style;
    });
}

ZcDbObjectId TqAgStyleManager::createDefaultCorridorStyleSurface(const CString& name,
                                                                 ZcDbDatabase* database) {
    return styleCreateInNode(TqAg::kStyleCorridorSurface, name, database, 0, [&] {
        auto* style = new TqDbCorridorStyleSurface();
        styleCreateMark(style, name, TqAg::kStyleCorridorSurface);
        return style;
    });
}

// Single entry point for the loops over kinds. The exact kinds and the two ranges are tested in
// turn; a kind matching none of them gives a null id, as does a name that is already taken.
ZcDbObjectId TqAgStyleManager::createDefault(Kind type, const CString& name,
                                             ZcDbDatabase* database) {
    if (type == TqAg::kStyleAlignment) return createDefaultAlignmentObjectStyle(name, database);
    if (type == TqAg::kStyleError) return createDefaultAlignmentErrorStyle(name, database);
    if (type == TqAg::kStyleLabelSet) return createDefaultAlignmentLabelSet(name, database);
    if (styleCreateIsLabelKind(type)) return createDefaultAlignmentLabelStyle(type, name, database);
    if (styleCreateIsTableKind(type)) return createDefaultAlignmentTableStyle(type, name, database);
    if (type == TqAg::kStyleCorridorStyleSet) return createDefaultCorridorStyleSet(name, database);
    if (type == TqAg::kStyleCorridorPolyline)
        return createDefaultCorridorStylePolyline(name, database);
    if (type == TqAg::kStyleCorridorSurface)
        return createDefaultCorridorStyleSurface(name, database);
    // No part of the system makes the corridor nodes: without a node there
    // is nothing to enter a style in.
    return ZcDbObjectId::kNull;
}

TqDbLabelStyle* TqAgStyleManager::createDefaultLabelStyle(Kind type, const CString& name) {
    using Builder = TqDbLabelStyle* (*)(const CString&);
    // Indexed by the distance from the station kind: station gives 0 and the first builder, break
    // gives 11 and the last. The order must match the enumerators exactly; a kind added in the
    // middle of the enum needs its builder at the same place here, or the later kinds get their
    // neighbour's style.
    static constexpr Builder kBuilders[] = {
        &createDefaultLabelStyleStation,    &createDefaultLabelStyleHGP,
        &createDefaultLabelStylePI,         &createDefaultLabelStyleEquation,
        &createDefaultLabelStyleProfileVGP, &createDefaultLabelStyleProfilePVI,
        &createDefaultLabelStyleSO,         &createDefaultLabelStylePointOn,
        &createDefaultLabelStyleTangent,    &createDefaultLabelStyleCurve,
        &createDefaultLabelStyleSpiral,     &createDefaultLabelStyleBreak};
    // Guards the table index below, since a kind outside the range would read past the ends of the
    // builder table.
    if (!styleCreateIsLabelKind(type)) return nullptr;
    // The builder receives only the name, so the type string, scaling and creation data are set
    // here for all label kinds alike. The caller owns the result until it is entered in a node.
    TqDbLabelStyle* style = kBuilders[type - TqAg::kStyleLabelStation](name);
    style->setTypeString(styleTypeString(type));
    style->layout().useScale() = true;
    style->updateCreated(true);
    return style;
}

// Returns an object that is not yet in any database; the caller must enter or delete it. The
// common defaults come before the columns of the kind, because the kind's function works on top of
// them.
TqDbTableStyle* TqAgStyleManager::createDefaultTableStyle(Kind type, const CString& name) {
    if (!styleCreateIsTableKind(type)) return nullptr;
    auto* style = new TqDbTableStyle();
    style->setName(name);
    // The statement of the kind adds its columns and switches to these
    // settings of every table style.
    style->makeDefault();
    if (type == TqAg::kStyleTableEntity)
        TqDbTableDataAlignmentEntity::makeDefaultTableStyle(style);
    else if (type == TqAg::kStyleTablePI)
        TqDbTableDataAlignmentPI::makeDefaultTableStyle(style);
    else if (type == TqAg::kStyleTableSegment)
        TqDbTableDataAlignmentSegment::makeDefaultTableStyle(style);
    else if (type == TqAg::kStyleTableAlongPoint)
        TqDbTableDataAlignmentAlongPoint::makeDefaultTableStyle(style);
    style->setTypeString(styleTypeString(type));
    style->updateCreated(true);
    return style;
}

// ---- Expression storages and the additional label styles

void TqAgStyleManager::createDefaultExpressStorage(TqDbTreeNode* node, ZcDbDatabase* database) {
    // The node must be open for write, since its storage id is set at the end. A node that already
    // has a storage is left untouched, so repeated calls neither replace it nor lose stored
    // expressions.
    if (!node || !node->expressionStorageId().isNull()) return;
    auto* storage = new TqDbExpressionStorage();
    ZcDbObjectId id;
    if (database->addZcDbObject(id, storage) != Zcad::eOk) {
        delete storage;
        return;
    }
    // The storage is not entered in the node under a name. The owner is set by hand while the
    // object is still open, and the node keeps the id separately, so both links are needed.
    storage->setOwnerId(node->objectId());
    storage->updateCreated(true);
    storage->close();
    node->setExpressionStorageId(id);
}

// For callers that do not hold the node open. It does not check whether the kind should have a
// storage; the caller chooses the kinds.
void TqAgStyleManager::createDefaultExpressStorage(Kind type, ZcDbDatabase* database) {
    ZcDbObjectPointer<TqDbTreeNode> node(styleRoot(type, database), ZcDb::kForWrite);
    if (node.openStatus() == Zcad::eOk) createDefaultExpressStorage(node.object(), database);
}

void TqAgStyleManager::createAdditionalAlignmentLabelStyles(ZcDbDatabase* database) {
    // Styles beyond the standard one, each with its own builder. They go into the nodes of the
    // ordinary station and HGP labels, so they carry the type string of those kinds.
    const struct {
        Kind type;
        const CString* name;
        TqDbLabelStyle* (*build)(const CString&);
    } additional[] = {
        {TqAg::kStyleLabelStation, &s_strNameStationStartEnd, &createDefaultLabelStyleStartEnd},
        {TqAg::kStyleLabelHGP, &s_strNameHGPCaseTangentCurve,
         &createDefaultLabelStyleHGPCaseTangentCurve},
        {TqAg::kStyleLabelHGP, &s_strNameHGPCaseTangentSpiral,
         &createDefaultLabelStyleHGPCaseTangentSpiral}};
    for (const auto& style : additional) {
        // The node is closed again at the end of each pass. The two HGP entries depend on this,
        // because each opens the same node for write.
        ZcDbObjectPointer<TqDbTreeNode> node(styleRoot(style.type, database), ZcDb::kForWrite);
        if (node.openStatus() != Zcad::eOk || node->isKeyExist(*style.name)) continue;
        // These builders are called directly and not through createDefaultLabelStyle, so the
        // finishing steps of that function are repeated here.
        TqDbLabelStyle* made = style.build(*style.name);
        made->setTypeString(styleTypeString(style.type));
        made->layout().useScale() = true;
        made->updateCreated(true);
        styleCreateEnter(node.object(), *style.name, made, database);
    }
}

namespace {

void styleCreateStandards(std::initializer_list<Kind> kinds, ZcDbDatabase* database) {
    // The returned ids are dropped: a null may simply mean that the standard object was there
    // already.
    for (Kind kind : kinds) TqAgStyleManager::createDefault(kind, kStyleCreateStandard, database);
}

}  // namespace

// ---- The branch

int TqAgStyleManager::createDatabase(ZcDbDatabase* database) {
    {
        // Returns 1 when the branch is complete and 0 when a needed node could not be opened. It
        // may be called on a drawing that already has the branch; then only the upgrade runs. The
        // nodes are opened in separate blocks so that each is closed before a factory or a later
        // step opens it again.
        ZcDbObjectPointer<TqDbTreeNode> styles(tqstGetStylesRoot(database), ZcDb::kForWrite);
        if (styles.openStatus() != Zcad::eOk) return 0;
        if (!styles->isKeyExist(kNodeKey_Module_Root)) {
            const ZcDbObjectId moduleRootId =
                styleCreateChild(styles.object(), kNodeKey_Module_Root);
            ZcDbObjectPointer<TqDbTreeNode> moduleRoot(moduleRootId, ZcDb::kForWrite);
            if (moduleRoot.openStatus() != Zcad::eOk) {
                styleCreateFatal(__LINE__, moduleRoot.openStatus());
                return 0;
            }
            // The older layout: the alignment node moves under the new root.
            const ZcDbObjectId older = styles->at(kNodeKey_Alignment_Root);
            // Entered under the new root first and removed from the old place only if that worked,
            // so a refused move does not leave the node without an entry. A moved node is then
            // found below as existing and goes through the upgrade.
            if (!older.isNull() && moduleRoot->setAt(kNodeKey_Alignment_Root, older, true) >= 0)
                styles->remove(kNodeKey_Alignment_Root);
        }
    }
    ZcDbObjectId alignmentId;
    {
        ZcDbObjectPointer<TqDbTreeNode> moduleRoot(root(database), ZcDb::kForWrite);
        if (moduleRoot.openStatus() != Zcad::eOk) return 0;
        const ZcDbObjectId existing = moduleRoot->at(kNodeKey_Alignment_Root);
        if (!existing.isNull()) {
            // Closed by hand because the upgrade is called inside this block and would otherwise
            // run with the module root still open for write.
            moduleRoot.close();
            return fixDatabaseOldStyles(database, existing);
        }
        // If the node cannot be made, the id does not open in the next block and the function
        // returns 0 there.
        alignmentId = styleCreateChild(moduleRoot.object(), kNodeKey_Alignment_Root);
    }
    {
        ZcDbObjectPointer<TqDbTreeNode> alignment(alignmentId, ZcDb::kForWrite);
        if (alignment.openStatus() != Zcad::eOk) return 0;
        // The alignment node keeps creation order, so this list is also the order in which the
        // four collections stand in the tree.
        styleCreateChildren(alignment.object(), {TqAg::kStyleAlignment, TqAg::kStyleLabelStyles,
                                                 TqAg::kStyleTableStyles, TqAg::kStyleError});
    }
    // Only these two kinds have their final nodes by now. The label and table nodes made above are
    // just groups whose own children come next.
    styleCreateStandards({TqAg::kStyleAlignment, TqAg::kStyleError}, database);
    {
        ZcDbObjectPointer<TqDbTreeNode> labels(styleRoot(TqAg::kStyleLabelStyles, database),
                                               ZcDb::kForWrite);
        if (labels.openStatus() != Zcad::eOk) return 0;
        styleCreateChild(labels.object(), kNodeKey_Alignment_Label_Set);
        // The label set node takes index 0, so the twelve kinds follow at 1 to 12: profile VGP at
        // 5, profile PVI at 6, point-on at 8. The upgrade inserts missing nodes at these indexes,
        // so a change of order here must be carried over there.
        for (Kind kind : kStyleCreateLabelKinds)
            styleCreateChild(labels.object(), styleNodeKey(kind));
    }
    // Starts only after the label group node is closed; each call finds and opens the node of its
    // own kind.
    for (Kind kind : kStyleCreateLabelKinds) createDefault(kind, kStyleCreateStandard, database);
    createAdditionalAlignmentLabelStyles(database);
    // After the label styles: the default set takes its station generators'
    // styles from the station node.
    createDefault(TqAg::kStyleLabelSet, kStyleCreateStandard, database);
    {
        ZcDbObjectPointer<TqDbTreeNode> tables(styleRoot(TqAg::kStyleTableStyles, database),
                                               ZcDb::kForWrite);
        if (tables.openStatus() != Zcad::eOk) return 0;
        for (Kind kind : kStyleCreateTableKinds)
            styleCreateChild(tables.object(), styleNodeKey(kind));
    }
    // Besides the standard style, this gives three of the four table nodes their expression
    // storage; the segment table is the exception.
    for (Kind kind : kStyleCreateTableKinds) createDefault(kind, kStyleCreateStandard, database);
    {
        bool hasSettings = false;
        {
            // Opened for read and closed before the settings are made, because styleCreateSettings
            // has to open the same node for write.
            ZcDbObjectPointer<TqDbTreeNode> alignment(alignmentId, ZcDb::kForRead);
            if (alignment.openStatus() != Zcad::eOk) return 0;
            hasSettings = alignment->isKeyExist(kNodeKey_Alignment_Settings);
        }
        if (!hasSettings) styleCreateSettings(alignmentId, database);
    }
    ZcDbObjectPointer<TqDbTreeNode> alignment(alignmentId, ZcDb::kForWrite);
    if (alignment.openStatus() != Zcad::eOk) {
        styleCreateFatal(__LINE__, alignment.openStatus());
        return 0;
    }
    // Written as the last step, so a return further up does not mark the branch as current.
    alignment->setData(kCurrentStyleVersion);
    return 1;
}

namespace {

// Renames the curve-angle fields of the curve label styles: stored styles
// named the value "Угол поворота", which the curve labels now call "Угол
// кривой". A style without such a field is not opened for write.
void styleCreateRenameCurveAngle(ZcDbDatabase* database) {
    // Reading is enough for the node itself, as only the styles in it change.
    ZcDbObjectPointer<TqDbTreeNode> node(
        TqAgStyleManager::styleRoot(TqAg::kStyleLabelCurve, database), ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) return;
    for (int i = 0; i < node->count(); ++i) {
        ZcDbObjectPointer<TqDbLabelStyle> style(node->at(i), ZcDb::kForRead);
        if (style.openStatus() != Zcad::eOk) continue;
        // Makes the upgrade to write access happen once per style, at the first matching field,
        // however many components and fields follow.
        bool writable = false;
        TqRsLabelLayout& layout = style->layout();
        for (int c = 0; c < layout.count(); ++c) {
            // Components that are missing or are not text are passed over; only text components
            // hold value fields.
            TqRsLabelEntityText* text = layout.at(c) ? layout.at(c)->asText() : nullptr;
            if (!text) continue;
            CString contents = text->contents().value();
            CStringArray names, fields;
            // Fills two parallel lists: names[f] is the value name and fields[f] the whole field
            // as it stands in the contents.
            text->getValueList(names, fields);
            bool changed = false;
            for (INT_PTR f = 0; f < names.GetSize(); ++f) {
                if (names[f] != L"Угол поворота") continue;
                if (!writable) {
                    // If the style cannot be opened for write, the field is skipped and the
                    // contents stay as stored.
                    if (style->upgradeOpen() != Zcad::eOk) continue;
                    writable = true;
                }
                CString field = fields[f];
                field.Replace(L"Угол поворота", L"Угол кривой");
                // The whole field is searched for, not the bare words, so the same words typed as
                // ordinary label text stay unchanged. Replace changes each occurrence, so when the
                // same field appears twice the first pass converts both and the second finds
                // nothing more.
                contents.Replace(fields[f], field);
                changed = true;
            }
            // Written back once per component after all its fields are done; the replacements
            // above work on a local copy.
            if (changed) text->contents() = contents;
        }
    }
}

// The label nodes whose styles learnt dragging (and, for the point-on, curve
// and spiral labels, curved text) after the first version.
void styleCreateSwitchDragging(ZcDbDatabase* database) {
    // Seven of the twelve label kinds. The other five get only their expression storage, from the
    // loop in fixDatabaseOldStyles.
    const struct {
        Kind type;
        bool curvedText;
    } nodes[] = {{TqAg::kStyleLabelSO, false},   {TqAg::kStyleLabelPointOn, true},
                 {TqAg::kStyleLabelPI, false},   {TqAg::kStyleLabelTangent, false},
                 {TqAg::kStyleLabelCurve, true}, {TqAg::kStyleLabelSpiral, true},
                 {TqAg::kStyleLabelBreak, false}};
    for (const auto& entry : nodes) {
        // Open for write on account of the expression storage attached after the loop; the styles
        // are opened one by one through their ids.
        ZcDbObjectPointer<TqDbTreeNode> node(TqAgStyleManager::styleRoot(entry.type, database),
                                             ZcDb::kForWrite);
        if (node.openStatus() != Zcad::eOk) continue;
        for (int i = 0; i < node->count(); ++i) {
            // Curved text is set on each style of such a node, so those are opened for write at
            // once. In the other nodes a style that can already be dragged needs no change and is
            // only read.
            ZcDbObjectPointer<TqDbLabelStyle> style(
                node->at(i), entry.curvedText ? ZcDb::kForWrite : ZcDb::kForRead);
            if (style.openStatus() != Zcad::eOk) continue;
            if (!style->draggedState().canBeDragged().value()) {
                // Reached with read access only for the nodes without curved text. A style that
                // cannot be upgraded is left as it was and the loop goes on.
                if (!entry.curvedText && style->upgradeOpen() != Zcad::eOk) continue;
                style->draggedState().canBeDragged() = true;
            }
            if (entry.curvedText) style->layout().setAllowCurvedText(true);
        }
        TqAgStyleManager::createDefaultExpressStorage(node.object(), database);
    }
}

}  // namespace

int TqAgStyleManager::fixDatabaseOldStyles(ZcDbDatabase* database,
                                           const ZcDbObjectId& alignmentRootId) {
    // Brings an existing branch up to date in steps chosen by the version stored in the alignment
    // node. Version 0 runs both blocks below, a later one under the current runs only the table
    // block, and the settings are treated in either case. Steps that add something check for it
    // first, so a run that stopped halfway can be repeated.
    ZcDbObjectId errorStylesId, settingsId;
    int version = 0;
    {
        ZcDbObjectPointer<TqDbTreeNode> alignment(alignmentRootId, ZcDb::kForRead);
        if (alignment.openStatus() != Zcad::eOk) return 0;
        // The ids and the version are read together and the node is closed, since later steps open
        // it for write. A null id means that the entry is missing.
        errorStylesId = alignment->at(kNodeKey_Alignment_Error_Styles);
        settingsId = alignment->at(kNodeKey_Alignment_Settings);
        version = alignment->data();
    }
    if (version == 0) {
        bool newLabelNodes = false;
        {
            ZcDbObjectPointer<TqDbTreeNode> labels(styleRoot(TqAg::kStyleLabelStyles, database),
                                                   ZcDb::kForWrite);
            if (labels.openStatus() != Zcad::eOk) return 0;
            // The profile VGP node stands for all four: if it is there, the other three are taken
            // as present too.
            if (!labels->isKeyExist(kNodeKey_Alignment_Label_Profile_VGP)) {
                // At the places of the current order; the break node last.
                styleCreateChild(labels.object(), kNodeKey_Alignment_Label_Profile_VGP, 5);
                // The indexes must be used in rising order, as each counts the nodes inserted
                // before it. With label set, station, HGP, PI, equation, SO, tangent, curve and
                // spiral at 0 to 8, VGP at 5 and PVI at 6 push SO to 7 and tangent to 8; point-on
                // at 8 then moves tangent to 9, and break ends at 12, as in a new branch.
                styleCreateChild(labels.object(), kNodeKey_Alignment_Label_Profile_PVI, 6);
                styleCreateChild(labels.object(), kNodeKey_Alignment_Label_Point_On, 8);
                styleCreateChild(labels.object(), kNodeKey_Alignment_Label_Break);
                newLabelNodes = true;
            }
        }
        // Done after the block has closed the label group, and only for nodes made just now, so
        // styles that a user removed from older nodes do not come back.
        if (newLabelNodes)
            styleCreateStandards({TqAg::kStyleLabelProfileVGP, TqAg::kStyleLabelProfilePVI,
                                  TqAg::kStyleLabelPointOn, TqAg::kStyleLabelBreak},
                                 database);
        if (errorStylesId.isNull()) {
            bool made = false;
            {
                ZcDbObjectPointer<TqDbTreeNode> alignment(alignmentRootId, ZcDb::kForWrite);
                if (alignment.openStatus() == Zcad::eOk)
                    made = !styleCreateChild(alignment.object(), kNodeKey_Alignment_Error_Styles)
                                .isNull();
            }
            // Waits until the alignment node is closed, and runs only if the new collection exists
            // to take the style.
            if (made) styleCreateStandards({TqAg::kStyleError}, database);
        }
        styleCreateRenameCurveAngle(database);
        styleCreateSwitchDragging(database);
        // The label kinds that styleCreateSwitchDragging does not visit; together the two cover
        // all twelve.
        for (Kind kind : {TqAg::kStyleLabelStation, TqAg::kStyleLabelHGP, TqAg::kStyleLabelEquation,
                          TqAg::kStyleLabelProfileVGP, TqAg::kStyleLabelProfilePVI})
            createDefaultExpressStorage(kind, database);
    }
    if (version < kCurrentStyleVersion) {
        {
            // The table group has to exist and this node has to be closed before styleRoot can
            // lead to the group in the next block.
            ZcDbObjectPointer<TqDbTreeNode> alignment(alignmentRootId, ZcDb::kForWrite);
            if (alignment.openStatus() != Zcad::eOk) return 0;
            styleCreateChild(alignment.object(), kNodeKey_Alignment_Table_Styles);
        }
        {
            ZcDbObjectPointer<TqDbTreeNode> tables(styleRoot(TqAg::kStyleTableStyles, database),
                                                   ZcDb::kForWrite);
            if (tables.openStatus() != Zcad::eOk) return 0;
            for (Kind kind : kStyleCreateTableKinds)
                styleCreateChild(tables.object(), styleNodeKey(kind));
        }
        for (Kind kind : kStyleCreateTableKinds)
            createDefault(kind, kStyleCreateStandard, database);
    }
    // Independent of the version: missing settings are made, and existing ones get the chance to
    // fill in their defaults on each call.
    if (settingsId.isNull()) {
        styleCreateSettings(alignmentRootId, database);
    } else {
        ZcDbObjectPointer<TqDbSettingsAlignment> settings(settingsId, ZcDb::kForWrite);
        if (settings.openStatus() == Zcad::eOk) settings->upgradeDefault(database);
    }
    ZcDbObjectPointer<TqDbTreeNode> alignment(alignmentRootId, ZcDb::kForWrite);
    if (alignment.openStatus() != Zcad::eOk) {
        styleCreateFatal(__LINE__, alignment.openStatus());
        return 0;
    }
    // The new version is stored only here, at the end. After an early return the old number
    // remains, and the next call goes through the same steps again.
    alignment->setData(kCurrentStyleVersion);
    return 1;
}
