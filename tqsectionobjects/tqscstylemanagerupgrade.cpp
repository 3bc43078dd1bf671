// Bringing a sections branch written by an older version up to the current
// style version: the surface styles of the first trees become section
// styles under the ids that drawings refer to, the section styles move up
// out of their old group, the label collections and expression storages of
// later versions are added, label and band fields that named surfaces name
// sections, and the settings are made or upgraded.
#include <utility>
#include <vector>

#include "internal/tqscstylenodes.h"
#include "tqsectionobjects/tqdbsectionstylesection.h"
#include "tqsectionobjects/tqdbsectionstylesurface.h"
#include "tqsectionobjects/tqdbsectionviewbandstylesection.h"
#include "tqsectionobjects/tqdbsettingssection.h"
#include "tqsectionobjects/tqscstylemanager.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrslabelentity.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using Scm = TqScStyleManager;
using Node = ZcDbObjectPointer<TqDbTreeNode>;

// The keys of the nodes only older trees have.
constexpr const wchar_t* kOldKeyStyleSets = L"Section_Style_Sets";
constexpr const wchar_t* kOldKeyObjectStyles = L"Section_Object_Styles";
constexpr const wchar_t* kOldKeyObjectPoint = L"Section_Object_Point";
// Used in two stages: step 3 of the upgrade creates a node under this key to collect the converted
// styles, and step 9 takes it out again when that node moves up.
constexpr const wchar_t* kOldKeyObjectSection = L"Section_Object_Section";
constexpr const wchar_t* kOldKeyObjectSurface = L"Section_Object_Surface";
constexpr const wchar_t* kOldKeyObjectVolume = L"Section_Object_Volume";
constexpr const wchar_t* kOldKeyLabelVolume = L"Section_Label_Volume";

// The word data band components named surfaces by, and the one that replaces it.
constexpr const wchar_t* kOldBandWord = L"Поверхности";
constexpr const wchar_t* kNewBandWord = L"Сечения";
// The data band components that name the first and the second section.
constexpr int kBandComponentSection1 = 5;
constexpr int kBandComponentSection2 = 6;

// A parent that will not open, a null id included, gives a null id, so lookups can be chained and
// only the last result needs a check.
ZcDbObjectId scuChild(const ZcDbObjectId& parentId, const wchar_t* key) {
    Node parent(parentId, ZcDb::kForRead);
    if (parent.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    return parent->at(CString(key));
}

// Removes the entry of the key from the open node and erases what it held.
void scuRemoveKey(TqDbTreeNode* node, const wchar_t* key) {
    ZcDbObjectId id;
    // A missing key ends the work quietly, so the upgrade may ask for keys a given tree does not
    // have. The entry goes before the object is erased, so the node does not keep the id of an
    // erased object.
    if (!node->at(CString(key), id)) return;
    node->remove(CString(key));
    ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForWrite);
    if (object.openStatus() == Zcad::eOk) object->erase();
}

// Replaces the old feature names in the contents of every text of a
// layout; the elevation ones only when asked. True when any text changed.
bool scuRenameFields(TqRsLabelLayout& layout, bool elevationsOnly, bool apply) {
    // With apply false this is a dry run that writes nothing, which lets scuNeedsRepair call it on
    // a style opened for read. The result means the same in both modes: some text holds an old
    // name from the chosen set.
    bool changed = false;
    for (int i = 0; i < layout.count(); ++i) {
        TqRsLabelEntity* component = layout.at(i);
        TqRsLabelEntityText* text = component ? component->asText() : nullptr;
        if (!text) continue;
        CString contents = text->contents().value();
        bool holds = false;
        for (const TqSc::FeatureRepair& repair : TqSc::kFeatureRepairs) {
            if (elevationsOnly && !repair.elevation) continue;
            if (contents.Find(repair.oldName) >= 0) holds = true;
        }
        if (!holds) continue;
        changed = true;
        if (!apply) continue;
        // The replacements run in table order on one working copy, so a later row also acts on
        // what earlier rows inserted. Keep that in mind when adding a pair whose new name contains
        // another pair's old name.
        for (const TqSc::FeatureRepair& repair : TqSc::kFeatureRepairs)
            if (!elevationsOnly || repair.elevation)
                contents.Replace(repair.oldName, repair.newName);
        text->contents() = contents;
    }
    return changed;
}

