#pragma once
// Grading of a footprint (JS family): slopes projected from a design footprint
// to a triangulated target surface or to a target elevation; daylight points,
// cut and fill polygons.
//
// Shared conventions of the two routines (beside those of the umbrella header
// and the surface family):
//
// Footprint records (input): `count` records of six doubles each, in order,
// forming one open chain (a closed footprint repeats its first record at the
// end), and a parallel list of one flag byte per record:
//   [0] [1] [2]  x, y, z of the footprint point (the crest of the slope);
//   [3]          cut slope m: horizontal run per unit of rise, used where the
//                target lies above the footprint point (0 is a vertical wall);
//   [4]          fill slope m: horizontal run per unit of fall, used where the
//                target lies below it;
//   [5]          plan direction of the slope, radians counter-clockwise from
//                the x axis (the caller chooses the side and the corners).
//   flag byte    bit 0 (1) switches the cut slope off at this record, bit 1
//                (2) the fill slope; other bits are ignored.
// Coordinates and the angle must be finite and both slopes finite and not
// negative; otherwise TQ_NATIVE_BAD_INPUT. At least 2 records.
//
// Daylight point of a record: the point where the line leaving the footprint
// point in the slope's plan direction, rising 1/m per unit of plan distance
// (cut) or falling 1/m (fill), meets the target. Its plan distance from the
// footprint point is the slope's width w, and its z differs from the
// footprint's by w / m (w = 0 for m = 0: the wall stands on the footprint).
//
// Topology record j (one per footprint record, in order): an int code and a
// double:
//   TQ_GRADE_CUT   target above the footprint point; the slope's width;
//   TQ_GRADE_FILL  target below it; the slope's width;
//   TQ_GRADE_LEVEL the footprint point lies on the target (within the level
//                  tolerance); 0;
//   TQ_GRADE_OFF   the needed slope is switched off by the flag; 0;
//   TQ_GRADE_MISSED (surface only) the footprint point lies outside the
//                  surface in plan, or its slope leaves the surface before it
//                  meets it; 0.
// Records other than cut and fill have their daylight point at the footprint
// point itself.
//
// Result points (records x, y, z; 1-based numbers): 1..n the footprint
// points, n+1..2n the daylight points (record j's is n+j+1), then the
// crossing points in footprint order: where a footprint segment between a cut
// and a fill record meets the target (z interpolated linearly along the
// segment), one per such segment (none when the segment does not meet the
// target over the surface).
//
// Polygon lists: the first holds the cut polygons, the second the fill
// polygons. A polygon covers one maximal run of consecutive records of its
// kind. Its ring, in the index list: the point where the run begins on the
// target (the crossing point before it, or the footprint point of a level
// record before it; absent otherwise), the run's footprint points, the point
// where it ends on the target (likewise), the run's daylight points in reverse
// order, and the ring's first entry again. The flag byte of each entry: 1
// footprint point, 2 daylight point, 3 point on both the footprint and the
// target. The pair list holds, per polygon, the 1-based positions of its first
// and last entry in the index list.
//
// Room: the result points and the topology records need at most the room of
// argument 3 (the topology lists are sized like the point buffer); pairs,
// index entries (with their flag bytes) and int lists have their own room.
// A routine that lacks room answers TQ_NATIVE_NO_ROOM and, like every
// routine that fails here, writes no output at all.

#ifdef __cplusplus
extern "C" {
#endif

// Topology codes (see above).
#define TQ_GRADE_LEVEL 0
#define TQ_GRADE_CUT 1
#define TQ_GRADE_FILL 2
#define TQ_GRADE_OFF 3
#define TQ_GRADE_MISSED 4

// Flag bits of a footprint record.
#define TQ_GRADE_NO_CUT 1
#define TQ_GRADE_NO_FILL 2

// Flag bytes of polygon entries.
#define TQ_GRADE_ON_FOOTPRINT 1
#define TQ_GRADE_ON_DAYLIGHT 2
#define TQ_GRADE_ON_BOTH 3

// Grading to a triangulated surface. The surface: `surfCount` points of
// `surf` read through the layout descriptor (the z column must be given),
// `faceCount` triangles of `corners` (three 1-based point numbers each);
// `nbrs` is accepted for the calling convention and not read: the slopes are
// traced across the triangles from their corners alone. A footprint point
// within 1e-9 of the surface's height counts as level. The slope of each
// record is traced along its plan direction across the triangles it passes,
// in plan order; it stops at the first point where it meets the surface or
// where it leaves the covered area.
// Int lists, one entry per footprint record: `ints1` the 1-based number of
// the triangle that holds the daylight point (0 for records switched off or
// missed); `ints2` the 1-based number of the triangle that holds the
// footprint point in plan (0 outside the surface).
int TQ_JS_D02W(double* points, int* pointCount, int* pointCap, double* footprints,
               int* footprintCount, unsigned char* flags, double* topoValues, int* topoNumbers,
               int* topoCount, int* pairs1, int* pairCount1, int* pairCap1, int* index1,
               int* indexCount1, int* indexCap1, unsigned char* indexFlags1, int* ints1,
               int* intCount1, int* intCap1, int* pairs2, int* pairCount2, int* pairCap2,
               int* index2, int* indexCount2, int* indexCap2, unsigned char* indexFlags2,
               int* ints2, int* intCount2, int* intCap2, double* surf, int* stride, int* xc,
               int* yc, int* zc, int* surfCount, int* corners, int* nbrs, int* faceCount);

// Grading to the horizontal plane z = `elevation`. A footprint point within
// `levelTol` of it counts as level (`levelTol` of 0 or less: 1e-9). Every
// daylight point lies at z = `elevation` exactly; a crossing point is where
// the segment's linearly interpolated z equals `elevation`.
int TQ_JS_D03W(double* points, int* pointCount, int* pointCap, double* footprints,
               int* footprintCount, unsigned char* flags, double* topoValues, int* topoNumbers,
               int* topoCount, int* pairs1, int* pairCount1, int* pairCap1, int* index1,
               int* indexCount1, int* indexCap1, unsigned char* indexFlags1, int* pairs2,
               int* pairCount2, int* pairCap2, int* index2, int* indexCount2, int* indexCap2,
               unsigned char* indexFlags2, double* levelTol, double* elevation);

#ifdef __cplusplus
}
#endif
