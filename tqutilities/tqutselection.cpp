/*
 * Runs the interactive and scripted selections and returns their results as host codes, booleans
 * or object ids. The pick functions loop until there is a hit or a code that ends the request, and
 * clear the host's "ERRNO" before each host pick so that an old code cannot be mistaken for the
 * new one. The layer mode of tqdbSelectEntities collects whole layers in one set through
 * chooseLayer and selectLayer, highlighting them as it goes. The aperture picks share the crossing
 * box, sized from the current view. A selection set handed back through an ads_name belongs to the
 * caller, while sets used internally are freed here.
 */
#include "tqutilities/tqutselection.h"

#include <cmath>
#include <cstdint>
#include <cwchar>
#include <memory>

#include "afx/afxmessagebox.h"
#include "afx/afxresource.h"
#include "afx/cwnd.h"
#include "internal/tqutinputfilter.h"
#include "internal/tqutresources.h"
#include "tqutilities/tqutdlgpicklayers.h"
#include "tqutilities/tqutinputmonitor.h"
#include "tqutilities/tqutmessages.h"
#include "tqutilities/tqutnamelists.h"
#include "tqutilities/tqututilitiesapp.h"
#include "wincore/crt.h"
#include "zrx/ed.h"
#include "zrx/ed/zedmainframe.h"

namespace res = tqutilities::res;

namespace {

// The value travels as a short, which is wide enough for host codes such as -5002.
void setErrno(int code) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = static_cast<short>(code);
    zcedSetVar(L"ERRNO", &rb);
}

// Gives 0 when the variable cannot be read or is not a short, which the callers treat like any
// code other than 52.
int getErrno() {
    resbuf rb{};
    if (zcedGetVar(L"ERRNO", &rb) == RTNORM && rb.restype == RTSHORT) return rb.resval.rint;
    return 0;
}

// The fallback covers both a failed read and a value of another type, so callers need no error
// path.
int shortVar(const ZCHAR* name, int fallback) {
    resbuf rb{};
    if (zcedGetVar(name, &rb) != RTNORM) return fallback;
    return rb.restype == RTSHORT ? rb.resval.rint : fallback;
}

void setShortVar(const ZCHAR* name, int value) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = static_cast<short>(value);
    zcedSetVar(name, &rb);
}

// Half the aperture box: APERTURE pixels at the view's scale.
double apertureHalf() {
    // With the fallback values the result is 10 * 100 / 720, about 1.39 drawing units, so the box
    // built from it is about 2.78 units wide.
    const double aperture = shortVar(L"APERTURE", 10);
    double viewSize = 100.0, screenHeight = 720.0;
    resbuf rb{};
    if (zcedGetVar(L"VIEWSIZE", &rb) == RTNORM && rb.restype == RTREAL) viewSize = rb.resval.rreal;
    // Only a positive height replaces the default, which keeps the division below away from zero.
    if (zcedGetVar(L"SCREENSIZE", &rb) == RTNORM &&
        (rb.restype == RTPOINT || rb.restype == RT3DPOINT) && rb.resval.rpoint[1] > 0)
        screenHeight = rb.resval.rpoint[1];
    return aperture * viewSize / screenHeight;
}

// On true the set in ss is live and the caller has to free it. A null filter accepts entities of
// every type.
bool crossing(const resbuf* filter, ads_name ss, const ZcGePoint3d& point) {
    const double h = apertureHalf();
    ads_point a = {point.x - h, point.y - h, 0.0}, b = {point.x + h, point.y + h, 0.0};
    return zcedSSGet(L"_C", a, b, filter, ss) == RTNORM;
}

// A set that cannot be measured counts as empty, so loops over it simply do not run.
std::int32_t setLength(const ads_name ss) {
    std::int32_t n = 0;
    if (zcedSSLength(ss, &n) != RTNORM) return 0;
    return n;
}

// Redraws every entity of the set in the mode (3 highlight, 4 unhighlight).
void redrawSet(const ads_name ss, int mode) {
    const std::int32_t n = setLength(ss);
    for (std::int32_t i = 0; i < n; ++i) {
        ads_name e;
        if (zcedSSName(ss, i, e) == RTNORM) zcedRedraw(e, mode);
    }
}