// What the upgrade changes in the label styles of one node.
struct LabelRepair {
    // The callers fill these by position: true, false, false means just switching the scale off. A
    // false member leaves that setting as found; it does not reset it.
    bool useScaleOff;
    bool canBeDragged;
    bool renameFields;
};

// Tells whether at least one requested change would alter the style. Its three tests must match
// the three changes in scuRepairLabelStyles; a change added there alone would not be reached for a
// style that needs nothing else.
bool scuNeedsRepair(TqDbLabelStyle* style, const LabelRepair& repair) {
    return (repair.useScaleOff && style->layout().useScale().value()) ||
           (repair.canBeDragged && !style->draggedState().canBeDragged().value()) ||
           (repair.renameFields && scuRenameFields(style->layout(), false, false));
}

// Each label style of the node, opened for write only when it changes.
bool scuRepairLabelStyles(const ZcDbObjectId& nodeId, const LabelRepair& repair) {
    // The ids are copied first and the node is closed before the styles are opened. False comes
    // back just when the node itself will not open; a single style that cannot be opened is passed
    // over.
    ZcDbObjectIdArray ids;
    {
        Node node(nodeId, ZcDb::kForRead);
        if (node.openStatus() != Zcad::eOk) return false;
        for (int i = 0; i < node->count(); ++i) ids.append(node->at(i));
    }
    for (int i = 0; i < ids.length(); ++i) {
        ZcDbObjectPointer<TqDbLabelStyle> style(ids[i], ZcDb::kForRead);
        if (style.openStatus() != Zcad::eOk || !scuNeedsRepair(style.object(), repair)) continue;
        if (style->upgradeOpen() != Zcad::eOk) continue;
        if (repair.useScaleOff && style->layout().useScale().value())
            style->layout().useScale() = false;
        if (repair.canBeDragged && !style->draggedState().canBeDragged().value())
            style->draggedState().canBeDragged() = true;
        if (repair.renameFields) scuRenameFields(style->layout(), false, true);
    }
    return true;
}

// A data band style whose section components still name surfaces.
bool scuNamesSurface(const TqDbSectionViewBandStyleSection* band, int component) {
    const TqRsDisplayStyle* display = band->displayStyle2dAt(component);
    return display && display->name().Find(kOldBandWord) >= 0;
}

// Call this just for a component that scuNamesSurface accepted: the display style is used without
// a null check, and that test has proved it exists.
void scuRenameComponent(TqDbSectionViewBandStyleSection* band, int component) {
    TqRsDisplayStyle* display = band->displayStyle2dAt(component);
    CString name = display->name();
    name.Replace(kOldBandWord, kNewBandWord);
    display->setName(name);
}

bool scuRepairDataBands(const ZcDbObjectId& nodeId) {
    ZcDbObjectIdArray ids;
    {
        Node node(nodeId, ZcDb::kForRead);
        if (node.openStatus() != Zcad::eOk) return false;
        for (int i = 0; i < node->count(); ++i) ids.append(node->at(i));
    }
    for (int i = 0; i < ids.length(); ++i) {
        ZcDbObjectPointer<TqDbSectionViewBandStyleSection> band(ids[i], ZcDb::kForRead);
        if (band.openStatus() != Zcad::eOk) continue;
        // Both answers are taken before anything is renamed, since the word in the component name
        // is the sole mark of an old band. Once the names are changed, a later pass skips the
        // band, so its label fields must be renamed in this same pass.
        const bool first = scuNamesSurface(band.object(), kBandComponentSection1);
        const bool second = scuNamesSurface(band.object(), kBandComponentSection2);
        if (!first && !second) continue;
        if (band->upgradeOpen() != Zcad::eOk) continue;
        if (first) {
            scuRenameComponent(band.object(), kBandComponentSection1);
            scuRenameFields(band->layoutSurface1Point(), true, true);
        }
        if (second) {
            scuRenameComponent(band.object(), kBandComponentSection2);
            scuRenameFields(band->layoutSurface2Point(), true, true);
        }
        // The offset layouts are treated as common to both sections, so they are renamed when
        // either component was old. As above, only the elevation names are replaced.
        scuRenameFields(band->layoutMajorOffset(), true, true);
        scuRenameFields(band->layoutMinorOffset(), true, true);
    }
    return true;
}

