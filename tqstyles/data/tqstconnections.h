#pragma once
// Connections of a drawing object to the objects attached to it (labels,
// report tables, property sets): their handles in the object's extended data
// under an application name ("GENERAL_LABEL", "GENERAL_TABLE",
// "GENERAL_OBJECT_DATA"); and the class breaks that divide numbers into
// groups for thematic display.
#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zcarray.h"

class ZcDbObjectReactor;

// Records `connected` on `object` (once) and adds the reactor, when given, to
// the object's transient reactors (also when the connection exists). False
// when the object cannot be opened for write.
bool tqstLabelAppendConnection(const CString& appName, const ZcDbObjectId& object,
                               const ZcDbObjectId& connected, ZcDbObjectReactor* reactor);
// Whether a recorded handle leads, in the object's database, to `connected`.
bool tqstLabelIsConnectionExist(const CString& appName, const ZcDbObjectId& object,
                                const ZcDbObjectId& connected);
// Takes the first record of `connected` out of the list; false when there is
// none (nothing changes) or the object cannot be opened for write.
bool tqstLabelRemoveConnection(const CString& appName, const ZcDbObjectId& object,
                               const ZcDbObjectId& connected);
// Appends the objects the recorded handles lead to, in list order; whether
// `ids` holds any afterwards (it is not emptied first).
bool tqstLabelGetConnectedIdArray(const CString& appName, const ZcDbObjectId& object,
                                  ZcDbObjectIdArray& ids);

// The class breaks of `values` into `groups` groups: method 0 equal
// intervals, 1 equal counts, 2 distance from the mean. No breaks for no
// values, another method or fewer than one group. (The name's "С" is
// Cyrillic, as the callers spell it.)
void tqstСreateGroups(const ZcArray<double>& values, ZcArray<double>& breaks, int method,
                      int groups);
// Ascending order of doubles: -1, 0, or 1 (also for unordered values).
int compareDoubles(const double* first, const double* second);
