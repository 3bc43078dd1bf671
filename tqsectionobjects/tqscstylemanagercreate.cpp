// Building the sections module's branch of the style tree with its factory
// styles, expression storages and settings, and the default styles made on
// request.
#include <utility>

#include "internal/tqscstylenodes.h"
#include "tqsectionobjects/tqdbcrosssectionlabelset.h"
#include "tqsectionobjects/tqdbgroupplotstyle.h"
#include "tqsectionobjects/tqdbsamplelinestyle.h"
#include "tqsectionobjects/tqdbsectionstylesection.h"
#include "tqsectionobjects/tqdbsectionviewbandset.h"
#include "tqsectionobjects/tqdbsectionviewbandstylesection.h"
#include "tqsectionobjects/tqdbsectionviewbandstylesegment.h"
#include "tqsectionobjects/tqdbsectionviewstyle.h"
#include "tqsectionobjects/tqdbsettingssection.h"
#include "tqsectionobjects/tqscstylemanager.h"
#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using Scm = TqScStyleManager;

// The data band styles of a new tree and the content each one then gets.
struct ScmDataBand {
    const wchar_t* name;
    // A member function, called on the band after it has been entered in the tree and opened
    // again.
    void (TqDbSectionViewBandStyleSection::*fill)();
};
// The names must differ, since all three styles go into the same node and a taken name yields no
// new style. The first two get the same elevation content and differ in name.
const ScmDataBand kScmDataBands[] = {
    {Scm::kStandardStyleName, &TqDbSectionViewBandStyleSection::createDefaultElevation},
    {L"Отметки", &TqDbSectionViewBandStyleSection::createDefaultElevation},
    {L"Расстояния", &TqDbSectionViewBandStyleSection::createDefaultDistance},
};

// The children of a node, in table order, made in the open node unless
// there (a node moved in from an older drawing may hold some already).
void scmCreateChildren(TqDbTreeNode* parent, int parentType) {
    // Makes one level only. Nodes further down need a call of their own with their parent opened,
    // which is why createDatabase goes group by group.
    for (const tqsc::StyleNode& row : tqsc::kStyleNodes)
        if (row.parent == parentType) parent->create(CString(row.key), row.caption, 0, row.sorted);
}

// The same with the parent opened for write here; false when it does not open.
bool scmCreateChildren(const ZcDbObjectId& parentId, int parentType) {
    // The parent is closed again on return, so the lookups that follow can open it on their way to
    // the new children.
    ZcDbObjectPointer<TqDbTreeNode> parent(parentId, ZcDb::kForWrite);
    if (parent.openStatus() != Zcad::eOk) return false;
    scmCreateChildren(parent.object(), parentType);
    return true;
}

// The object added to the drawing, stamped, closed and entered in the open
// node under the name, owned. Null, with the object deleted, when the
// drawing refuses it.
ZcDbObjectId scmEnter(TqDbTreeNode* node, const CString& name, TqDbStyleObject* object,
                      bool factory, ZcDbDatabase* database) {
    ZcDbObjectId id;
    // Until the drawing accepts the object it belongs to this function and is deleted on failure.
    // Afterwards it belongs to the drawing and can only be erased, as is done below when the name
    // is refused.
    if (!database || database->addZcDbObject(id, object) != Zcad::eOk) {
        delete object;
        return ZcDbObjectId::kNull;
    }
    // The stamp needs the object open for write, as adding it left it, so it comes before close.
    // After close the pointer must not be used, and the object goes by its id.
    object->updateCreated(factory);
    object->close();
    // A negative result means the node did not take the entry.
    if (node->setAt(name, id, true) < 0) {
        // It would hang in the drawing without an owner.
        ZcDbObjectPointer<ZcDbObject> orphan(id, ZcDb::kForWrite);
        // Opening for write works here because the object was closed above; an object still open
        // for write could not be opened a second time.
        if (orphan.openStatus() == Zcad::eOk) orphan->erase();
        return ZcDbObjectId::kNull;
    }
    return id;
}

