#pragma once
// Has the drawing's 3D fences drawn again after the user switches between
// model space and a layout: before "TILEMODE" changes it keeps the view
// direction in the document's site-plan data, a successful change marks the
// document, and the end of the next command refreshes the fences once and
// clears the mark.
#include "zrx/ed/zededitor.h"

class TqCvObEditorReactor : public ZcEditorReactor {
public:
    TqCvObEditorReactor() = default;
    TqCvObEditorReactor(const TqCvObEditorReactor&) = delete;
    TqCvObEditorReactor& operator=(const TqCvObEditorReactor&) = delete;
    ~TqCvObEditorReactor() override;

    void commandEnded(const ZCHAR* cmdStr) override;
    void sysVarChanged(const ZCHAR* varName, bool success) override;
    void sysVarWillChange(const ZCHAR* varName) override;
};

// Marks every 3D fence of the current drawing modified so that the host
// draws it again; a fence that does not open is skipped. Answers how many
// fences were marked.
int tqcvRefreshFences();