// Adds the entities of one layer (with the caller's filter) to the set.
void selectLayer(const resbuf* filter, const CString& layer, ads_name ss) {
    // Layer names may hold characters that a filter reads as wildcards. Without the escape a layer
    // named "A#" would also bring in "A1" and "A2".
    const CString pattern = tqutEscapeWildcards(layer);
    resbuf* layerItems =
        zcutBuildList(-4, L"<OR", 8, static_cast<const ZCHAR*>(pattern), -4, L"OR>", 0);
    resbuf* combined = nullptr;
    if (filter) {
        // The caller's filter is const and stays unchanged: the layer group is hung on the end of
        // a copy, so an entity has to meet both the filter and the layer. From then on the copy
        // owns the group, and one release at the end frees both.
        combined = zcutDuplicateRb(filter);
        resbuf* last = combined;
        while (last && last->rbnext) last = last->rbnext;
        if (last) last->rbnext = layerItems;
    } else {
        // A lone layer needs no grouping.
        combined = zcutBuildList(8, static_cast<const ZCHAR*>(pattern), 0);
        // Here the group was never linked into the combined chain, so it needs its own release.
        zcutRelRb(layerItems);
    }
    ads_name found = {0, 0};
    int taken = 0;
    // "_X" searches the whole drawing, not just the visible part.
    if (zcedSSGet(L"_X", nullptr, nullptr, combined, found) == RTNORM) {
        const std::int32_t n = setLength(found);
        for (std::int32_t i = 0; i < n; ++i) {
            ads_name e;
            if (zcedSSName(found, i, e) != RTNORM) continue;
            zcedRedraw(e, 3);
            zcedSSAdd(e, ss, ss);
            ++taken;
        }
        zcedSSFree(found);
    }
    // The first number counts the entities found for this layer, the second the size of the whole
    // set after adding them.
    tqutPrintf(res::kSelectCount, taken, static_cast<int>(setLength(ss)));
    zcutRelRb(combined);
}

// Adds a chosen layer once: 137 for a layer chosen before, else 136 and its entities.
void chooseLayer(const resbuf* filter, const CString& layer, CStringArray& chosen, ads_name ss) {
    for (INT_PTR i = 0; i < chosen.GetSize(); ++i) {
        if (chosen[i] == layer) {
            tqutPrintf(res::kSelectLayerAgain);
            return;
        }
    }
    chosen.Add(layer);
    tqutPrintf(res::kSelectLayerAdded, static_cast<const ZCHAR*>(layer));
    selectLayer(filter, layer, ss);
}

void focusMainFrame() {
    if (CWnd* frame = zcedGetZcadFrame()) frame->SetFocus();
}

}  // namespace

// Puts a backquote before each special character, the backquote itself included: "A*1" becomes
// "A`*1". A null name gives an empty string.
CString tqutEscapeWildcards(const ZCHAR* pszName) {
    CString out;
    for (const ZCHAR* p = pszName ? pszName : L""; *p; ++p) {
        switch (*p) {
            case L'#':
            case L'@':
            case L'.':
            case L'*':
            case L'?':
            case L'~':
            case L'[':
            case L']':
            case L'`':
            case L',':
                out += L'`';
                break;
            default:
                break;
        }
        out += *p;
    }
    return out;
}

