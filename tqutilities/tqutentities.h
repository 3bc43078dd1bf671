#pragma once
// Entities put into the working drawing's model or paper space.
#include "zrx/db.h"

// Space 1 is model space, any other value paper space. When the table or
// the space cannot be opened the status is returned and the entity stays
// the caller's; when the append itself fails the entity is deleted.
Zcad::ErrorStatus tqdbAppendEntity(ZcDbEntity* pEntity, int nSpace);
