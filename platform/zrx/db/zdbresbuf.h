#pragma once
// Result buffers: the host's linked lists of (group code, value) items used
// by xrecords, xdata and selection filters. The kind of a group's value
// follows from its code as in the host's DXF group ranges.
#include <cstdint>

#include "wincore/wintypes.h"

using ads_real = double;
using ads_point = double[3];
using ads_name = std::int64_t[2];
using ads_namep = std::int64_t*;

struct ads_binary {
    short clen;
    char* buf;
};

union ads_u_val {
    ads_real rreal;
    ads_real rpoint[3];
    short rint;
    ZCHAR* rstring;
    std::int32_t rlong;
    std::int64_t mnInt64;
    ads_name rlname;
    ads_binary rbinary;
    unsigned char ihandle[8];
};

struct resbuf {
    resbuf* rbnext;
    short restype;
    ads_u_val resval;
};

// Result type codes of the host's function interface.
enum : int {
    RTNONE = 5000,
    RTREAL = 5001,
    RTPOINT = 5002,
    RTSHORT = 5003,
    RTANG = 5004,
    RTSTR = 5005,
    RTENAME = 5006,
    RTPICKS = 5007,
    RTORINT = 5008,
    RT3DPOINT = 5009,
    RTLONG = 5010,
    RTVOID = 5014,
    RTLB = 5016,
    RTLE = 5017,
    RTDOTE = 5018,
    RTNIL = 5019,
    RTDXF0 = 5020,
    RTT = 5021,
    RTRESBUF = 5023,
    RTMODELESS = 5027,
    RTINT64 = 5031,
};
// Result codes of the host's function interface.
enum : int {
    RTNORM = 5100,
    RTERROR = -5001,
    RTCAN = -5002,
    RTREJ = -5003,
    RTFAIL = -5004,
    RTKWORD = -5005
};

namespace zdbi {
// What a group code's value is.
enum class GroupKind {
    kNone,
    kString,
    kReal,
    kPoint,
    kInt16,
    kInt32,
    kInt64,
    kName,
    kBinary,
    kHandle
};
GroupKind groupKind(int code);
}  // namespace zdbi

// A new item of the given type with a zeroed value (a string value is null).
resbuf* zcutNewRb(int type);
// Releases a whole chain with its strings and binary chunks.
int zcutRelRb(resbuf* rb);
// A chain from (type, value) pairs ended by 0: strings as const ZCHAR*, reals
// as double, points as const double*, 16- and 32-bit integers as int,
// 64-bit integers as std::int64_t, names as an ads_name, binary chunks as
// const ads_binary*. Null on an unknown type.
resbuf* zcutBuildList(int rtype, ...);
// A deep copy of a chain.
resbuf* zcutDuplicateRb(const resbuf* rb);
// Frees a string read from the host (a filer's readString, for example).
void zcutDelString(ZCHAR*& string);
int zcutUpdString(const ZCHAR* newString, ZCHAR*& string);
// Frees a buffer the host's string utilities allocated (zcutUpdString) and
// leaves the pointer null; a null buffer is left alone.
void zcutDelBuffer(ZCHAR*& buffer);
// Two chains hold the same items and values.
bool zcutRbEqual(const resbuf* a, const resbuf* b);

int zcdbGetZdsName(ads_name name, const class ZcDbObjectId& id);
// The same under the name the system's code uses.
int zcdbGetAdsName(ads_name name, const class ZcDbObjectId& id);
int zcdbGetObjectId(class ZcDbObjectId& id, const ads_name name);
