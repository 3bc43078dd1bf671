#pragma once
// The host's demonstration of the utility module's workbook and XML
// documents, in the objects demonstration library (which links the utility
// module).
#include "host/demokit/dozuvdemotable.h"

// Writes the objects of model space (class, layer, handle) as a report
// workbook: a merged title, a header row, one row per object sorted by class
// and then by handle, fitted columns; then opens the file again and reports
// what it holds.
// The number of rows written; -1 when the workbook could not be written.
// Both write to the command's output file.
DOZUV_DEMO_ENTRY(dozuvWorkbookDemo);
// Writes the layers of the drawing as an XML document, loads it again and
// reports each layer read back. The number of layers; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvXmlDemo);
