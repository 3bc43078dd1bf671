#pragma once
// The alignments module's directory of alignments and plan corridors. A
// drawing files them per project, in the root dictionary "VELMORA": under
// the project's GUID text (braces, upper-case digits) a dictionary holds the
// tree node "Alignment_Root" of the project's alignments and, when the
// corridors module made it, "Corridor_Root" of its plan corridors, each entry
// a reference under the decimal text of the object's number. The manager
// finds objects by number, lists what hangs on the project's alignments,
// redraws it, repairs the layout and rebuilds style references of older
// drawings. It keeps no state: everything lives in the drawing.
#include "tqalignmentobjects/tqagglobals.h"
#include "wincore/cstring.h"
#include "wincore/wintypes.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/db/zdbenums.h"

class TqDbAlignment;
class ZcDbDatabase;

class TqAgObjectManager {
public:
    TqAgObjectManager() = default;
    TqAgObjectManager(const TqAgObjectManager&) = default;
    TqAgObjectManager& operator=(const TqAgObjectManager&) = default;
    virtual ~TqAgObjectManager();

    // The active project's "Corridor_Root" for kind 6, its "Alignment_Root"
    // for any other kind; the null id when no project is active or anything
    // on the way is missing.
    ZcDbObjectId root(TqAg::ObjectType kind, ZcDbDatabase* database) const;
    ZcDbObjectId root(TqAg::ObjectType kind, const GUID& project, ZcDbDatabase* database) const;
    // The project's dictionary under "VELMORA"; the null id when missing.
    ZcDbObjectId projectRoot(const GUID& project, ZcDbDatabase* database) const;
    ZcDbObjectId alignmentId(int number, ZcDbDatabase* database) const;
    ZcDbObjectId corridorId(int number, ZcDbDatabase* database) const;
    // The alignment of that number opened in the mode (the caller closes
    // it); null when it is not filed or does not open as an alignment.
    TqDbAlignment* alignment(int number, ZcDb::OpenMode mode, ZcDbDatabase* database) const;

    // Makes what is missing of "VELMORA", the active project's dictionary
    // and its "Alignment_Root" (a missing key is the only reason to make
    // one). 1 when the layout exists afterwards; 0, with whatever was opened
    // closed again, when no project is active or a step cannot be taken.
    int createDatabase(ZcDbDatabase* database) const;

    // 0 for an alignment, 6 for a plan corridor (exactly those classes), −1
    // otherwise or when the object cannot be opened.
    TqAg::ObjectType objectType(const ZcDbObjectId& id) const;

    // The objects of a kind that hang on the active project. Kinds 0 and 6
    // replace what `ids` held with the root's entries; the other kinds append
    // each alignment's objects of the kind. False, `ids` untouched, when the
    // root is missing or empty; otherwise whether `ids` is not empty.
    bool getObjectArray(TqAg::ObjectType kind, ZcDbObjectIdArray& ids,
                        ZcDbDatabase* database) const;
    // Every entity of the kind's DXF name in the drawing, projects aside.
    bool getObjectArrayBySSGet(TqAg::ObjectType kind, ZcDbObjectIdArray& ids) const;
    // Has the host regenerate every object of the kind, then the display once.
    void updateObjects(TqAg::ObjectType kind, ZcDbDatabase* database) const;
    // Drops root entries whose objects are gone and files again the
    // alignments of the drawing missing from their project's root (an entry
    // already under the number stays). The reactor switch is off meanwhile
    // and back at its earlier value afterwards.
    void fixDatabase(ZcDbDatabase* database) const;
    // For a current drawing of data version below 37: enters its alignments,
    // profiles, views, sample lines, sections and their labels in the
    // reference lists of their styles.
    void createStyleReferences() const;

    // The layer named by the pattern with every "*" replaced by text1 and
    // every "#" by text2, made when the drawing lacks it; layer "0" when it
    // cannot be made. The kind is not used.
    ZcDbObjectId objectLayerId(TqAg::ObjectType kind, const CString& pattern, const CString& text1,
                               const CString& text2, ZcDbDatabase* database) const;

    // ---- The drawing's alignment settings, as other modules ask about them.
    // Getters answer the default given when the drawing has no settings or
    // they do not open; setters change nothing then, and those of the
    // current alignment and profile switches say so on the command line.
    // The layer for new objects of the kind ("0").
    CString objectLayer(TqAg::ObjectType kind, ZcDbDatabase* database) const;
    void setObjectLayer(TqAg::ObjectType kind, const CString& name, ZcDbDatabase* database) const;
    // Whether objects of the kind show tooltips, and for new objects (1).
    int objectShowTooltip(TqAg::ObjectType kind, ZcDbDatabase* database) const;
    int objectNewObjectTooltip(TqAg::ObjectType kind, ZcDbDatabase* database) const;
    int useCurrentAlignment(ZcDbDatabase* database) const;  // 0
    void setUseCurrentAlignment(int value, ZcDbDatabase* database) const;
    int checkErrorAlignment(ZcDbDatabase* database) const;       // 1
    int useFullLength(ZcDbDatabase* database) const;             // 1
    int useFullLengthExcludeLast(ZcDbDatabase* database) const;  // 1
    int useCurrentProfile(ZcDbDatabase* database) const;         // 0
    void setUseCurrentProfile(int value, ZcDbDatabase* database) const;
    // The current alignment (null id).
    ZcDbObjectId currentAlignment(ZcDbDatabase* database) const;
    void setCurrentAlignment(const ZcDbObjectId& id, ZcDbDatabase* database) const;
    // The sign written before negative values ("-").
    CString negativeSymbol(ZcDbDatabase* database) const;
    // The current alignment's current profile (null id when there is no
    // current alignment or it does not open), its setter (nothing then) and
    // the current alignment's number (−1).
    ZcDbObjectId currentProfile(ZcDbDatabase* database) const;
    void setCurrentProfile(const ZcDbObjectId& id, ZcDbDatabase* database) const;
    int currentAlignmentNumber(ZcDbDatabase* database) const;
};
