/*
 * Cuts extended-data chains into runs, each a 1001 item with the items up to the next 1001, and
 * files chains of any groups item by item. Lookup, merge and name listing step from run to run
 * through runEnd and give back copies, so the caller owns the result and the input chains stay as
 * they were. writeChain and readChain mirror each other: a count, then for each item its code and
 * a value whose form follows from groupKind of that code. A change to one needs the same change in
 * the other, or the stream falls out of step.
 */
#include "zrx/db/zdbxdata.h"

#include <cstring>
#include <cwchar>

#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"

namespace zdbi {

namespace {

// Case is ignored, so "Acme" and "ACME" are one application; a null name on either side matches
// nothing.
bool sameApp(const resbuf* rb, const ZCHAR* app) {
    return rb && rb->restype == 1001 && rb->resval.rstring && app &&
           wcscasecmp(rb->resval.rstring, app) == 0;
}

// Detaches a copy of [from, to) as a new chain.
resbuf* copyRange(const resbuf* from, const resbuf* to) {
    resbuf *head = nullptr, *tail = nullptr;
    for (const resbuf* rb = from; rb && rb != to; rb = rb->rbnext) {
        // zcutDuplicateRb follows rbnext, so the item is copied with its link cut to duplicate it
        // alone. The local copy shares the source's string or buffer and must not be released.
        resbuf one = *rb;
        one.rbnext = nullptr;
        resbuf* copy = zcutDuplicateRb(&one);
        (tail ? tail->rbnext : head) = copy;
        tail = copy;
    }
    return head;
}

// Takes over `chain` without copying it; a null chain leaves the head as it was.
void append(resbuf*& head, resbuf* chain) {
    if (!chain) return;
    if (!head) {
        head = chain;
        return;
    }
    resbuf* t = head;
    while (t->rbnext) t = t->rbnext;
    t->rbnext = chain;
}

// Starts at the item after `run`, so a loop stepping by it moves on at least one item and ends
// even when the first item is not a 1001. `run` must not be null.
const resbuf* runEnd(const resbuf* run) {
    const resbuf* rb = run->rbnext;
    while (rb && rb->restype != 1001) rb = rb->rbnext;
    return rb;
}

}  // namespace

resbuf* xdataFor(const resbuf* xdata, const ZCHAR* app) {
    if (!app) return zcutDuplicateRb(xdata);
    // A leading item that is not a 1001 fails sameApp and is stepped over with the items after it.
    for (const resbuf* rb = xdata; rb; rb = runEnd(rb))
        if (sameApp(rb, app)) return copyRange(rb, runEnd(rb));
    return nullptr;
}

// Kept runs come first in their old order, then those of the update: old A, B, C merged with a new
// B and D gives A, C, B, D.
resbuf* mergeXData(const resbuf* old, const resbuf* update) {
    // A -3 item may head the update; it belongs to no run and is left out of the result.
    if (update && update->restype == -3) update = update->rbnext;
    resbuf* out = nullptr;
    for (const resbuf* rb = old; rb; rb = runEnd(rb)) {
        bool replaced = false;
        for (const resbuf* u = update; u; u = runEnd(u))
            if (sameApp(u, rb->resval.rstring)) replaced = true;
        if (!replaced) append(out, copyRange(rb, runEnd(rb)));
    }
    // A run whose 1001 is followed by another 1001 or by nothing is not appended. Its old run was
    // already left out above, so the application's data is gone.
    for (const resbuf* u = update; u; u = runEnd(u))
        if (u->rbnext && u->rbnext->restype != 1001) append(out, copyRange(u, runEnd(u)));
    return out;
}

// An empty chain passes, and a null `db` skips only the test for registered applications.
Zcad::ErrorStatus checkXData(const resbuf* xdata, const ZcDbDatabase* db) {
    if (xdata && xdata->restype == -3) xdata = xdata->rbnext;
    // Items before the first 1001 would belong to no application.
    if (xdata && xdata->restype != 1001) return Zcad::eInvalidInput;
    for (const resbuf* rb = xdata; rb; rb = rb->rbnext) {
        if (rb->restype == 1001) {
            if (!rb->resval.rstring || !*rb->resval.rstring) return Zcad::eInvalidInput;
            if (db && !db->isRegAppRegistered(rb->resval.rstring)) return Zcad::eKeyNotFound;
        } else if (rb->restype < 1000 || rb->restype > 1071) {
            return Zcad::eInvalidInput;
        }
    }
    return Zcad::eOk;
}

std::vector<std::wstring> xdataApplications(const resbuf* xdata) {
    std::vector<std::wstring> apps;
    for (const resbuf* rb = xdata; rb; rb = runEnd(rb))
        if (rb->restype == 1001 && rb->resval.rstring) apps.push_back(rb->resval.rstring);
    return apps;
}

// The count goes first because the reader has no end mark to stop at.
void writeChain(ZcDbDwgFiler* filer, const resbuf* chain) {
    std::uint32_t n = 0;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) ++n;
    filer->writeUInt32(n);
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        filer->writeInt16(rb->restype);
        switch (groupKind(rb->restype)) {
            case GroupKind::kString:
            case GroupKind::kHandle:
                // A null string is filed as an empty one and so comes back as an empty string, not
                // as null.
                filer->writeString(rb->resval.rstring ? rb->resval.rstring : L"");
                break;
            case GroupKind::kReal:
                filer->writeDouble(rb->resval.rreal);
                break;
            case GroupKind::kPoint:
                for (int i = 0; i < 3; ++i) filer->writeDouble(rb->resval.rpoint[i]);
                break;
            case GroupKind::kInt16:
                filer->writeInt16(rb->resval.rint);
                break;
            case GroupKind::kInt32:
                filer->writeInt32(rb->resval.rlong);
                break;
            case GroupKind::kInt64:
                filer->writeInt64(rb->resval.mnInt64);
                break;
            case GroupKind::kName: {
                ZcDbObjectId id;
                id.setFromOldId(rb->resval.rlname[0]);
                // Pointer groups keep their kind: 330-339 soft pointer,
                // 340-349 hard pointer, 350-359 soft owner, 360-369 hard owner.
                int c = rb->restype;
                if (c >= 340 && c <= 349)
                    filer->writeHardPointerId(id);
                else if (c >= 350 && c <= 359)
                    filer->writeSoftOwnershipId(id);
                else if (c >= 360 && c <= 369)
                    filer->writeHardOwnershipId(id);
                else
                    filer->writeSoftPointerId(id);
                break;
            }
            case GroupKind::kBinary: {
                // A negative length is filed as zero, since readChain refuses a negative one.
                short len = rb->resval.rbinary.clen > 0 ? rb->resval.rbinary.clen : 0;
                filer->writeInt16(len);
                filer->writeBytes(rb->resval.rbinary.buf, std::size_t(len));
                break;
            }
            case GroupKind::kNone:
                break;
        }
    }
}

