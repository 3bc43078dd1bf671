#pragma once
// The drawing's record of its last modifying operation: the xrecord
// "Command" in the dictionary "VELMORA" of the named-objects dictionary,
// holding one group 1000 with the operation's name.
#include "wincore/cstring.h"

class ZcDbDatabase;

namespace tqbase {

// Replaces the record's data by the name; false (nothing written) when the
// database, the dictionary or the xrecord is missing or cannot be opened.
bool writeCommandRecord(ZcDbDatabase* db, const CString& name);
// True when the record exists; name then receives the text of its first
// group, and stays as it was when the record is empty.
bool readCommandRecord(ZcDbDatabase* db, CString& name);

}  // namespace tqbase
