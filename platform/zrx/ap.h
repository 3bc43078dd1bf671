#pragma once
// Documents: the document manager, documents, locks and their reactors.
#include "zrx/ap/zapdocmanager.h"
#include "zrx/ap/zapdocmanagerreactor.h"
#include "zrx/ap/zapdatamanager.h"
#include "zrx/ap/zapdocument.h"
#include "zrx/ap/zaxdoclock.h"
