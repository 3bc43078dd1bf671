/*
 * Mirrors a 2D entity by building a reflection matrix from a point on the line and its direction
 * and passing it to transformBy.
 */
#include "zrx/ge/zcgeentity2d.h"

#include "zrx/ge/zcgelinearent2d.h"

ZcGeEntity2d& ZcGeEntity2d::mirror(const ZcGeLinearEnt2d& line) {
    return transformBy(ZcGeMatrix2d::mirroring(line.pointOnLine(), line.direction()));
}
