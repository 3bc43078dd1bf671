#pragma once
// Drawing contexts: world and viewport drawing, their geometry, traits and
// context, text styles measuring with the platform's one font, and the
// drawing of built-in entities through the primitives.
#include "zrx/gi/zgibuiltindraw.h"
#include "zrx/gi/zgiclipboundary.h"
#include "zrx/gi/zgicommondraw.h"
#include "zrx/gi/zgicontext.h"
#include "zrx/gi/zgidrawable.h"
#include "zrx/gi/zgienums.h"
#include "zrx/gi/zgigeometry.h"
#include "zrx/gi/zgipolyline.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgitextstyle.h"
#include "zrx/gi/zgiviewport.h"
#include "zrx/gi/zgiviewportdraw.h"
#include "zrx/gi/zgiviewportgeometry.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"
