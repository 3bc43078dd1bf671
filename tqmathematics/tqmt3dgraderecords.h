#pragma once
// Records of the grade surface and grade elevation operations of
// TqMt3dGrade. Their values are the grading routines' convention; the class
// only packs and unpacks them.
#include "zrx/rx/zcarray.h"

// One footprint record: six values and a flag, handed on as they are.
struct FootprintData {
    double values[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    unsigned char flag = 0;
};

// One topology record of the answer: an int and a double of one position.
struct FootprintTopology {
    int number = 0;
    double value = 0.0;
};

// One grade polygon of the answer.
struct GradePolygonData {
    int number = 0;  // 1-based position in its list
    int first = 0;   // 0-based first and last positions in the routine's index list
    int last = 0;
    ZcArray<int> pointIndexes = ZcArray<int>(0, 8);  // 0-based numbers in the returned point list
    ZcArray<int> pointFlags = ZcArray<int>(0, 8);    // the routine's flag byte of each kept point
};
