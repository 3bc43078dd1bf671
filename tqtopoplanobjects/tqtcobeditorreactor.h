#pragma once
// Keeps the view state topographic 3D lines and 2D slopes use to decide
// whether they are seen in plan. When the user switches between model space
// and a layout (TILEMODE changes) it remembers the view direction from
// before the switch and marks the switch in the working drawing's data
// cache; when the command ends it has those objects drawn again and clears
// the mark. It attaches itself to the host's editor when there is one.
#include "zrx/ed/zededitor.h"

class TqTcObEditorReactor : public ZcEditorReactor {
public:
    // Attaches to the editor the host's system registry holds under
    // "ZcEditor"; stays unattached without one.
    TqTcObEditorReactor();
    TqTcObEditorReactor(const TqTcObEditorReactor&) = delete;
    TqTcObEditorReactor& operator=(const TqTcObEditorReactor&) = delete;
    // Detaches only when it attached.
    ~TqTcObEditorReactor() override;

    bool isAttached() const { return m_attached; }

    // "TILEMODE" (case aside): VIEWDIR, normalised, becomes the working
    // drawing's last view direction; nothing when it cannot be read.
    void sysVarWillChange(const ZCHAR* varName) override;
    // "TILEMODE" changed successfully: the working drawing is marked switched.
    void sysVarChanged(const ZCHAR* varName, bool success) override;
    // A switched drawing has its topographic lines and slopes redrawn and
    // loses the mark.
    void commandEnded(const ZCHAR* cmdStr) override;

private:
    bool m_attached = false;
};