// One surface style of the surface node turned into a section style that
// takes over its id, entered in the section node. False when the drawing
// refuses the new style.
bool scuConvertSurfaceStyle(TqDbTreeNode* surfaceNode, TqDbTreeNode* sectionNode,
                            const ZcDbObjectId& surfaceId, ZcDbDatabase* database) {
    ZcDbObjectPointer<TqDbSectionStyleSurface> surface(surfaceId, ZcDb::kForWrite);
    if (surface.openStatus() != Zcad::eOk) return true;
    const CString name = surface->name();
    auto* section = new TqDbSectionStyleSection();
    section->setName(name);
    section->setTypeString(L"Стиль сечения");
    section->converFromOldStyle(surface.object());
    ZcDbObjectId newId;
    // Until the database accepts the section style this function owns it and must delete it.
    // Afterwards the database owns it, and it has to be closed, not deleted.
    if (database->addZcDbObject(newId, section) != Zcad::eOk) {
        delete section;
        return false;
    }
    section->updateCreated(true);
    section->close();
    // Worked through with surface id A and new id B: the surface node's entry is set to B, then
    // the swap makes A name the section style and B the surface style. Drawings that refer to A
    // thus reach the section style, the section node is given A, and B is what gets erased.
    surfaceNode->setAt(name, newId, true);
    {
        // Every reference to the surface style reaches the section style.
        ZcDbObjectPointer<ZcDbObject> made(newId, ZcDb::kForWrite);
        if (made.openStatus() != Zcad::eOk || surface->swapIdWith(newId) != Zcad::eOk) return false;
    }
    surface.close();
    sectionNode->setAt(name, surfaceId, true);
    ZcDbObjectPointer<ZcDbObject> old(newId, ZcDb::kForWrite);
    if (old.openStatus() == Zcad::eOk) old->erase();
    return true;
}

}  // namespace

// Finds a node by the layout older trees have, which is why the upgrade uses it while the old
// groups still exist. The switch handles the roots and old groups; another type climbs through its
// row's parent until it meets one of those cases, then comes back down key by key. A level that
// cannot be opened makes the result null.
ZcDbObjectId TqScStyleManager::styleRootOld(int type, ZcDbDatabase* database) const {
    switch (type) {
        case TqSc::kStyleLineRoot:
            return lineRoot(database);
        case TqSc::kStyleSectionRoot:
            return sectionRoot(database);
        case TqSc::kStyleViewRoot:
            return viewRoot(database);
        case TqSc::kSectionStyleSet:
            return scuChild(sectionRoot(database), kOldKeyStyleSets);
        case TqSc::kSectionObjectStyles:
            return scuChild(sectionRoot(database), kOldKeyObjectStyles);
        case TqSc::kSectionObjectStylePoint:
            return scuChild(styleRootOld(TqSc::kSectionObjectStyles, database), kOldKeyObjectPoint);
        case TqSc::kSectionObjectStyleSection:
            return scuChild(styleRootOld(TqSc::kSectionObjectStyles, database),
                            kOldKeyObjectSection);
        default:
            break;
    }
    const tqsc::StyleNode* row = tqsc::styleNode(type);
    if (!row || type == TqSc::kStyleModuleRoot) return ZcDbObjectId::kNull;
    return scuChild(styleRootOld(row->parent, database), row->key);
}

