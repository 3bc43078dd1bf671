/*
 * Runs the base module's selection dialogs and turns their answers into values for the caller.
 * Each picker switches to the module's resources, copies the caller's input into the dialog's
 * members, runs the dialog modally and copies the choice out after IDOK. The two layer pickers
 * share one setup routine. The line type picker goes on to resolve the chosen name to a record of
 * the working database, loading it from a file if one was given. The pointers for the choice
 * itself may be null; the caller then learns just whether something was chosen.
 */
#include "tqbase/tqbspickers.h"

#include "afx/afxmessagebox.h"
#include "afx/afxresource.h"
#include "../internal/tqbasemodule.h"
#include "tqbase/tqbsdlggetlinetype.h"
#include "tqbase/tqbsdlggetlineweight.h"
#include "tqbase/tqbsdlglayerstable.h"
#include "tqbase/tqbsdlgselecthatch.h"
#include "tqbase/tqbsfunctions.h"
#include "wincore/textcase.h"
#include "zrx/ap.h"
#include "zrx/db.h"

namespace {

// One modal scope around a picker's dialog, closed on every path.
class ModalScope {
public:
    ModalScope() { tqbsBeginModalState(); }
    ~ModalScope() { tqbsEndModalState(); }
    // A copy would run the destructor a second time and end a state that was begun once.
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

}  // namespace

bool tqbsGetHatchPattern(int* patternType, CString* pattern, CString* folder, CWnd* parent) {
    CAfxResourceScope resources(tqbase::moduleInstance());
    TqBsDlgSelectHatch dialog(parent);
    if (patternType) dialog.m_nPatternType = *patternType;
    if (pattern) dialog.m_strPattern = *pattern;
    if (folder) dialog.m_strFolder = *folder;
    INT_PTR answer;
    {
        // The inner block ends the modal state as soon as the dialog closes, before the answer is
        // looked at.
        ModalScope scope;
        answer = dialog.DoModal();
    }
    if (answer != IDOK) return false;
    // The type handed back is fixed at 1 and is not read from the dialog: a caller that passed 0
    // gets 1 after OK.
    if (patternType) *patternType = 1;
    if (pattern) *pattern = dialog.m_strPattern;
    return true;
}

namespace {

// The layer choice dialog as both layer pickers set it up; the dialog's
// answer.
INT_PTR runLayersTable(TqBsDlgLayersTable& dialog, const ZcDbObjectId& current, int offerByBlock,
                       int otherDrawings, int allowCreate, ZcArray<ZcDbObjectId>* created,
                       ZcApDocument* source, int single) {
    dialog.m_idSelected = current;
    dialog.m_bOfferByBlock = offerByBlock;
    dialog.m_bAllowSourceChange = otherDrawings;
    dialog.m_bAllowCreate = allowCreate;
    // The pointer is handed over as it is, so the array must stay alive until DoModal returns.
    dialog.m_pCreatedLayers = created;
    // An explicit source wins over the current document; without a document manager the dialog
    // gets null.
    dialog.m_pCallerDocument =
        source ? source : (zcDocManager ? zcDocManager->curDocument() : nullptr);
    dialog.m_bSingleSelection = single;
    ModalScope scope;
    return dialog.DoModal();
}

}  // namespace

bool tqbsGetLayer(ZcDbObjectId* layer, int offerByBlock, int otherDrawings, int allowCreate,
                  ZcArray<ZcDbObjectId>* created, ZcApDocument* source, CWnd* parent) {
    CAfxResourceScope resources(tqbase::moduleInstance());
    TqBsDlgLayersTable dialog(parent);
    // A null pointer sends a null id in as the current layer. The final 1 asks for a single
    // selection, so the answer is read from m_idSelected.
    if (runLayersTable(dialog, layer ? *layer : ZcDbObjectId(), offerByBlock, otherDrawings,
                       allowCreate, created, source, 1) != IDOK)
        return false;
    // Tested before the selected id, because by-block is a valid answer without a layer: the
    // caller sees true together with a null id.
    if (dialog.m_bByBlock) {
        if (layer) *layer = ZcDbObjectId();
        return true;
    }
    // OK with no layer selected counts as no choice, so a null id with a true result can only mean
    // by-block.
    if (dialog.m_idSelected.isNull()) return false;
    if (layer) *layer = dialog.m_idSelected;
    return true;
}

bool tqbsGetLayerMulti(ZcArray<ZcDbObjectId>* layers, int offerByBlock, int otherDrawings,
                       int allowCreate, ZcArray<ZcDbObjectId>* created, ZcApDocument* source,
                       CWnd* parent) {
    CAfxResourceScope resources(tqbase::moduleInstance());
    TqBsDlgLayersTable dialog(parent);
    // Nothing is preselected here, and the final 0 allows several layers, so the answer is read
    // from m_arrChosen.
    if (runLayersTable(dialog, ZcDbObjectId(), offerByBlock, otherDrawings, allowCreate, created,
                       source, 0) != IDOK)
        return false;
    if (dialog.m_bByBlock) {
        // An empty array with a true result is how the caller recognises by-block; an empty choice
        // without it returns false below and leaves the array alone.
        if (layers) layers->setLogicalLength(0);
        return true;
    }
    if (dialog.m_arrChosen.isEmpty()) return false;
    if (layers) *layers = dialog.m_arrChosen;
    return true;
}

bool tqbsGetLineWeight(int* weight, int showLogical, CWnd* parent) {
    CAfxResourceScope resources(tqbase::moduleInstance());
    TqBsDlgGetLineWeight dialog(parent);
    if (weight) dialog.m_nWeight = *weight;
    dialog.m_nShowLogical = showLogical;
    INT_PTR answer;
    {
        ModalScope scope;
        answer = dialog.DoModal();
    }
    if (answer != IDOK) return false;
    if (weight) *weight = dialog.m_nWeight;
    return true;
}

bool tqbsGetLineType(ZcDbObjectId* lineType, int showLogical, CWnd* parent, int* loaded) {
    // Cleared before the first return, so that Cancel or a missing database cannot leave the
    // caller's old value standing.
    if (loaded) *loaded = 0;
    CAfxResourceScope resources(tqbase::moduleInstance());
    TqBsDlgGetLineType dialog(parent);
    dialog.m_nShowLogical = showLogical;
    if (lineType) dialog.m_idCurrent = *lineType;
    INT_PTR answer;
    {
        ModalScope scope;
        answer = dialog.DoModal();
    }
    if (answer != IDOK) return false;
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    if (!db) return false;
    const std::wstring name = dialog.m_strName.str();
    ZcDbObjectId chosen;
    // These three names map straight to the database's own records and skip both the file load and
    // the table lookup.
    if (wc::compareNoCase(name, L"ПоБлоку") == 0) {
        chosen = db->byBlockLinetype();
    } else if (wc::compareNoCase(name, L"ПоСлою") == 0) {
        chosen = db->byLayerLinetype();
    } else if (wc::compareNoCase(name, L"Continuous") == 0) {
        chosen = db->continuousLinetype();
    } else {
        if (!dialog.m_strFile.IsEmpty()) {
            // Loading changes the drawing: its document is locked unless the
            // caller holds a lock already.
            ZcApDocument* doc = zcDocManager ? zcDocManager->document(db) : nullptr;
            // The decision is kept in a variable so that only a lock taken here is released again.
            // When the database has no document, the load runs without a lock.
            const bool lock = doc && doc->myLockMode() == ZcAp::kNotLocked;
            if (lock) zcDocManager->lockDocument(doc, ZcAp::kWrite, L"Загрузка типов линий");
            Zcad::ErrorStatus es = Zcad::eNotApplicable;
            // An exception is turned into an error status, so that control still reaches the
            // unlock below.
            try {
                es = db->loadLineTypeFile(name.c_str(), dialog.m_strFile);
            } catch (...) {
                es = Zcad::eNotApplicable;
            }
            if (lock) zcDocManager->unlockDocument(doc);
            // A failed load is not final: the lookup below still succeeds if the drawing already
            // has a line type of this name, and the caller then gets true with loaded at 0.
            if (loaded) *loaded = es == Zcad::eOk ? 1 : 0;
        }
        ZcDbLinetypeTable* table = nullptr;
        if (db->getLinetypeTable(table, ZcDb::kForRead) != Zcad::eOk || !table) return false;
        const Zcad::ErrorStatus found = table->getAt(name.c_str(), chosen);
        // The table is closed before the result is tested, so the not-found return does not leave
        // it open.
        table->close();
        if (found != Zcad::eOk) return false;
    }
    if (lineType) *lineType = chosen;
    return true;
}
