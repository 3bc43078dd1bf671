#pragma once
// The editor: command stack, editor object, command line with its input
// source, prompts, selection sets, system variables, coordinate systems,
// jigs and input-point monitors.
#include "zrx/ed/zdbdimdata.h"
#include "zrx/ed/zdbdimension.h"
#include "zrx/ed/zedangles.h"
#include "zrx/ed/zedcommandline.h"
#include "zrx/ed/zedcommandstack.h"
#include "zrx/ed/zededitor.h"
#include "zrx/ed/zedhostservices.h"
#include "zrx/ed/zedinputitem.h"
#include "zrx/ed/zedinputpoint.h"
#include "zrx/ed/zedinputpointfilter.h"
#include "zrx/ed/zedinputpointmanager.h"
#include "zrx/ed/zedinputpointmonitor.h"
#include "zrx/ed/zedinputsource.h"
#include "zrx/ed/zedjig.h"
#include "zrx/ed/zedmainframe.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/ed/zedselection.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/ed/zeducs.h"
#include "zrx/ed/zedviewports.h"
