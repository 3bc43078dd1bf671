#pragma once
// Registering an application name for extended data.
#include "wincore/wintypes.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbDatabase;

// The host's form: registers in the working database; RTNORM when the name
// is registered (newly or already), RTERROR for an invalid name or no database.
int zcdbRegApp(const ZCHAR* appName);
// Registers in a given database: eOk also when already registered.
Zcad::ErrorStatus zcdbRegApp(ZcDbDatabase* db, const ZCHAR* appName);
