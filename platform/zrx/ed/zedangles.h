#pragma once
// The host's angle texts and its polar helpers. Angles are radians; texts
// are read and written in the "C" locale whatever the machine's locale.
#include <cstddef>

#include "zrx/db/zdbresbuf.h"

// Unit 0: decimal degrees ("12.5000"); unit 1: degrees, minutes, seconds
// ("12d30'15.0000\""), the seconds with `prec` decimals. The angle is first
// brought into 0 to 2 pi; a seconds or minutes value that rounds up to 60
// carries into the next larger unit, and 360 degrees is written as 0.
// RTNORM, or RTERROR for another unit, a negative precision or a buffer too
// small (which is then left empty).
int zcdbAngToS(double value, int unit, int prec, ZCHAR* str, std::size_t size);
// The reverse: unit 0 a decimal number of degrees, unit 1 "DdM'S\"" (the
// minutes and seconds parts optional, a leading sign allowed). RTNORM with
// the radians, or RTERROR with the value untouched.
int zcdbAngToF(const ZCHAR* str, int unit, double* value);
// The point at `dist` from `pt` in the direction `angle` (XY plane; z kept).
void zcutPolar(const ads_point pt, double angle, double dist, ads_point result);
// The direction of the line from pt1 to pt2 in the XY plane, 0 to 2 pi.
double zcutAngle(const ads_point pt1, const ads_point pt2);
