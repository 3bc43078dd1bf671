#pragma once
// TqGoObjectManager: the geology module's finder and updater of its objects
// in a drawing. It keeps the node "Geology_Root" below the object tree's
// objects node, whose children are the drawing's geology sites and whose
// data is the drawing's geology number counter, lists the objects of a kind
// by walking from the sites and redraws them. It holds no data.
#include <initializer_list>

#include "tqgeologyobjects/tqgoglobals.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zcarray.h"

class ZcDbDatabase;

class TqGoObjectManager {
public:
    // Enters "Geology_Root" (caption "Geology_Root", data 1) unless the
    // objects node has it; 1 when the objects node opened, else 0.
    int createDatabase(ZcDbDatabase* database);
    // "Geology_Root" of the drawing; null without it.
    ZcDbObjectId root(ZcDbDatabase* database) const;
    // Type 0 replaces the list with the sites; the other types append what
    // the sites list of their kind. Whether the list holds anything; false
    // and the list unchanged without a root or sites.
    bool getObjectArray(TqGo::ObjectType type, ZcArray<ZcDbObjectId>& ids,
                        ZcDbDatabase* database) const;
    // Every entity of types 3 to 8 in the whole drawing, by DXF name; false
    // for other types or when none is found.
    bool getObjectArrayBySSGet(TqGo::ObjectType type, ZcArray<ZcDbObjectId>& ids) const;
    // Types 0 to 7 by the object's exact class; -1 for any other class and
    // for an object that does not open.
    int objectType(const ZcDbObjectId& id) const;
    // 1 when a style object of the type bears the name, compared as names
    // are for "already exists" (wc::nameKey: in any letter case, joiners and
    // selectors that show nothing aside; in effect sites and aquifers).
    int isNameExists(TqGo::ObjectType type, const CString& name, ZcDbDatabase* database) const;
    // Regenerates every object of the type and then the display; an object
    // the host cannot name or open as an entity is passed over.
    void updateObjects(TqGo::ObjectType type, ZcDbDatabase* database) const;
    // Regenerates the drawing's geological sections, those of the style
    // marked modified for it.
    void updateSections(const ZcDbObjectId& styleId, ZcDbDatabase* database) const;
    // The settings' layer of the type; "0" without settings.
    CString objectLayer(TqGo::ObjectType type, ZcDbDatabase* database) const;
    // The layer named by the template with "*" replaced by the first text,
    // then "#" by the second, made once when missing; layer "0" when it
    // cannot be made.
    ZcDbObjectId objectLayerId(TqGo::ObjectType type, const CString& nameTemplate,
                               const CString& first, const CString& second,
                               ZcDbDatabase* database) const;
    // The settings' switches; 1 without settings.
    int objectShowTooltip(TqGo::ObjectType type, ZcDbDatabase* database) const;
    int objectNewObjectTooltip(TqGo::ObjectType type, ZcDbDatabase* database) const;
    // The counter kept in "Geology_Root"; 1, the counter's start, without
    // the node (nothing is set then).
    int geologyNewNumber(ZcDbDatabase* database) const;
    void setGeologyNewNumber(int number, ZcDbDatabase* database);

    // Load-time work on the current drawing: style back-references for
    // drawings older than data version 37, and the conversion of geological
    // sample lines stored before their extended data existed. Both need the
    // geology entities' own data and do their work as those classes come.
    void createStyleReferences();
    void refactorDB();
    // Opens every extended data of the working drawing and its sample object
    // for write and closes them: the host sees them modified.
    void testBD();
};

// Redraws the objects of each type in turn, in the drawing's object tree;
// what a changed style or class may show. Nothing while the module is not
// loaded.
void tqgoUpdateObjects(std::initializer_list<TqGo::ObjectType> types, ZcDbDatabase* database);
