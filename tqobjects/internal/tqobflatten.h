#pragma once
// Flattening a captured entity into the plane of the current UCS, by its
// class; the conversion to blocks uses it on what it puts into a block.
class ZcDbEntity;
class ZcGeVector3d;

namespace tqobi {
// Classes without a rule are left unchanged; so are planar ones whose
// normal is not parallel to `ucsNormal`.
void flattenToUcs(ZcDbEntity* entity, const ZcGeVector3d& ucsNormal);
}  // namespace tqobi