// Returns 1 when done and 0 at the first node that blocks it; nothing already changed is taken
// back. The caller then leaves the version at 0, so the next call starts from the top again, which
// is why steps test for keys before creating nodes. Later steps rely on earlier ones: step 9 moves
// the node that step 3 fills.
int TqScStyleManager::upgradeVersionZero(ZcDbDatabase* database) const {
    const CString standard(kStandardStyleName);
    // 1. The view label collections of later versions.
    {
        bool made = false;
        {
            Node labels(styleRootOld(TqSc::kStyleViewLabelRoot, database), ZcDb::kForWrite);
            // The alignment key stands for the three collections together: if it is there, the
            // other two are taken to be there as well.
            if (labels.openStatus() == Zcad::eOk &&
                !labels->isKeyExist(CString(kNodeKey_View_Label_Alignment))) {
                for (int type : {TqSc::kStyleViewLabelAlignment, TqSc::kStyleViewLabelIntertrack,
                                 TqSc::kStyleViewLabelProjection}) {
                    const tqsc::StyleNode* row = tqsc::styleNode(type);
                    labels->create(CString(row->key), row->caption, 0, true);
                }
                made = true;
            }
        }
        // The inner block has closed the label node by now, so the default styles are made without
        // it being held open for write.
        if (made) {
            createDefaultViewLabelStyleAlignment(standard, database);
            createDefaultViewLabelStyleIntertrack(standard, database);
            createDefaultViewLabelStyleProjection(standard, database);
        }
    }
    // 2. The section style sets are gone.
    {
        Node section(sectionRoot(database), ZcDb::kForWrite);
        if (section.openStatus() != Zcad::eOk) return 0;
        scuRemoveKey(section.object(), kOldKeyStyleSets);
    }
    // 3. Surface styles become section styles in "Section_Object_Section".
    {
        Node group(styleRootOld(TqSc::kSectionObjectStyles, database), ZcDb::kForWrite);
        if (group.openStatus() != Zcad::eOk) return 0;
        // A null id here means there are no surface styles to convert, and a newly created section
        // node simply stays empty.
        const ZcDbObjectId surfaceNodeId = group->at(CString(kOldKeyObjectSurface));
        if (!group->isKeyExist(CString(kOldKeyObjectSection))) {
            const ZcDbObjectId sectionNodeId =
                group->create(CString(kOldKeyObjectSection), L"Сечение", 0, true, 0);
            Node sectionNode(sectionNodeId, ZcDb::kForWrite);
            if (sectionNode.openStatus() != Zcad::eOk) return 0;
            if (!surfaceNodeId.isNull()) {
                {
                    Node surfaceNode(surfaceNodeId, ZcDb::kForWrite);
                    if (surfaceNode.openStatus() != Zcad::eOk) return 0;
                    // The ids are copied out first because scuConvertSurfaceStyle rewrites entries
                    // of this same node as it goes.
                    ZcDbObjectIdArray surfaces;
                    for (int i = 0; i < surfaceNode->count(); ++i)
                        surfaces.append(surfaceNode->at(i));
                    for (int i = 0; i < surfaces.length(); ++i)
                        if (!scuConvertSurfaceStyle(surfaceNode.object(), sectionNode.object(),
                                                    surfaces[i], database))
                            return 0;
                    // By now the entries of converted styles point at erased surface styles, so
                    // they are dropped before the node itself is erased below.
                    surfaceNode->removeAll();
                }
                group->remove(CString(kOldKeyObjectSurface));
                ZcDbObjectPointer<ZcDbObject> surfaceNode(surfaceNodeId, ZcDb::kForWrite);
                if (surfaceNode.openStatus() == Zcad::eOk) surfaceNode->erase();
            }
        }
        scuRemoveKey(group.object(), kOldKeyObjectVolume);
    }
    // 4. The section label collections: no volumes, label sets and offsets.
    {
        ZcDbObjectId tangentId;
        bool madeSets = false, madeOffsets = false;
        {
            Node labels(styleRootOld(TqSc::kStyleSectionLabelRoot, database), ZcDb::kForWrite);
            if (labels.openStatus() != Zcad::eOk) return 0;
            scuRemoveKey(labels.object(), kOldKeyLabelVolume);
            tangentId = labels->at(CString(kNodeKey_Section_Label_Tangent));
            if (!labels->isKeyExist(CString(kNodeKey_Section_Label_Set))) {
                labels->create(CString(kNodeKey_Section_Label_Set), L"Наборы подписей", 0, true, 0);
                madeSets = true;
            }
            if (!labels->isKeyExist(CString(kNodeKey_Section_Label_Offset))) {
                labels->create(CString(kNodeKey_Section_Label_Offset), L"Смещение", 0, true);
                madeOffsets = true;
            }
        }
        if (madeSets) createDefaultSectionLabelSet(standard, database);
        if (madeOffsets) createDefaultSectionLabelStyleOffset(standard, database);
        Node tangent(tangentId, ZcDb::kForWrite);
        if (tangent.openStatus() != Zcad::eOk) return 0;
        tangent->setCaption(L"Прямая");
    }
    // 5-7. Label styles: drawn at the drawing's size no more, draggable,
    // their fields naming sections.
    if (!scuRepairLabelStyles(styleRootOld(TqSc::kStyleViewLabelOffsetElevation, database),
                              {true, true, true}) ||
        !scuRepairLabelStyles(styleRootOld(TqSc::kStyleViewLabelGrade, database),
                              {true, true, false}) ||
        !scuRepairLabelStyles(styleRootOld(TqSc::kStyleSectionLabelPoint, database),
                              {true, false, false}) ||
        !scuRepairLabelStyles(styleRootOld(TqSc::kStyleSectionLabelTangent, database),
                              {true, false, false}))
        return 0;
    // 8. Data bands naming sections.
    if (!scuRepairDataBands(styleRootOld(TqSc::kStyleViewBandSection, database))) return 0;
    // 9. The section styles move up to "Section" in place of their old group.
    const ZcDbObjectId sectionStylesId = styleRootOld(TqSc::kSectionObjectStyleSection, database);
    if (sectionStylesId.isNull()) return 1;
    // Both ids must be known before the next block: the lookup of the styles node goes through the
    // group's entry, which is about to be removed.
    const ZcDbObjectId groupId = styleRootOld(TqSc::kSectionObjectStyles, database);
    {
        Node group(groupId, ZcDb::kForWrite);
        if (group.openStatus() != Zcad::eOk) return 0;
        // This detaches the styles node without erasing it, so that it can be entered under the
        // section root and outlive the group.
        group->remove(CString(kOldKeyObjectSection));
    }
    {
        Node section(sectionRoot(database), ZcDb::kForWrite);
        if (section.openStatus() != Zcad::eOk) return 0;
        if (section->setAt(CString(kNodeKey_Section_Object_Styles), sectionStylesId, true) < 0)
            return 0;
    }
    {
        Node moved(sectionStylesId, ZcDb::kForWrite);
        if (moved.openStatus() != Zcad::eOk) return 0;
        moved->setCaption(tqsc::styleNode(TqSc::kStyleSectionObject)->caption);
    }
    // The group is erased last, after the styles node has its new parent; a failure before this
    // point leaves the group in the drawing.
    ZcDbObjectPointer<ZcDbObject> group(groupId, ZcDb::kForWrite);
    if (group.openStatus() != Zcad::eOk) return 0;
    group->erase();
    return 1;
}

