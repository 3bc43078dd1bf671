#pragma once
// The editor: command stack, editor object.
#include "zrx/ed/zedcommandstack.h"
#include "zrx/ed/zededitor.h"