// First asks for the mode, then either passes the request to the host's own selection or runs the
// layer loop. The answer is kept in g_nSelectMode, which sets the prompt and the meaning of Enter
// next time.
bool tqdbSelectEntities(const resbuf* pFilter, ads_name ss) {
    setErrno(0);
    CAfxResourceScope resources(res::moduleHandle());
    CStringArray allNames, chosenInDialog;
    tqedLayCopyAll(allNames);
    TqUtDlgPickLayers dialog(nullptr);
    dialog.m_strTitle = tqutLoadString(res::kSelectLayerListTitle);
    // The dialog works on these two local arrays through pointers, so they have to outlive it and
    // are declared before it.
    dialog.m_pAllNames = &allNames;
    dialog.m_pSelectedNames = &chosenInDialog;

    zcedInitGet(0, L"пРимитив Р Entity поСлою С Layer _Entity Entity Entity Layer Layer Layer");
    ZCHAR keyword[64] = L"";
    const int rc = zcedGetKword(
        tqutLoadString(g_nSelectMode ? res::kSelectModeByLayer : res::kSelectModeByEntity),
        keyword);
    // Enter takes the remembered mode by filling in its keyword, so the code below has a single
    // path for typed and default answers.
    if (rc == RTNONE)
        wcscpy(keyword, g_nSelectMode ? L"Layer" : L"Entity");
    else if (rc != RTNORM) {
        setErrno(rc);
        return false;
    }

    if (_wcsicmp(keyword, L"Entity") == 0) {
        g_nSelectMode = 0;
        const int got = zcedSSGet(nullptr, nullptr, nullptr, pFilter, ss);
        // Only these two codes count as failure. Any other result returns true, so callers should
        // measure the set before relying on its contents.
        if (got == RTERROR || got == RTCAN) {
            setErrno(got);
            return false;
        }
        return true;
    }

    TqUtInputFilter filter;
    g_nSelectMode = 1;
    // Cleared up front so that every failing exit of the layer mode leaves the caller with no set.
    ss[0] = ss[1] = 0;
    CStringArray chosen;
    ads_name set = {0, 0};
    // Adding nothing to nothing creates a new empty set, which later calls extend in place.
    zcedSSAdd(nullptr, nullptr, set);
    // Normal end of the layer mode. A set with entities passes to the caller by copying its name
    // and must not be freed here; an empty one is freed and the result is false.
    auto finish = [&]() -> bool {
        redrawSet(set, 4);
        if (setLength(set) > 0) {
            ss[0] = set[0];
            ss[1] = set[1];
            return true;
        }
        zcedSSFree(set);
        return false;
    };
    for (;;) {
        setErrno(0);
        // The keyword list holds for one input call only, so it is set again on every turn.
        zcedInitGet(0, L"Диалог Д Dialog _Dialog Dialog Dialog");
        ads_name picked;
        ads_point where;
        const int pick = zcedEntSel(tqutLoadString(res::kSelectPickOnLayer), picked, where);
        if (pick == RTKWORD) {
            // The dialog reuses this array, so names from an earlier opening have to go first.
            // Cancelling the dialog leaves the collected set as it was.
            chosenInDialog.RemoveAll();
            if (dialog.DoModal() == IDOK)
                for (INT_PTR i = 0; i < chosenInDialog.GetSize(); ++i)
                    chooseLayer(pFilter, chosenInDialog[i], chosen, set);
            focusMainFrame();
            continue;
        }
        if (pick == RTCAN) {
            // The highlight goes before the set is freed, because redrawSet reads the entities
            // from the set.
            redrawSet(set, 4);
            zcedSSFree(set);
            setErrno(RTCAN);
            return false;
        }
        if (pick == RTERROR) {
            // Code 52 ends the selection with what has been collected. Any other error is a missed
            // pick, which is reported and asked again.
            if (getErrno() == 52) return finish();
            tqutPrintf(res::kSelectNothing);
            continue;
        }
        if (pick == RTNORM) {
            ZcDbObjectId id;
            ZcDbEntity* entity = nullptr;
            // The picked entity only supplies its layer name. The caller's filter is not tested on
            // it, but it does apply to everything then taken from that layer.
            if (zcdbGetObjectId(id, picked) != RTNORM ||
                zcdbOpenObject(entity, id, ZcDb::kForRead) != Zcad::eOk)
                continue;
            const CString layer = entity->layer();
            entity->close();
            chooseLayer(pFilter, layer, chosen, set);
        }
    }
}

bool tqdbSelectEntitiesByCrossing(const resbuf* pFilter, ads_name ss, const ZcGePoint3d& point) {
    return crossing(pFilter, ss, point) && setLength(ss) > 0;
}

namespace {

// The nearest point of a curve in the aperture box around the point; false
// when no curve lies there.
bool snapNear(ZcGePoint3d& point) {
    ads_name ss;
    if (!crossing(nullptr, ss, point)) return false;
    bool found = false;
    double best = 0.0;
    ZcGePoint3d snapped;
    const std::int32_t n = setLength(ss);
    for (std::int32_t i = 0; i < n; ++i) {
        ads_name e;
        ZcDbObjectId id;
        ZcDbCurve* curve = nullptr;
        if (zcedSSName(ss, i, e) != RTNORM || zcdbGetObjectId(id, e) != RTNORM ||
            zcdbOpenObject(curve, id, ZcDb::kForRead) != Zcad::eOk)
            continue;
        ZcGePoint3d onCurve;
        if (curve->getClosestPointTo(point, onCurve) == Zcad::eOk) {
            const double d = onCurve.distanceTo(point);
            // The found flag lets the first curve in whatever its distance, since the starting
            // value 0 of the best distance could never be beaten.
            if (!found || d < best) {
                found = true;
                best = d;
                snapped = onCurve;
            }
        }
        curve->close();
    }
    zcedSSFree(ss);
    if (found) point = snapped;
    return found;
}

}  // namespace

