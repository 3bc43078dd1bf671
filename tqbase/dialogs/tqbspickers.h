#pragma once
// The pickers: the base module's dialogs run in a modal scope on the
// module's resources, handing the choice back only on OK.
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zcarray.h"

class CWnd;
class ZcApDocument;

// The line type: `lineType` in is the current one and out the chosen one of
// the working drawing ("ПоБлоку"/"ПоСлою" the logical records, a file's line
// type loaded first). `loaded` (may be null) is 0, or 1 when a line type was
// loaded. False on Cancel, or when the chosen name is not in the drawing.
bool tqbsGetLineType(ZcDbObjectId* lineType, int showLogical, CWnd* parent, int* loaded);
// The line weight (-3 default, -2 by block, -1 by layer, else hundredths of
// a millimetre), in and out; false and unchanged on Cancel.
bool tqbsGetLineWeight(int* weight, int showLogical, CWnd* parent);

// One layer of the caller's drawing (`source`, null: the current one): `layer`
// in is preselected and out the chosen one, null when "ПоБлоку" was pressed
// (offered with `offerByBlock`). `otherDrawings` lets the user take a layer
// of another open drawing (it is copied in), `allowCreate` make a new one;
// `created` (may be null) receives the layers created or copied meanwhile.
// True when a layer was chosen or "ПоБлоку" pressed; false and `layer`
// unchanged on Cancel.
bool tqbsGetLayer(ZcDbObjectId* layer, int offerByBlock, int otherDrawings, int allowCreate,
                  ZcArray<ZcDbObjectId>* created, ZcApDocument* source, CWnd* parent);
// Several layers, in list order, into `layers` (its content on entry is not
// used); the other arguments as for tqbsGetLayer. True when at least one
// layer was chosen or "ПоБлоку" pressed.
bool tqbsGetLayerMulti(ZcArray<ZcDbObjectId>* layers, int offerByBlock, int otherDrawings,
                       int allowCreate, ZcArray<ZcDbObjectId>* created, ZcApDocument* source,
                       CWnd* parent);

// The hatch pattern: `pattern` in is shown first and out is the chosen one;
// `folder` is the folder of the pattern file (empty: the product folder);
// `patternType` becomes 1 on OK. False and nothing changed on Cancel.
bool tqbsGetHatchPattern(int* patternType, CString* pattern, CString* folder, CWnd* parent);
