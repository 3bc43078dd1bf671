#pragma once
// TqTcObjectManager: the module's drawing objects. It finds the module's
// nodes of the object tree, keeps and makes the layer of each kind of
// object, selects and recognises the objects of a kind, regenerates them,
// connects every general label of an object to the object it labels when a
// drawing is loaded, and registers the style references of labels and 2D
// slopes in drawings of older versions.
#include <vector>

#include "tqtopoplanobjects/tqtcglobals.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbobjectid.h"

class TqTcGeneralLabelReactor;
class ZcDbDatabase;
class ZcDbObjectReactor;

class TqTcObjectManager {
public:
    // The drawing version from which style references are filed.
    static constexpr unsigned kStyleReferencesVersion = 37;

    TqTcObjectManager();
    // Each manager owns its reactor: a copy would delete it twice.
    TqTcObjectManager(const TqTcObjectManager&) = delete;
    TqTcObjectManager& operator=(const TqTcObjectManager&) = delete;
    ~TqTcObjectManager();

    // 1; nothing to make.
    int createDatabase(ZcDbDatabase* database);
    // "General_Root" of the drawing's object tree, and its
    // "General_Label_Root"; null when missing.
    ZcDbObjectId root(ZcDbDatabase* database) const;
    ZcDbObjectId rootLabel(ZcDbDatabase* database) const;

    // The layer name of a kind as its settings keep it; "0" for a kind
    // without a layer or settings that do not open.
    CString objectLayer(TqTc::ObjectType kind, ZcDbDatabase* database) const;
    void setObjectLayer(TqTc::ObjectType kind, const CString& name, ZcDbDatabase* database);
    // The layer named by the pattern ("*" replaced by the first text, then
    // "#" by the second), made when missing; layer "0" when it cannot be made.
    ZcDbObjectId objectLayerId(TqTc::ObjectType kind, const CString& pattern, const CString& text1,
                               const CString& text2, ZcDbDatabase* database) const;
    // The layer of a kind in the working drawing, made when missing.
    ZcDbObjectId objectLayerId(TqTc::ObjectType kind) const;

    // The kind of an object by its exact class; -1 for anything else.
    TqTc::ObjectType objectType(const ZcDbObjectId& id) const;
    // Every label (10, 11, 12, 13) or 2D slope (30) of the current drawing,
    // in selection order; false for another kind or when none is found.
    bool getObjectArray(TqTc::ObjectType kind, ZcDbObjectIdArray& ids,
                        ZcDbDatabase* database = nullptr) const;
    // Has every object of the kind drawn again.
    void updateObjects(TqTc::ObjectType kind, ZcDbDatabase* database = nullptr) const;
    // 1 when a label of the kind has the name (letter case aside), else 0;
    // slopes have no name.
    int isNameExists(TqTc::ObjectType kind, const CString& name,
                     ZcDbDatabase* database = nullptr) const;
    void testBD() {}

    // Connects every general label of an object of the current drawing to
    // its labelled object, with the general label reactor.
    void createLabelConnection();
    ZcDbObjectReactor* generalLabelReactor() const;
    // Takes the reactor off the objects of the drawing it was attached to
    // (the drawing's unload), or off every such object (null: the module's
    // end, whose code goes with the library).
    void detachGeneralLabelReactor(ZcDbDatabase* database = nullptr);
    // The switch of the general label reactor (on while the module is loaded).
    static void setGeneralLabelReactorActive(bool active);
    static bool isGeneralLabelReactorActive();
    // In a drawing of a version below 37, registers every general label and
    // 2D slope with its styles; a drawing without a version counts as current.
    void createStyleReferences();

private:
    TqTcGeneralLabelReactor* m_generalLabelReactor = nullptr;
    // The objects the reactor was attached to.
    std::vector<ZcDbObjectId> m_watched;
};