// On failure `chain` holds the items made so far, and the caller must release them.
Zcad::ErrorStatus readChain(ZcDbDwgFiler* filer, resbuf*& chain) {
    chain = nullptr;
    std::uint32_t n = 0;
    if (filer->readUInt32(&n) != Zcad::eOk) return filer->filerStatus();
    // Every item takes at least three bytes (its code).
    if (std::size_t(n) > filer->bytesLeft() / 3) {
        // Refused before anything is allocated: with 300 bytes left a count of 100 passes and 101
        // does not.
        filer->setFilerStatus(Zcad::eFilerError);
        return filer->filerStatus();
    }
    resbuf* tail = nullptr;
    for (std::uint32_t i = 0; i < n; ++i) {
        std::int16_t code = 0;
        if (filer->readInt16(&code) != Zcad::eOk) return filer->filerStatus();
        // The item is linked before its value is read, so a failed read still leaves it in the
        // chain for the caller to release.
        resbuf* rb = zcutNewRb(code);
        (tail ? tail->rbnext : chain) = rb;
        tail = rb;
        switch (groupKind(code)) {
            case GroupKind::kString:
            case GroupKind::kHandle: {
                std::wstring s;
                filer->readString(s);
                zcutUpdString(s.c_str(), rb->resval.rstring);
                break;
            }
            case GroupKind::kReal:
                filer->readDouble(&rb->resval.rreal);
                break;
            case GroupKind::kPoint:
                for (int k = 0; k < 3; ++k) filer->readDouble(&rb->resval.rpoint[k]);
                break;
            case GroupKind::kInt16:
                filer->readInt16(&rb->resval.rint);
                break;
            case GroupKind::kInt32:
                filer->readInt32(&rb->resval.rlong);
                break;
            case GroupKind::kInt64:
                filer->readInt64(&rb->resval.mnInt64);
                break;
            case GroupKind::kName: {
                ZcDbObjectId id;
                int c = code;
                // Each range must read the same kind of id that writeChain writes for it.
                if (c >= 340 && c <= 349) {
                    ZcDbHardPointerId h;
                    filer->readHardPointerId(&h);
                    id = h;
                } else if (c >= 350 && c <= 359) {
                    ZcDbSoftOwnershipId h;
                    filer->readSoftOwnershipId(&h);
                    id = h;
                } else if (c >= 360 && c <= 369) {
                    ZcDbHardOwnershipId h;
                    filer->readHardOwnershipId(&h);
                    id = h;
                } else {
                    ZcDbSoftPointerId h;
                    filer->readSoftPointerId(&h);
                    id = h;
                }
                rb->resval.rlname[0] = id.asOldId();
                break;
            }
            case GroupKind::kBinary: {
                std::int16_t len = 0;
                filer->readInt16(&len);
                // The length is checked before the buffer is allocated. The break leaves only the
                // switch; the status test after it ends the read.
                if (len < 0 || std::size_t(len) > filer->bytesLeft()) {
                    filer->setFilerStatus(Zcad::eFilerError);
                    break;
                }
                rb->resval.rbinary.clen = len;
                rb->resval.rbinary.buf = len ? new char[std::size_t(len)] : nullptr;
                filer->readBytes(rb->resval.rbinary.buf, std::size_t(len));
                break;
            }
            case GroupKind::kNone:
                break;
        }
        // One test for each item covers all the reads of the switch above.
        if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    }
    return filer->filerStatus();
}

void writeXData(ZcDbDwgFiler* filer, const resbuf* xdata) {
    writeChain(filer, xdata);
}

Zcad::ErrorStatus readXData(ZcDbDwgFiler* filer, resbuf*& xdata) {
    return readChain(filer, xdata);
}

}  // namespace zdbi
