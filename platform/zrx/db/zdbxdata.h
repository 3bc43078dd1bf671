#pragma once
// Extended data kept by every object: a chain of (1001 application, items)
// runs. Host-internal helpers of ZcDbObject.
#include <string>
#include <vector>

#include "zrx/db/zdbresbuf.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbDatabase;
class ZcDbDwgFiler;

namespace zdbi {
// A copy of the runs of one application (all of them for null); null when none.
resbuf* xdataFor(const resbuf* xdata, const ZCHAR* app);
// The old chain with the runs of `update` replacing those of the same
// application; a run with no items removes the application's data.
resbuf* mergeXData(const resbuf* old, const resbuf* update);
// eInvalidInput when the chain is not a sequence of runs of extended-data
// groups; eKeyNotFound (22) when an application is not registered in `db`.
Zcad::ErrorStatus checkXData(const resbuf* xdata, const ZcDbDatabase* db);
std::vector<std::wstring> xdataApplications(const resbuf* xdata);
void writeXData(ZcDbDwgFiler* filer, const resbuf* xdata);
Zcad::ErrorStatus readXData(ZcDbDwgFiler* filer, resbuf*& xdata);
// A chain of any groups, filed item by item (xrecords use it).
void writeChain(ZcDbDwgFiler* filer, const resbuf* chain);
Zcad::ErrorStatus readChain(ZcDbDwgFiler* filer, resbuf*& chain);
}  // namespace zdbi