// The node's expression storage, made when it has none.
void scmAttachStorage(TqDbTreeNode* node, ZcDbDatabase* database) {
    // Every creator of a label style ends up here, so a node that already has a storage must be
    // left alone; a second one would push out the first with the expressions in it.
    if (!node || !database || !node->expressionStorageId().isNull()) return;
    auto* storage = new TqDbExpressionStorage();
    ZcDbObjectId storageId;
    if (database->addZcDbObject(storageId, storage) != Zcad::eOk) {
        // The node stays without a storage and the caller is not told; the next call for the same
        // node tries again.
        delete storage;
        return;
    }
    // The storage is no entry under a key, so its owner is set by hand. styleType depends on this:
    // it finds the kind of a storage through the node that owns it.
    storage->setOwnerId(node->objectId());
    storage->updateCreated(true);
    storage->close();
    // The node must be open for write at this point, which the callers see to.
    node->setExpressionStorageId(storageId);
}

// New default settings entered under "Section_Settings" of "Sample_Line";
// false when the node does not open.
bool scmCreateSettings(const ZcDbObjectId& lineId, ZcDbDatabase* database) {
    // Opened for read at first and raised to write just before the entry, so settings that exist
    // leave the node unchanged, and other code can still read the node while the defaults are
    // made.
    ZcDbObjectPointer<TqDbTreeNode> line(lineId, ZcDb::kForRead);
    if (line.openStatus() != Zcad::eOk) return false;
    if (line->isKeyExist(CString(Scm::kNodeKey_Section_Settings))) return true;
    auto* settings = new TqDbSettingsSection(database);
    settings->createDefault(database);
    ZcDbObjectId id;
    if (database->addZcDbObject(id, settings) != Zcad::eOk) {
        delete settings;
        // True tells that the node was usable, not that there are settings. A drawing that refuses
        // them still gets its branch finished, and styleDefault then answers null.
        return true;
    }
    settings->close();
    // If the node cannot be raised to write, setAt is skipped, and the settings already in the
    // drawing are erased below as they have no owner.
    if (line->upgradeOpen() != Zcad::eOk ||
        line->setAt(CString(Scm::kNodeKey_Section_Settings), id, true) < 0) {
        ZcDbObjectPointer<ZcDbObject> orphan(id, ZcDb::kForWrite);
        if (orphan.openStatus() == Zcad::eOk) orphan->erase();
    }
    return true;
}

// The current style version in the data of "Sample_Line"; 0 when it does
// not open.
int scmStampVersion(const ZcDbObjectId& lineId) {
    // Called as the last step of a build, so a build broken off earlier does not carry the current
    // version.
    ZcDbObjectPointer<TqDbTreeNode> line(lineId, ZcDb::kForWrite);
    if (line.openStatus() != Zcad::eOk) return 0;
    line->setData(Scm::kCurrentStyleVersion);
    return 1;
}

}  // namespace

// ---- One default style

