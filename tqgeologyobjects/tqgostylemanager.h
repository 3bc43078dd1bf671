#pragma once
// TqGoStyleManager: the geology module's branch "Geology" of a drawing's
// style tree. On every usable drawing it builds the branch with its group
// nodes, style collections and settings "Geology_Settings", or, on a branch
// that exists, only makes the point label styles draggable and brings the
// settings up to date. Afterwards it answers where the styles of a kind are
// kept, which is the standard and which the drawing's default style, of
// which kind an object is, and finds soil and geological index classes.
// It keeps nothing between calls.
#include "tqgeologyobjects/tqgoglobals.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zcarray.h"

class TqDbLabelStyle;
class TqDbTreeNode;
class ZcDbDatabase;

class TqGoStyleManager {
public:
    TqGoStyleManager() = default;
    TqGoStyleManager(const TqGoStyleManager&) = default;
    TqGoStyleManager& operator=(const TqGoStyleManager&) = default;
    virtual ~TqGoStyleManager();

    // Builds the branch of a drawing without one, or repairs an existing
    // one, and creates or upgrades the settings. 1 when it ran, 0 when the
    // style tree root does not open for write.
    int createDatabase(ZcDbDatabase* database) const;

    // The branch's nodes; null when a parent does not open or lacks the key.
    ZcDbObjectId root(ZcDbDatabase* database) const;
    ZcDbObjectId rootClassifier(ZcDbDatabase* database) const;
    ZcDbObjectId rootClassGround(ZcDbDatabase* database) const;
    ZcDbObjectId rootClassGeoindex(ZcDbDatabase* database) const;
    ZcDbObjectId rootElement(ZcDbDatabase* database) const;
    ZcDbObjectId rootBorehole(ZcDbDatabase* database) const;
    ZcDbObjectId rootBoreholeView(ZcDbDatabase* database) const;
    ZcDbObjectId rootLine(ZcDbDatabase* database) const;
    ZcDbObjectId rootSection(ZcDbDatabase* database) const;
    ZcDbObjectId rootSectionView(ZcDbDatabase* database) const;
    // The settings object "Geology_Settings"; null without it.
    ZcDbObjectId settings(ZcDbDatabase* database) const;

    // The node of a kind; null for 0, 11, 13, unknown kinds, a missing node
    // or a parent that does not open.
    ZcDbObjectId styleRoot(int type, ZcDbDatabase* database) const;
    // The entry "Стандартный" of the kind's node; null without it.
    ZcDbObjectId styleStandard(int type, ZcDbDatabase* database) const;
    // The kind's default style as the settings keep it; null without them.
    ZcDbObjectId styleDefault(int type, ZcDbDatabase* database) const;
    // The kind of a style, classifier class or node of the branch (by exact
    // class; nodes by key, label styles by their owner); 0 otherwise.
    int styleType(const ZcDbObjectId& id) const;
    // "Неизвестный стиль" and an empty topic for kinds without them.
    CString styleTypeString(int type) const;
    CString styleHelpTheme(int type) const;

    // A new style of the kind under the name in its collection; null when the
    // collection does not open for write, holds the name (in any case of
    // letters) or the kind has no factory.
    ZcDbObjectId createDefault(int type, const CString& name, ZcDbDatabase* database) const;
    // A new label style of kinds 33, 53, 63-66 and 73, in no drawing; the
    // caller owns it. Null for other kinds or a kind without a factory.
    TqDbLabelStyle* createDefaultLabelStyle(int type, const CString& name) const;

    // The folder "Импортированные" of the soil or index classifier, made when
    // missing and `create` is non-zero; null otherwise.
    ZcDbObjectId folderImportGround(ZcDbDatabase* database, int create) const;
    ZcDbObjectId folderImportGeoindex(ZcDbDatabase* database, int create) const;

    // The entry of the name (any case of letters) in the node, open for read,
    // or in any node below it; null when none.
    ZcDbObjectId findClassGround(const TqDbTreeNode* node, const CString& name) const;
    ZcDbObjectId findClassGeoindexByName(const TqDbTreeNode* node, const CString& name) const;
    // The last index class below the node (erased ones skipped) whose nine
    // parts equal the first nine texts; null when none or fewer texts.
    ZcDbObjectId findClassGeoindexByFormat(const TqDbTreeNode* node,
                                           const ZcArray<CString>& parts) const;

protected:
    // One factory per kind: the class's default object (or label style)
    // under the name in the kind's collection, with the kind's type text.
    ZcDbObjectId createDefaultClassGround(const CString& name, ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultClassGeoindex(const CString& name, ZcDbDatabase* database) const;
    // 3D colour from the element itself.
    ZcDbObjectId createDefaultElementObjectStyle(const CString& name, ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultBoreholeObjectStyle(const CString& name,
                                                  ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultBoreholeLabelStyleBorehole(const CString& name,
                                                         ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultBoreholeViewObjectStyle(const CString& name,
                                                      ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultBoreholeViewColumnSet(const CString& name,
                                                    ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultBoreholeViewColumnStyleElement(const CString& name,
                                                             ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultBoreholeViewColumnStyleConsistency(const CString& name,
                                                                 ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultBoreholeViewColumnStyleProbe(const CString& name,
                                                           ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultBoreholeViewColumnStyleAquifer(const CString& name,
                                                             ZcDbDatabase* database) const;
    // Only a new drawing gets one: createDefault makes none of this kind.
    ZcDbObjectId createDefaultBoreholeViewColumnStyleGraph(const CString& name,
                                                           ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultLineObjectStyle(const CString& name, ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultLineLabelStyleLine(const CString& name, ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultSectionObjectStyle(const CString& name, ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultSectionLabelStyleSectionBorehole(const CString& name,
                                                               ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultSectionLabelStyleSectionElement(const CString& name,
                                                              ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultSectionLabelStyleSectionProbe(const CString& name,
                                                            ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultSectionLabelStyleSectionAquifer(const CString& name,
                                                              ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultSectionViewObjectStyle(const CString& name,
                                                     ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultSectionViewLabelStylePoint(const CString& name,
                                                         ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultSectionViewBandSet(const CString& name, ZcDbDatabase* database) const;
    ZcDbObjectId createDefaultSectionViewBandStyleSection(const CString& name,
                                                          ZcDbDatabase* database) const;

    // The label styles of the kinds, named, in no drawing.
    TqDbLabelStyle* createDefaultLabelStyleBorehole(const CString& name) const;
    TqDbLabelStyle* createDefaultLabelStyleLine(const CString& name) const;
    TqDbLabelStyle* createDefaultLabelStyleSectionBorehole(const CString& name) const;
    TqDbLabelStyle* createDefaultLabelStyleSectionElement(const CString& name) const;
    TqDbLabelStyle* createDefaultLabelStyleSectionProbe(const CString& name) const;
    TqDbLabelStyle* createDefaultLabelStyleSectionAquifer(const CString& name) const;
    TqDbLabelStyle* createDefaultLabelStylePoint(const CString& name) const;

private:
    // The steps every style and class factory shares.
    template <class Style, class Setup>
    ZcDbObjectId createStyle(int type, const CString& name, ZcDbDatabase* database,
                             Setup setup) const;
    ZcDbObjectId createLabelStyle(int type, const CString& name, ZcDbDatabase* database) const;
};
