#pragma once
// TqCvDocData: the site-plan data of one open document: whether "TILEMODE"
// changed since the last command ended, and the view direction from just
// before the change. The editor reactor writes it and the 3D fences read it.
#include "zrx/ap/zapdatamanager.h"
#include "zrx/ge/zcgevector3d.h"

class TqCvDocData {
public:
    TqCvDocData() = default;
    virtual ~TqCvDocData();

    int tileModeChanged = 0;
    ZcGeVector3d viewDirection = ZcGeVector3d::kZAxis;
};

// The site-plan data of every open document, while the module is loaded.
ZcApDataManager<TqCvDocData>* tqcvDocDataManager();
// The current document's data; made on first use, null without a document.
TqCvDocData* tqcvCurrentDocData();