int tqedEntSel(const ZCHAR* pszPrompt, ads_name entity, ZcGePoint3d& point, bool bCurvesOnly) {
    // APBOX is saved here and put back after the loop. Every way out of the loop is therefore a
    // break; a return inside it would leave the aperture box switched on.
    const int apbox = shortVar(L"APBOX", 0);
    setShortVar(L"APBOX", 1);
    int result = RTNORM;
    for (;;) {
        ads_point picked;
        const int rc = zcedGetPoint(nullptr, pszPrompt, picked);
        if (rc == RTNONE || rc == RTREJ || rc == RTCAN) {
            result = rc;
            break;
        }
        if (rc != RTNORM) continue;
        point.set(picked[0], picked[1], picked[2]);
        const int osmode = shortVar(L"OSMODE", 0);
        // With OSMODE 0 or its 0x4000 bit set, the point is pulled onto the nearest curve in the
        // box. Otherwise it is used as the host returned it.
        if (osmode == 0 || (osmode & 0x4000)) {
            if (!snapNear(point)) {
                tqutPrintf(res::kSelectNothing);
                continue;
            }
        }
        ads_name ss = {0, 0};
        // Searches again around the final point, which may have moved since the pick.
        const bool got = crossing(nullptr, ss, point);
        if (!got || setLength(ss) == 0) {
            if (got) zcedSSFree(ss);
            tqutPrintf(res::kSelectNothing);
            continue;
        }
        bool done = false;
        const std::int32_t n = setLength(ss);
        if (!bCurvesOnly) {
            done = zcedSSName(ss, 0, entity) == RTNORM;
        } else {
            // From the last to the first: of several curves through the point
            // the one the selection found first wins.
            const double tol = ZcGeContext::gTol.equalPoint();
            for (std::int32_t i = n - 1; i >= 0; --i) {
                ads_name e;
                ZcDbObjectId id;
                ZcDbCurve* curve = nullptr;
                if (zcedSSName(ss, i, e) != RTNORM || zcdbGetObjectId(id, e) != RTNORM ||
                    zcdbOpenObject(curve, id, ZcDb::kForRead) != Zcad::eOk)
                    continue;
                ZcGePoint3d onCurve;
                const bool through = curve->getClosestPointTo(point, onCurve) == Zcad::eOk &&
                                     onCurve.distanceTo(point) <= tol;
                curve->close();
                // The loop does not stop at a hit: if curves 0 and 2 both pass through the point,
                // 2 is stored first and then overwritten by 0.
                if (through) {
                    entity[0] = e[0];
                    entity[1] = e[1];
                    done = true;
                }
            }
        }
        zcedSSFree(ss);
        if (done) {
            result = RTNORM;
            break;
        }
        tqutPrintf(res::kSelectNothing);
    }
    setShortVar(L"APBOX", apbox);
    return result;
}

int tqdbPickEntity(const ZCHAR* pszPrompt, ZcDbObjectId& id, ZcGePoint3d* pPoint, bool bMonitor,
                   bool bApertureBox) {
    std::unique_ptr<TqUtInputMonitor> monitor;
    // Created once and kept through all retries; the pointer destroys it on whichever return is
    // taken.
    if (bMonitor) monitor = std::make_unique<TqUtInputMonitor>(1, 1);
    for (;;) {
        setErrno(0);
        ads_name picked;
        ZcGePoint3d point;
        int rc = RTERROR;
        if (bApertureBox) {
            rc = tqedEntSel(pszPrompt, picked, point, false);
        } else {
            ads_point where;
            rc = zcedEntSel(pszPrompt, picked, where);
            point.set(where[0], where[1], where[2]);
        }
        switch (rc) {
            case RTNONE:
            case RTREJ:
            case RTCAN:
            case RTKWORD:
                return rc;
            // Reached only from zcedEntSel, because tqedEntSel handles misses itself and returns
            // just normal, Enter, rejected or cancelled.
            case RTERROR:
                if (getErrno() == 52) return RTERROR;
                tqutPrintf(res::kSelectNothing);
                continue;
            case RTNORM:
                zcdbGetObjectId(id, picked);
                if (pPoint) *pPoint = point;
                return RTNORM;
            default:
                continue;
        }
    }
}

