#pragma once
// TqGoObjectManager: the geology module's finder and updater of its objects
// in a drawing. It keeps the node "Geology_Root" below the object tree's
// objects node, whose children are the drawing's geology sites and whose
// data is the drawing's geology number counter, lists the objects of a kind
// by walking from the sites and redraws them. It holds no data.
#include <initializer_list>

#include "tqgeologyobjects/tqgoglobals.h"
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
    // Regenerates every object of the type and then the display; an object
    // the host cannot name or open as an entity is passed over.
    void updateObjects(TqGo::ObjectType type, ZcDbDatabase* database) const;
    // The counter kept in "Geology_Root"; -1 without the node.
    int geologyNewNumber(ZcDbDatabase* database) const;
    void setGeologyNewNumber(int number, ZcDbDatabase* database);

    // Load-time work on the current drawing: style back-references for
    // drawings older than data version 37, and the conversion of geological
    // sample lines stored before their extended data existed. Both need the
    // geology entities' own data and do their work as those classes come.
    void createStyleReferences();
    void refactorDB();
};

// Redraws the objects of each type in turn, in the drawing's object tree;
// what a changed style or class may show. Nothing while the module is not
// loaded.
void tqgoUpdateObjects(std::initializer_list<TqGo::ObjectType> types, ZcDbDatabase* database);
