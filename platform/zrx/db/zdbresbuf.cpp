/*
 * Builds, copies, compares and frees linked lists of result buffers, and converts between object
 * ids and entity names. groupKind is the hub: it maps a type code to the member of the value union
 * in use, and the list functions all follow its answer. Strings, handles and binary chunks own
 * heap memory, which is allocated with new[] here and released by zcutRelRb. Changing the kind of
 * a code therefore changes how its nodes are filled, compared and freed alike.
 */
#include "zrx/db/zdbresbuf.h"

#include <cstdarg>
#include <cstring>
#include <cwchar>

#include "zrx/db/zdbobjectid.h"

namespace zdbi {

// Named RT codes are matched first, then the negative codes, then the numeric ranges. A code found
// nowhere, such as 80, comes out as kNone, the same answer as for markers without a value.
GroupKind groupKind(int code) {
    switch (code) {
        case RTSTR:
            return GroupKind::kString;
        case RTREAL:
        case RTANG:
            return GroupKind::kReal;
        case RTPOINT:
        case RT3DPOINT:
            return GroupKind::kPoint;
        case RTSHORT:
            return GroupKind::kInt16;
        case RTLONG:
            return GroupKind::kInt32;
        case RTINT64:
            return GroupKind::kInt64;
        case RTENAME:
        case RTPICKS:
            return GroupKind::kName;
        case RTDXF0:
            return GroupKind::kString;
        case RTNONE:
        case RTVOID:
        case RTLB:
        case RTLE:
        case RTDOTE:
        case RTNIL:
        case RTT:
            return GroupKind::kNone;
        default:
            break;
    }
    if (code == -1 || code == -2 || code == -5) return GroupKind::kName;
    if (code == -3) return GroupKind::kNone;
    if (code == -4) return GroupKind::kString;
    struct Range {
        int from, to;
        GroupKind kind;
    };
    // Ranges include both ends and do not overlap, so their order does not affect the result. 1071
    // stands apart from 1060 to 1070 because it holds 32 bits rather than 16.
    static const Range ranges[] = {
        {0, 9, GroupKind::kString},       {10, 39, GroupKind::kPoint},
        {40, 59, GroupKind::kReal},       {60, 79, GroupKind::kInt16},
        {90, 99, GroupKind::kInt32},      {100, 102, GroupKind::kString},
        {105, 105, GroupKind::kString},   {110, 139, GroupKind::kPoint},
        {140, 149, GroupKind::kReal},     {160, 169, GroupKind::kInt64},
        {170, 179, GroupKind::kInt16},    {210, 239, GroupKind::kPoint},
        {270, 299, GroupKind::kInt16},    {300, 309, GroupKind::kString},
        {310, 319, GroupKind::kBinary},   {320, 329, GroupKind::kHandle},
        {330, 369, GroupKind::kName},     {370, 389, GroupKind::kInt16},
        {390, 399, GroupKind::kName},     {400, 409, GroupKind::kInt16},
        {410, 419, GroupKind::kString},   {420, 429, GroupKind::kInt32},
        {430, 439, GroupKind::kString},   {440, 459, GroupKind::kInt32},
        {460, 469, GroupKind::kReal},     {470, 479, GroupKind::kString},
        {480, 481, GroupKind::kName},     {999, 1003, GroupKind::kString},
        {1004, 1004, GroupKind::kBinary}, {1005, 1005, GroupKind::kHandle},
        {1010, 1039, GroupKind::kPoint},  {1040, 1059, GroupKind::kReal},
        {1060, 1070, GroupKind::kInt16},  {1071, 1071, GroupKind::kInt32},
    };
    for (const Range& r : ranges)
        if (code >= r.from && code <= r.to) return r.kind;
    return GroupKind::kNone;
}

}  // namespace zdbi

namespace {

// Null stays null rather than becoming an empty string. The n + 1 takes the terminator along.
ZCHAR* copyString(const ZCHAR* s) {
    if (!s) return nullptr;
    std::size_t n = std::wcslen(s);
    ZCHAR* out = new ZCHAR[n + 1];
    std::memcpy(out, s, (n + 1) * sizeof(ZCHAR));
    return out;
}

}  // namespace

resbuf* zcutNewRb(int type) {
    resbuf* rb = new resbuf;
    // Zeroing leaves the link and any buffer pointer null, so a node can be released before its
    // value is set.
    std::memset(rb, 0, sizeof *rb);
    rb->restype = static_cast<short>(type);
    return rb;
}

