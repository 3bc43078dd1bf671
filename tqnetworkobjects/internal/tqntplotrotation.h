#pragma once
// How far a plot being generated turns its sheet: the plot rotation (0 to 3
// quarter turns) of the current layout when the drawing shows a paper
// layout; 0 in model space, without a drawing or when the layout is not
// found.
class ZcDbDatabase;

int tqntPlotRotation(ZcDbDatabase* db);
