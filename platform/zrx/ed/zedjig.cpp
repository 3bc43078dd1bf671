/*
 * Runs a jig's drag loop: drag() calls the sampler repeatedly, the sampler asks for a point,
 * distance, angle or string through the acquire members, and the entity is updated after each
 * change. acquire() reports to drag() through three members: whether input was asked for, whether
 * the answer was final, and whether the input failed. A final answer, keyword, empty answer or
 * cancel ends the loop. Adding the entity to the database is a separate step, append().
 */
#include "zrx/ed/zedjig.h"

#include <cmath>

#include "wincore/format.h"
#include "zrx/ap/zapdocmanager.h"
#include "zrx/ap/zapdocument.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ed/zedcommandline.h"
#include "zrx/ed/zedinputpointmanager.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/ed/zedsysvars.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcEdJig, L"AcEdJig", L"AcRxObject", 0, 0, 0, nullptr, nullptr, nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcEdJig);

namespace {

std::wstring pointText(const ZcGePoint3d& p) {
    return wc::format(L"%.8g,%.8g,%.8g", p.x, p.y, p.z);
}

// The starting point for distances and angles when the caller gives no base point.
ZcGePoint3d lastPoint() {
    resbuf rb{};
    if (zcedGetVar(L"LASTPOINT", &rb) == RTNORM && rb.restype == RT3DPOINT)
        return {rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]};
    return {};
}

}  // namespace

// Takes answers until one fits the wanted kind or ends the prompt. The output for that kind must
// not be null: point for kPoint, value for kDist and kAngle. Refused values and unknown keywords
// are used up, and the next answer is tried.
ZcEdJig::DragStatus ZcEdJig::acquire(Want want, const ZcGePoint3d* base, ZcGePoint3d* point,
                                     double* value, std::wstring* text) {
    ZcEdCommandLine& line = zcedCommandLine();
    m_acquired = true;
    for (;;) {
        ZcEdInputItem item;
        m_final = true;
        // Running out of answers is a failure, not a user's cancel; the flag makes drag() stop
        // whatever the sampler returns.
        if (!line.nextInput(item, m_prompt)) {
            m_failed = true;
            return kCancel;
        }
        using K = ZcEdInputItem::Kind;
        // A hover goes to the input-point monitors and does not answer the prompt, so the loop
        // reads on.
        if (item.kind == K::kHover) {
            zcedNotifyCursor(item.point);
            continue;
        }
        // A drag position is a passing sample; the other kinds settle the prompt.
        m_final = item.kind != K::kDrag;
        auto unexpected = [&] {
            line.inputError(std::wstring(L"unexpected ") + zcedInputKindName(item.kind) +
                            L" input while dragging at \"" + m_prompt + L"\"");
            m_failed = true;
            return kCancel;
        };
        switch (item.kind) {
            case K::kCancel:
                line.write(L"*Cancel*\n");
                return kCancel;
            case K::kEnter:
                if (!(m_controls & kNullResponseAccepted)) return unexpected();
                line.write(L"\n");
                return kNull;
            case K::kKeyword:
            case K::kString: {
                std::wstring matched;
                // Keywords are tried before free text, so a string prompt also answers with a
                // keyword when one matches. The positive match number itself becomes the status,
                // by which the sampler tells keywords apart.
                int n = zcedMatchKeyword(m_keywords, item.text, matched);
                if (n > 0) {
                    line.write(item.text + L"\n");
                    return static_cast<DragStatus>(n);
                }
                if (want == Want::kString || (m_controls & kAcceptOtherInputString)) {
                    if (text) *text = item.text;
                    line.write(item.text + L"\n");
                    return want == Want::kString ? kNormal : kOther;
                }
                line.write(item.text + L"\nInvalid option keyword.\n");
                continue;
            }
            case K::kReal: {
                if (want == Want::kPoint || want == Want::kString) return unexpected();
                // Typed angles are in degrees and returned in radians: 90 becomes about 1.5708.
                // The echo below shows the number as typed.
                double v = want == Want::kAngle ? item.real * M_PI / 180.0 : item.real;
                if (((m_controls & kNoZeroResponseAccepted) && v == 0.0) ||
                    ((m_controls & kNoNegativeResponseAccepted) && v < 0.0)) {
                    line.write(L"Value must be positive and nonzero.\n");
                    continue;
                }
                *value = v;
                if (m_final) line.write(wc::format(L"%.8g\n", item.real));
                return kNormal;
            }
            case K::kPoint:
            case K::kDrag: {
                if (want == Want::kString) return unexpected();
                ZcGePoint3d p = item.point;
                // The base point's z replaces the answer's when that flag is set, 3D coordinates
                // are not accepted and a base was given; otherwise z stays as it came.
                if (!(m_controls & kAccept3dCoordinates) && base &&
                    (m_controls & kUseBasePointElevation))
                    p.z = base->z;
                if (want == Want::kPoint) {
                    *point = p;
                } else {
                    ZcGePoint3d from = base ? *base : lastPoint();
                    if (want == Want::kDist) {
                        *value = p.distanceTo(from);
                    } else {
                        // The angle is measured in the xy plane and moved from atan2's range of
                        // -pi to pi into 0 to 2 pi. A point straight below the base gives -pi/2,
                        // returned as 3 pi/2, about 4.712.
                        double a = std::atan2(p.y - from.y, p.x - from.x);
                        *value = a < 0 ? a + 2 * M_PI : a;
                    }
                }
                // Drag positions are neither echoed nor stored. Storing them would shift
                // LASTPOINT, the default base, between samples of the same drag.
                if (m_final) {
                    line.write(pointText(p) + L"\n");
                    if (!(m_controls & kDontUpdateLastPoint)) {
                        resbuf rb{};
                        rb.restype = RT3DPOINT;
                        rb.resval.rpoint[0] = p.x;
                        rb.resval.rpoint[1] = p.y;
                        rb.resval.rpoint[2] = p.z;
                        zcedSetVar(L"LASTPOINT", &rb);
                    }
                }
                return kNormal;
            }
            default:
                return unexpected();
        }
    }
}