namespace {

// What every creator shares: the kind's node opened for write, the object
// made and entered only when the name is free, and for label kinds the
// node's expression storage either way.
template <class Make>
ZcDbObjectId scmCreateInNode(const Scm& manager, int type, const CString& name,
                             ZcDbDatabase* database, bool factory, Make&& make) {
    // styleRoot has closed the nodes it passed by the time it returns, so the kind's node can be
    // opened for write here. It stays open until the style is entered and the storage attached.
    ZcDbObjectPointer<TqDbTreeNode> node(manager.styleRoot(type, database), ZcDb::kForWrite);
    if (node.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    ZcDbObjectId id;
    // make runs only for a free name, so there is no object to dispose of when the name is taken.
    // An existing style is neither changed nor returned: the id stays null.
    if (!node->isKeyExist(name)) {
        TqDbStyleObject* object = make();
        if (object) {
            // Name and type text are set while the object is still in no drawing, because scmEnter
            // closes it.
            object->setName(name);
            object->setTypeString(manager.styleTypeString(type));
            id = scmEnter(node.object(), name, object, factory, database);
        }
    }
    // Outside the name test on purpose of the rule that a label node has a storage: a node moved
    // in from an older drawing may hold the name already and still lack one.
    if (tqsc::isLabelStyleType(type)) scmAttachStorage(node.object(), database);
    // Null stands for a taken name as well as for a refused object, so a caller cannot tell the
    // two apart from the result.
    return id;
}

}  // namespace

ZcDbObjectId TqScStyleManager::createDefaultLineObjectStyle(const CString& name,
                                                            ZcDbDatabase* database) const {
    // What the constructor sets is the whole factory style here. The section, view and group plot
    // styles work the same way, while sets and band styles get a createDefault call.
    return scmCreateInNode(*this, TqSc::kStyleLineObject, name, database, true,
                           [] { return new TqDbSampleLineStyle(); });
}

ZcDbObjectId TqScStyleManager::createDefaultSectionObjectStyle(const CString& name,
                                                               ZcDbDatabase* database) const {
    return scmCreateInNode(*this, TqSc::kStyleSectionObject, name, database, true,
                           [] { return new TqDbSectionStyleSection(); });
}

ZcDbObjectId TqScStyleManager::createDefaultSectionLabelSet(const CString& name,
                                                            ZcDbDatabase* database) const {
    return scmCreateInNode(*this, TqSc::kStyleSectionLabelSet, name, database, true, [] {
        // createDefault runs while the set is in no drawing yet and its node is held open for
        // write.
        auto* set = new TqDbCrossSectionLabelSet();
        set->createDefault();
        return set;
    });
}

ZcDbObjectId TqScStyleManager::createDefaultViewObjectStyle(const CString& name,
                                                            ZcDbDatabase* database) const {
    return scmCreateInNode(*this, TqSc::kStyleViewObject, name, database, true,
                           [] { return new TqDbSectionViewStyle(); });
}

ZcDbObjectId TqScStyleManager::createDefaultViewGroupPlotStyle(const CString& name,
                                                               ZcDbDatabase* database) const {
    return scmCreateInNode(*this, TqSc::kStyleViewGroupPlot, name, database, true,
                           [] { return new TqDbGroupPlotStyle(); });
}

ZcDbObjectId TqScStyleManager::createDefaultViewBandSet(const CString& name,
                                                        ZcDbDatabase* database) const {
    return scmCreateInNode(*this, TqSc::kStyleViewBandSet, name, database, true, [] {
        auto* set = new TqDbSectionViewBandSet();
        set->createDefault();
        return set;
    });
}

ZcDbObjectId TqScStyleManager::createDefaultViewBandStyleSection(const CString& name,
                                                                 ZcDbDatabase* database) const {
    // The data band styles are the user's to change: they carry the login
    // name as author.
    return scmCreateInNode(*this, TqSc::kStyleViewBandSection, name, database, false, [] {
        // This content is provisional in a new tree, where createDatabase fills the band again
        // from kScmDataBands. A band made on request keeps what createDefault gives it.
        auto* style = new TqDbSectionViewBandStyleSection();
        style->createDefault();
        return style;
    });
}

ZcDbObjectId TqScStyleManager::createDefaultViewBandStyleSegment(const CString& name,
                                                                 ZcDbDatabase* database) const {
    return scmCreateInNode(*this, TqSc::kStyleViewBandSegment, name, database, true, [] {
        auto* style = new TqDbSectionViewBandStyleSegment();
        style->createDefault();
        return style;
    });
}

ZcDbObjectId TqScStyleManager::createDefaultLineLabelStyleLine(const CString& name,
                                                               ZcDbDatabase* database) const {
    // Label creators go through createDefaultLabelStyle, so a style in the tree is built just like
    // one handed to an outside caller. The lambda may capture by reference because it is run
    // before this call returns.
    return scmCreateInNode(*this, TqSc::kStyleLineLabelLine, name, database, true, [&] {
        return createDefaultLabelStyle(TqSc::kStyleLineLabelLine, name);
    });
}

ZcDbObjectId TqScStyleManager::createDefaultSectionLabelStylePoint(const CString& name,
                                                                   ZcDbDatabase* database) const {
    return scmCreateInNode(*this, TqSc::kStyleSectionLabelPoint, name, database, true, [&] {
        return createDefaultLabelStyle(TqSc::kStyleSectionLabelPoint, name);
    });
}

ZcDbObjectId TqScStyleManager::createDefaultSectionLabelStyleTangent(const CString& name,
                                                                     ZcDbDatabase* database) const {
    // The node for this kind is the one that drawings keep under "Section_Label_Surface".
    return scmCreateInNode(*this, TqSc::kStyleSectionLabelTangent, name, database, true, [&] {
        return createDefaultLabelStyle(TqSc::kStyleSectionLabelTangent, name);
    });
}

ZcDbObjectId TqScStyleManager::createDefaultSectionLabelStyleOffset(const CString& name,
                                                                    ZcDbDatabase* database) const {
    return scmCreateInNode(*this, TqSc::kStyleSectionLabelOffset, name, database, true, [&] {
        return createDefaultLabelStyle(TqSc::kStyleSectionLabelOffset, name);
    });
}

ZcDbObjectId TqScStyleManager::createDefaultViewLabelStyleOffsetElevation(
    const CString& name, ZcDbDatabase* database) const {
    // The type is given twice, once for the node and once for the layout, and the two must agree.
    // Otherwise a style would lie in the node of one kind with the layout of another, and
    // styleType, which goes by the node, would report the first.
    return scmCreateInNode(*this, TqSc::kStyleViewLabelOffsetElevation, name, database, true, [&] {
        return createDefaultLabelStyle(TqSc::kStyleViewLabelOffsetElevation, name);
    });
}

ZcDbObjectId TqScStyleManager::createDefaultViewLabelStyleGrade(const CString& name,
                                                                ZcDbDatabase* database) const {
    return scmCreateInNode(*this, TqSc::kStyleViewLabelGrade, name, database, true, [&] {
        return createDefaultLabelStyle(TqSc::kStyleViewLabelGrade, name);
    });
}

ZcDbObjectId TqScStyleManager::createDefaultViewLabelStyleAlignment(const CString& name,
                                                                    ZcDbDatabase* database) const {
    return scmCreateInNode(*this, TqSc::kStyleViewLabelAlignment, name, database, true, [&] {
        return createDefaultLabelStyle(TqSc::kStyleViewLabelAlignment, name);
    });
}

ZcDbObjectId TqScStyleManager::createDefaultViewLabelStyleIntertrack(const CString& name,
                                                                     ZcDbDatabase* database) const {
    return scmCreateInNode(*this, TqSc::kStyleViewLabelIntertrack, name, database, true, [&] {
        return createDefaultLabelStyle(TqSc::kStyleViewLabelIntertrack, name);
    });
}

ZcDbObjectId TqScStyleManager::createDefaultViewLabelStyleProjection(const CString& name,
                                                                     ZcDbDatabase* database) const {
    return scmCreateInNode(*this, TqSc::kStyleViewLabelProjection, name, database, true, [&] {
        return createDefaultLabelStyle(TqSc::kStyleViewLabelProjection, name);
    });
}

void TqScStyleManager::createDefaultExpressStorage(int type, ZcDbDatabase* database) const {
    // A type without a node, or a node that does not open, is passed over silently.
    ZcDbObjectPointer<TqDbTreeNode> node(styleRoot(type, database), ZcDb::kForWrite);
    if (node.openStatus() == Zcad::eOk) createDefaultExpressStorage(node.object(), database);
}

// The caller must hold the node open for write; it is left open.
void TqScStyleManager::createDefaultExpressStorage(TqDbTreeNode* node,
                                                   ZcDbDatabase* database) const {
    scmAttachStorage(node, database);
}

ZcDbObjectId TqScStyleManager::createDefault(int type, const CString& name,
                                             ZcDbDatabase* database) const {
    using Creator = ZcDbObjectId (TqScStyleManager::*)(const CString&, ZcDbDatabase*) const;
    // The types that can be made on request. A new style kind needs a row here besides its
    // creator, or createDefault answers null for it. Root types and the kinds of older trees are
    // not listed and end in null without a message, since styleRoot is not reached for them.
    static const std::pair<int, Creator> kCreators[] = {
        {TqSc::kStyleLineObject, &TqScStyleManager::createDefaultLineObjectStyle},
        {TqSc::kStyleLineLabelLine, &TqScStyleManager::createDefaultLineLabelStyleLine},
        {TqSc::kStyleSectionObject, &TqScStyleManager::createDefaultSectionObjectStyle},
        {TqSc::kStyleSectionLabelSet, &TqScStyleManager::createDefaultSectionLabelSet},
        {TqSc::kStyleSectionLabelPoint, &TqScStyleManager::createDefaultSectionLabelStylePoint},
        {TqSc::kStyleSectionLabelTangent, &TqScStyleManager::createDefaultSectionLabelStyleTangent},
        {TqSc::kStyleSectionLabelOffset, &TqScStyleManager::createDefaultSectionLabelStyleOffset},
        {TqSc::kStyleViewObject, &TqScStyleManager::createDefaultViewObjectStyle},
        {TqSc::kStyleViewGroupPlot, &TqScStyleManager::createDefaultViewGroupPlotStyle},
        {TqSc::kStyleViewLabelOffsetElevation,
         &TqScStyleManager::createDefaultViewLabelStyleOffsetElevation},
        {TqSc::kStyleViewLabelGrade, &TqScStyleManager::createDefaultViewLabelStyleGrade},
        {TqSc::kStyleViewLabelAlignment, &TqScStyleManager::createDefaultViewLabelStyleAlignment},
        {TqSc::kStyleViewLabelIntertrack, &TqScStyleManager::createDefaultViewLabelStyleIntertrack},
        {TqSc::kStyleViewLabelProjection, &TqScStyleManager::createDefaultViewLabelStyleProjection},
        {TqSc::kStyleViewBandSet, &TqScStyleManager::createDefaultViewBandSet},
        {TqSc::kStyleViewBandSection, &TqScStyleManager::createDefaultViewBandStyleSection},
        {TqSc::kStyleViewBandSegment, &TqScStyleManager::createDefaultViewBandStyleSegment},
    };
    for (const auto& [creatorType, creator] : kCreators)
        if (creatorType == type) return (this->*creator)(name, database);
    return ZcDbObjectId::kNull;
}

// ---- The branch

int TqScStyleManager::createDatabase(ZcDbDatabase* database) const {
    // Works from the top down: the module root, then for each group its nodes before the styles
    // that go into them, then the settings and the version. An existing "Sample_Line" turns the
    // call over to the upgrade instead.
    const CString standard(kStandardStyleName);
    ZcDbObjectId moduleRootId;
    {
        // Held for write in a block of its own: the lookups further down open the styles root for
        // read, which would fail while it is open here.
        ZcDbObjectPointer<TqDbTreeNode> styles(tqstGetStylesRoot(database), ZcDb::kForWrite);
        if (styles.openStatus() != Zcad::eOk) return 0;
        if (!styles->at(CString(kNodeKey_Module_Root), moduleRootId)) {
            // The older groups are moved in only when the module root is made here; with a module
            // root already present this step is skipped.
            moduleRootId =
                styles->create(CString(kNodeKey_Module_Root),
                               tqsc::styleNode(TqSc::kStyleModuleRoot)->caption, 0, false);
            ZcDbObjectPointer<TqDbTreeNode> moduleRoot(moduleRootId, ZcDb::kForWrite);
            if (moduleRoot.openStatus() != Zcad::eOk) return 0;
            // Drawings written before the module root existed keep the three
            // group nodes directly below the styles root.
            for (const wchar_t* key :
                 {kNodeKey_Line_Root, kNodeKey_Section_Root, kNodeKey_View_Root}) {
                ZcDbObjectId child;
                if (!styles->at(CString(key), child)) continue;
                // Entered in the new place first and removed from the old one only if that worked,
                // so a refused move leaves the group where it was instead of losing it.
                if (moduleRoot->setAt(CString(key), child, true) >= 0) styles->remove(CString(key));
            }
        }
    }
    {
        ZcDbObjectPointer<TqDbTreeNode> moduleRoot(moduleRootId, ZcDb::kForWrite);
        if (moduleRoot.openStatus() != Zcad::eOk) return 0;
        // "Sample_Line" is the mark of an existing branch. A drawing with that group directly
        // below the styles root has it moved above, is found here and goes to the upgrade; one
        // that had just "Section" goes on to the full build, which fills in what is missing.
        const ZcDbObjectId existing = moduleRoot->at(CString(kNodeKey_Line_Root));
        if (!existing.isNull()) {
            // The upgrade looks nodes up from the styles root down, so the module root must not be
            // left open for write.
            moduleRoot.close();
            return fixDatabaseOldStyles(database, existing);
        }
        scmCreateChildren(moduleRoot.object(), TqSc::kStyleModuleRoot);
    }
    // Must come before the creators below, which look up their node and make nothing without it.
    if (!scmCreateChildren(lineRoot(database), TqSc::kStyleLineRoot)) return 0;
    // The results of the creators are not checked, here and below: null may simply mean that a
    // moved-in node holds the name already, and that must not stop the build.
    createDefaultLineObjectStyle(standard, database);
    // The label root was made with the children of the group just before and now gets its own
    // children, one node for each label kind.
    if (!scmCreateChildren(styleRoot(TqSc::kStyleLineLabelRoot, database),
                           TqSc::kStyleLineLabelRoot))
        return 0;
    createDefaultLineLabelStyleLine(standard, database);

    if (!scmCreateChildren(sectionRoot(database), TqSc::kStyleSectionRoot)) return 0;
    createDefaultSectionObjectStyle(standard, database);
    // The same order as for sample lines: the label root exists by now, and its children must
    // exist before the label styles and the set are made.
    if (!scmCreateChildren(styleRoot(TqSc::kStyleSectionLabelRoot, database),
                           TqSc::kStyleSectionLabelRoot))
        return 0;
    createDefaultSectionLabelStylePoint(standard, database);
    createDefaultSectionLabelStyleTangent(standard, database);
    createDefaultSectionLabelStyleOffset(standard, database);
    // After the label styles: the default set takes the point and tangent ones.
    createDefaultSectionLabelSet(standard, database);

    if (!scmCreateChildren(viewRoot(database), TqSc::kStyleViewRoot)) return 0;
    createDefaultViewObjectStyle(standard, database);
    createDefaultViewGroupPlotStyle(standard, database);
    if (!scmCreateChildren(styleRoot(TqSc::kStyleViewLabelRoot, database),
                           TqSc::kStyleViewLabelRoot))
        return 0;
    // Each of these calls also gives its node an expression storage, so no separate step for the
    // storages follows.
    createDefaultViewLabelStyleOffsetElevation(standard, database);
    createDefaultViewLabelStyleGrade(standard, database);
    createDefaultViewLabelStyleAlignment(standard, database);
    createDefaultViewLabelStyleIntertrack(standard, database);
    createDefaultViewLabelStyleProjection(standard, database);
    if (!scmCreateChildren(styleRoot(TqSc::kStyleViewBandRoot, database), TqSc::kStyleViewBandRoot))
        return 0;
    // The ids are kept because the bands are filled in a second pass, when all of them are in the
    // tree. A null id marks a band that was not made.
    ZcDbObjectId dataBands[std::size(kScmDataBands)];
    for (std::size_t i = 0; i < std::size(kScmDataBands); ++i)
        dataBands[i] = createDefaultViewBandStyleSection(kScmDataBands[i].name, database);
    // In a new tree bands 0 and 1 get the elevation content and band 2 the distance content. If
    // the node already held "Отметки", entry 1 is null and just 0 and 2 are filled.
    for (std::size_t i = 0; i < std::size(kScmDataBands); ++i) {
        // A name a moved-in older node holds already keeps the user's style.
        if (dataBands[i].isNull()) continue;
        ZcDbObjectPointer<TqDbSectionViewBandStyleSection> band(dataBands[i], ZcDb::kForWrite);
        // Ends the build before the settings and the version, so the branch stays unstamped.
        if (band.openStatus() != Zcad::eOk) return 0;
        (band.object()->*kScmDataBands[i].fill)();
    }
    createDefaultViewBandStyleSegment(standard, database);
    // After the band styles: the default set takes the data band standard.
    createDefaultViewBandSet(standard, database);

    const ZcDbObjectId lineId = lineRoot(database);
    // Fails only when "Sample_Line" does not open; settings the drawing refuses do not keep the
    // version from being stamped.
    if (!scmCreateSettings(lineId, database)) return 0;
    return scmStampVersion(lineId);
}