// Frees the whole list from rb onwards, so a node must be unlinked first if the rest is to
// survive. A null list is accepted.
int zcutRelRb(resbuf* rb) {
    while (rb) {
        // The link has to be read before the node is deleted.
        resbuf* next = rb->rbnext;
        zdbi::GroupKind k = zdbi::groupKind(rb->restype);
        // Handles travel as their hexadecimal text, owned like a string's.
        if (k == zdbi::GroupKind::kString || k == zdbi::GroupKind::kHandle)
            delete[] rb->resval.rstring;
        if (k == zdbi::GroupKind::kBinary) delete[] rb->resval.rbinary.buf;
        delete rb;
        rb = next;
    }
    return RTNORM;
}

resbuf* zcutDuplicateRb(const resbuf* rb) {
    resbuf *head = nullptr, *tail = nullptr;
    for (; rb; rb = rb->rbnext) {
        resbuf* copy = zcutNewRb(rb->restype);
        // Copies the union as it stands, which is enough for plain values. Owned pointers are
        // replaced below; otherwise both lists would free the same buffer.
        copy->resval = rb->resval;
        zdbi::GroupKind k = zdbi::groupKind(rb->restype);
        if (k == zdbi::GroupKind::kString || k == zdbi::GroupKind::kHandle)
            copy->resval.rstring = copyString(rb->resval.rstring);
        if (k == zdbi::GroupKind::kBinary) {
            // A negative length is treated as empty, and an empty chunk gets a null buffer.
            short n = rb->resval.rbinary.clen > 0 ? rb->resval.rbinary.clen : 0;
            copy->resval.rbinary.clen = n;
            copy->resval.rbinary.buf = n ? new char[n] : nullptr;
            if (n) std::memcpy(copy->resval.rbinary.buf, rb->resval.rbinary.buf, std::size_t(n));
        }
        (tail ? tail->rbnext : head) = copy;
        tail = copy;
    }
    return head;
}

// Reads pairs of a type code and its value until a code of 0. RTDXF0, L"LINE", 40, 2.5, 0 gives
// two nodes, type 0 with a copy of the text and type 40 with 2.5. Values must have the exact type
// read here: a real written as 2 instead of 2.0 would be fetched wrongly. Null comes back for an
// unusable code and also for a list that ends at once.
resbuf* zcutBuildList(int rtype, ...) {
    va_list ap;
    va_start(ap, rtype);
    resbuf *head = nullptr, *tail = nullptr;
    bool ok = true;
    for (int type = rtype; type != 0; type = va_arg(ap, int)) {
        // Since 0 ends the arguments, group code 0 is passed as RTDXF0 and stored as 0.
        int code = type == RTDXF0 ? 0 : type;
        resbuf* rb = zcutNewRb(code);
        switch (zdbi::groupKind(type)) {
            case zdbi::GroupKind::kString:
                rb->resval.rstring = copyString(va_arg(ap, const ZCHAR*));
                break;
            case zdbi::GroupKind::kReal:
                rb->resval.rreal = va_arg(ap, double);
                break;
            case zdbi::GroupKind::kPoint: {
                const double* p = va_arg(ap, const double*);
                // Three coordinates are read from the pointer, so a 2D point also needs a third
                // element; a null pointer gives the origin.
                for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] = p ? p[i] : 0.0;
                break;
            }
            case zdbi::GroupKind::kInt16:
                // A short is promoted to int when passed through the ellipsis, so it is fetched as
                // int and narrowed.
                rb->resval.rint = static_cast<short>(va_arg(ap, int));
                break;
            case zdbi::GroupKind::kInt32:
                rb->resval.rlong = static_cast<std::int32_t>(va_arg(ap, int));
                break;
            case zdbi::GroupKind::kInt64:
                // The argument must really be 64 bits wide; a plain int literal is not widened by
                // the call.
                rb->resval.mnInt64 = va_arg(ap, std::int64_t);
                break;
            case zdbi::GroupKind::kName: {
                const std::int64_t* n = va_arg(ap, const std::int64_t*);
                rb->resval.rlname[0] = n ? n[0] : 0;
                rb->resval.rlname[1] = n ? n[1] : 0;
                break;
            }
            case zdbi::GroupKind::kBinary: {
                const ads_binary* b = va_arg(ap, const ads_binary*);
                short n = b && b->clen > 0 ? b->clen : 0;
                rb->resval.rbinary.clen = n;
                rb->resval.rbinary.buf = n ? new char[n] : nullptr;
                if (n) std::memcpy(rb->resval.rbinary.buf, b->buf, std::size_t(n));
                break;
            }
            case zdbi::GroupKind::kHandle:
                rb->resval.rstring = copyString(va_arg(ap, const ZCHAR*));
                break;
            case zdbi::GroupKind::kNone:
                // Only these markers take no value. For any other code the argument's type is
                // unknown and the ones after it cannot be found, so the build stops. A new marker
                // in groupKind has to be added here too.
                if (type != RTNONE && type != RTVOID && type != RTLB && type != RTLE &&
                    type != RTDOTE && type != RTNIL && type != RTT && type != -3)
                    ok = false;
                break;
        }
        (tail ? tail->rbnext : head) = rb;
        tail = rb;
        // The failing node is linked before the loop ends, so releasing head frees it with the
        // others.
        if (!ok) break;
    }
    va_end(ap);
    if (!ok) {
        zcutRelRb(head);
        return nullptr;
    }
    return head;
}

