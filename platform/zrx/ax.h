#pragma once
// The host's automation objects: application, documents, drawings, blocks,
// entities, texts, colours and paper viewports.
#include "zrx/ax/zaxinterfaces.h"
#include "zrx/ax/zaxwinapp.h"
