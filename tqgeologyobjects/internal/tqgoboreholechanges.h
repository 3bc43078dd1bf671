#pragma once
// Every change of a borehole counted for the process, and which borehole
// made the last changes: a site whose model was made when the count stood
// at some figure knows whether only the borehole it is told about changed
// since, and may then make that borehole's part of the model alone.
#include <cstdint>

#include "zrx/db/zdbobjectid.h"

namespace tqgo {

// Counts a change of the borehole (written and closed, read from a filer,
// erased or unerased).
void noteBoreholeChange(const ZcDbObjectId& id);
// The count of changes so far.
std::uint64_t boreholeChangeStamp();
// Whether no borehole but `id` changed since the count stood at `stamp`.
bool onlyBoreholeChangedSince(const ZcDbObjectId& id, std::uint64_t stamp);

}  // namespace tqgo