// Reads the version and settings id, brings the tree forward in stages chosen by that version, and
// writes the new number at the very end. A return of 0 leaves the stored version as it was, so the
// work is tried again on the next call.
int TqScStyleManager::fixDatabaseOldStyles(ZcDbDatabase* database,
                                           const ZcDbObjectId& lineRootId) const {
    int version = 0;
    ZcDbObjectId settingsId;
    {
        Node line(lineRootId, ZcDb::kForRead);
        if (line.openStatus() != Zcad::eOk) return 0;
        version = line->data();
        settingsId = line->at(CString(kNodeKey_Section_Settings));
    }
    if (version == 0 && !upgradeVersionZero(database)) return 0;
    // This still tests the version read at the start, so a tree that has just come through the
    // version 0 upgrade gets its expression storages too.
    if (version < kCurrentStyleVersion)
        for (int type : tqsc::kLabelStyleTypes) {
            Node node(styleRoot(type, database), ZcDb::kForWrite);
            if (node.openStatus() == Zcad::eOk)
                createDefaultExpressStorage(node.object(), database);
        }
    if (settingsId.isNull()) {
        auto* settings = new TqDbSettingsSection();
        // The settings are filled in before they join the database. If the database refuses them
        // they are still owned here and are deleted; once added they are closed, and then the tree
        // entry is made.
        settings->createDefault(database);
        ZcDbObjectId id;
        if (database->addZcDbObject(id, settings) != Zcad::eOk) {
            delete settings;
            return 0;
        }
        settings->close();
        Node line(lineRootId, ZcDb::kForWrite);
        if (line.openStatus() != Zcad::eOk ||
            line->setAt(CString(kNodeKey_Section_Settings), id, true) < 0) {
            // It would hang in the drawing without an owner.
            ZcDbObjectPointer<ZcDbObject> orphan(id, ZcDb::kForWrite);
            if (orphan.openStatus() == Zcad::eOk) orphan->erase();
            return 0;
        }
    } else {
        ZcDbObjectPointer<TqDbSettingsSection> settings(settingsId, ZcDb::kForWrite);
        if (settings.openStatus() == Zcad::eOk) settings->upgradeDefault(database);
    }
    // The root is opened afresh because the earlier pointers to it have gone out of scope and
    // closed it.
    Node line(lineRootId, ZcDb::kForWrite);
    if (line.openStatus() != Zcad::eOk) return 0;
    // The tree is now of this module's version, whatever number it had.
    line->setData(kCurrentStyleVersion);
    return 1;
}
