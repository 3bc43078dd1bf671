#pragma once
// What older versions of the module stored and the current one no longer
// makes, turned into today's objects each time a usable drawing is loaded:
// the generic curve elements become circular curve elements, and the label
// records a profile view kept in its label set become label entities the
// view lists. Nothing is flagged: a converted drawing has nothing left to
// find. Both look through the current drawing; new objects go to the model
// space of the working drawing.

// The number of curve elements replaced. A replacement that cannot be
// appended is discarded and the old element kept for the next load.
int convertProfileEntityCurves();
// The number of label entities made. A record whose label cannot be
// appended stays in its view for the next load.
int convertProfileViewLabels();
