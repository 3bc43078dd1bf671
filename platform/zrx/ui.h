#pragma once
// The host's user-interface library: dialog bases with their names and named
// data, the typed-value edit, and the command prompt after a dialog.
#include "zrx/ui/zcuicolordialog.h"
#include "zrx/ui/zcuicommandprompt.h"
#include "zrx/ui/zcuidialog.h"
#include "zrx/ui/zcuidll.h"
#include "zrx/ui/zcuiedit.h"
#include "zrx/ui/zcuitabchilddialog.h"
#include "zrx/ui/zcuitabmaindialog.h"
#include "zrx/ui/zduibasedialog.h"
#include "zrx/ui/zduidialog.h"
#include "zrx/ui/zduiedit.h"
