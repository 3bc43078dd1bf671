#pragma once
// TqGoStyleManager: the geology module's branch "Geology" of a drawing's
// style tree, below the style layer's root. It enters the branch's node in
// every usable drawing and keeps an existing branch as it is; the group
// nodes, standard styles and settings of the branch come with their classes.
#include "zrx/db/zdbobjectid.h"

class ZcDbDatabase;

class TqGoStyleManager {
public:
    TqGoStyleManager() = default;
    TqGoStyleManager(const TqGoStyleManager&) = default;
    TqGoStyleManager& operator=(const TqGoStyleManager&) = default;
    virtual ~TqGoStyleManager();

    // "Geology" below the styles root; null without it.
    ZcDbObjectId root(ZcDbDatabase* database) const;
    // 1 when it ran, 0 when the styles root does not open for write.
    int createDatabase(ZcDbDatabase* database) const;
};