int tqdbPickEntityWhisKwords(const ZCHAR* pszPrompt, const ZCHAR* pszKeywords, ZcDbObjectId& id,
                             ZcGePoint3d* pPoint, bool bMonitor) {
    std::unique_ptr<TqUtInputMonitor> monitor;
    if (bMonitor) monitor = std::make_unique<TqUtInputMonitor>(1, 1);
    for (;;) {
        setErrno(0);
        // Repeated on each turn, because a missed pick has already used up the keyword list.
        zcedInitGet(0, pszKeywords);
        ads_name picked;
        ads_point where;
        const int rc = zcedEntSel(pszPrompt, picked, where);
        switch (rc) {
            case RTKWORD:
            case RTREJ:
            case RTCAN:
                return rc;
            case RTERROR:
                if (getErrno() == 52) return RTERROR;
                tqutPrintf(res::kSelectNothing);
                continue;
            case RTNORM:
                zcdbGetObjectId(id, picked);
                if (pPoint) pPoint->set(where[0], where[1], where[2]);
                return RTNORM;
            // RTNONE ends up here and asks again, unlike in tqdbPickEntity, which returns it.
            default:
                continue;
        }
    }
}

// Entities without a readable name or id are left out, so the array can be shorter than the set
// and its indexes need not match.
void tqdbAdsNameToObjectId(const ads_name ss, ZcDbObjectIdArray& ids) {
    ids.setLogicalLength(0);
    const std::int32_t n = setLength(ss);
    for (std::int32_t i = 0; i < n; ++i) {
        ads_name e;
        ZcDbObjectId id;
        if (zcedSSName(ss, i, e) == RTNORM && zcdbGetObjectId(id, e) == RTNORM) ids.append(id);
    }
}

void tqdbSetPickFirstObjectId(const ZcDbObjectId& id) {
    // A null id leaves the present pick-first set alone; it does not clear it.
    if (id.isNull()) return;
    ZcDbObjectIdArray ids;
    ids.append(id);
    tqdbSetPickFirstObjectIdArray(ids);
}

void tqdbSetPickFirstObjectIdArray(const ZcDbObjectIdArray& ids) {
    if (ids.isEmpty()) return;
    ads_name set = {0, 0};
    zcedSSAdd(nullptr, nullptr, set);
    for (int i = 0; i < ids.length(); ++i) {
        ads_name e;
        if (zcdbGetZdsName(e, ids[i]) == RTNORM) zcedSSAdd(e, set, set);
    }
    zcedSSSetFirst(set, nullptr);
    // The set was only needed for the call above and is released here.
    zcedSSFree(set);
}

namespace {

// The implied selection (of the type when given); the pick-first set is
// cleared in every case.
ZcDbObjectIdArray impliedSelection(const ZCHAR* type) {
    ZcDbObjectIdArray ids;
    resbuf* filter = type && *type ? zcutBuildList(RTDXF0, type, 0) : nullptr;
    ads_name ss = {0, 0};
    // The implied selection has to be read before the pick-first set is cleared on the next line,
    // and its ids taken before the set is freed.
    const bool got = zcedSSGet(L"_I", nullptr, nullptr, filter, ss) == RTNORM;
    zcedSSSetFirst(nullptr, nullptr);
    if (got) {
        tqdbAdsNameToObjectId(ss, ids);
        zcedSSFree(ss);
    }
    if (filter) zcutRelRb(filter);
    return ids;
}

}  // namespace

ZcDbObjectId tqdbGetPickFirstObjectId(const ZCHAR* pszType) {
    const ZcDbObjectIdArray ids = impliedSelection(pszType);
    // Null stands for no match as well as for two or more, so callers that must tell these apart
    // need the array form.
    return ids.length() == 1 ? ids[0] : ZcDbObjectId::kNull;
}

ZcDbObjectIdArray tqdbGetPickFirstObjectIdArray(const ZCHAR* pszType) {
    return impliedSelection(pszType);
}

void tqutRelResbuf(resbuf* pRb) {
    while (pRb) {
        // The link is read before the node is deleted. Nodes must have been allocated with new;
        // chains built by zcutBuildList are released with zcutRelRb in this code.
        resbuf* next = pRb->rbnext;
        delete pRb;
        pRb = next;
    }
}