// This and the following overloads differ in the kind they want and the output they fill. Without
// a base point, distances and angles are measured from LASTPOINT.
ZcEdJig::DragStatus ZcEdJig::acquirePoint(ZcGePoint3d& point) {
    return acquire(Want::kPoint, nullptr, &point, nullptr, nullptr);
}
ZcEdJig::DragStatus ZcEdJig::acquirePoint(ZcGePoint3d& point, const ZcGePoint3d& basePoint) {
    return acquire(Want::kPoint, &basePoint, &point, nullptr, nullptr);
}
ZcEdJig::DragStatus ZcEdJig::acquireDist(double& distance) {
    return acquire(Want::kDist, nullptr, nullptr, &distance, nullptr);
}
ZcEdJig::DragStatus ZcEdJig::acquireDist(double& distance, const ZcGePoint3d& basePoint) {
    return acquire(Want::kDist, &basePoint, nullptr, &distance, nullptr);
}
ZcEdJig::DragStatus ZcEdJig::acquireAngle(double& angle) {
    return acquire(Want::kAngle, nullptr, nullptr, &angle, nullptr);
}
ZcEdJig::DragStatus ZcEdJig::acquireAngle(double& angle, const ZcGePoint3d& basePoint) {
    return acquire(Want::kAngle, &basePoint, nullptr, &angle, nullptr);
}
ZcEdJig::DragStatus ZcEdJig::acquireString(std::wstring& text) {
    return acquire(Want::kString, nullptr, nullptr, nullptr, &text);
}

// With a sampler that returns kNormal throughout, two drag positions and a picked point give three
// updates and then the result kNormal.
ZcEdJig::DragStatus ZcEdJig::drag() {
    ZcEdCommandLine& line = zcedCommandLine();
    line.write(m_prompt);
    if (ZcDbEntity* e = entity()) e->dragStatus(ZcDb::kDragStart);
    DragStatus result = kCancel;
    m_failed = false;
    for (;;) {
        // Cleared each round to find out whether this call of the sampler asked for input;
        // otherwise a sampler that never asks would loop forever on kNormal.
        m_acquired = false;
        DragStatus status = sampler();
        // A sampler that acquired nothing has given its final answer.
        if (!m_acquired) m_final = true;
        // Checked before the status, because the sampler may have returned something other than
        // the kCancel it was given.
        if (m_failed) {
            result = kCancel;
            break;
        }
        if (status == kNormal || (status == kNoChange && m_final)) {
            // A sample that changed something is shown; the final answer is
            // shown as it was last sampled when the sampler saw no change.
            if (status == kNormal) {
                // Comes before the observer, which is thus shown the entity in its new state.
                update();
                if (line.dragObserver() && entity()) line.dragObserver()(entity());
            }
            if (m_final) {
                result = kNormal;
                break;
            }
            continue;
        }
        // An unchanged passing sample needs no update, so the next one is taken.
        if (status == kNoChange) continue;
        // Keyword, empty answer, other text and cancel all end the drag, and the caller gets the
        // status itself. Of these, cancel alone is reported to the entity as an abort below.
        result = status;
        break;
    }
    if (ZcDbEntity* e = entity())
        e->dragStatus(result == kCancel ? ZcDb::kDragAbort : ZcDb::kDragEnd);
    return result;
}

ZcDbObjectId ZcEdJig::append() {
    ZcDbEntity* e = entity();
    ZcDbDatabase* db =
        zcdbHostApplicationServices() ? zcdbHostApplicationServices()->workingDatabase() : nullptr;
    // A null id tells the caller that nothing was added, here and when the space cannot be opened.
    if (!e || !db) return ZcDbObjectId::kNull;
    ZcDbBlockTableRecord* space = nullptr;
    if (zcdbOpenObject(space, db->currentSpaceId(), ZcDb::kForWrite) != Zcad::eOk)
        return ZcDbObjectId::kNull;
    ZcDbObjectId id;
    // The entity is closed once the space has accepted it; after a refusal it is left as it was.
    // The space itself is closed either way.
    if (space->appendZcDbEntity(id, e) == Zcad::eOk) e->close();
    space->close();
    return id;
}