// Takes the pointer by reference and nulls it, so a second call does nothing.
void zcutDelString(ZCHAR*& string) {
    delete[] string;
    string = nullptr;
}

void zcutDelBuffer(ZCHAR*& buffer) {
    delete[] buffer;
    buffer = nullptr;
}

// The old string is freed before the copy is made, so newString needs storage of its own. A null
// newString leaves string null.
int zcutUpdString(const ZCHAR* newString, ZCHAR*& string) {
    delete[] string;
    string = copyString(newString);
    return RTNORM;
}

// Compares node by node in order, type first. Reals and coordinates must match exactly, without a
// tolerance, and markers are equal by type alone.
bool zcutRbEqual(const resbuf* a, const resbuf* b) {
    for (; a && b; a = a->rbnext, b = b->rbnext) {
        if (a->restype != b->restype) return false;
        switch (zdbi::groupKind(a->restype)) {
            case zdbi::GroupKind::kString:
            case zdbi::GroupKind::kHandle:
                // A null string counts as equal to an empty one.
                if (std::wcscmp(a->resval.rstring ? a->resval.rstring : L"",
                                b->resval.rstring ? b->resval.rstring : L"") != 0)
                    return false;
                break;
            case zdbi::GroupKind::kReal:
                if (a->resval.rreal != b->resval.rreal) return false;
                break;
            case zdbi::GroupKind::kPoint:
                for (int i = 0; i < 3; ++i)
                    if (a->resval.rpoint[i] != b->resval.rpoint[i]) return false;
                break;
            case zdbi::GroupKind::kInt16:
                if (a->resval.rint != b->resval.rint) return false;
                break;
            case zdbi::GroupKind::kInt32:
                if (a->resval.rlong != b->resval.rlong) return false;
                break;
            case zdbi::GroupKind::kInt64:
                if (a->resval.mnInt64 != b->resval.mnInt64) return false;
                break;
            case zdbi::GroupKind::kName:
                // Only the first element identifies the object; zcdbGetZdsName sets the second to
                // 0.
                if (a->resval.rlname[0] != b->resval.rlname[0]) return false;
                break;
            case zdbi::GroupKind::kBinary:
                if (a->resval.rbinary.clen != b->resval.rbinary.clen ||
                    (a->resval.rbinary.clen > 0 &&
                     std::memcmp(a->resval.rbinary.buf, b->resval.rbinary.buf,
                                 std::size_t(a->resval.rbinary.clen)) != 0))
                    return false;
                break;
            case zdbi::GroupKind::kNone:
                break;
        }
    }
    // If one list is longer, its pointer is still set here and the lists differ. Two null lists
    // are equal.
    return !a && !b;
}

// The name is written even for a null id, and the return value alone reports that case.
int zcdbGetZdsName(ads_name name, const ZcDbObjectId& id) {
    name[0] = id.asOldId();
    name[1] = 0;
    return id.isNull() ? RTERROR : RTNORM;
}

int zcdbGetAdsName(ads_name name, const ZcDbObjectId& id) {
    return zcdbGetZdsName(name, id);
}

// Reverses zcdbGetZdsName from the first element. RTNORM says that the resulting id is not null,
// not that its object can be opened.
int zcdbGetObjectId(ZcDbObjectId& id, const ads_name name) {
    id.setFromOldId(name[0]);
    return id.isNull() ? RTERROR : RTNORM;
}
