#pragma once
// The editor's answers in the host program come from the script: the lines
// after a module command are its answers (see parseInputLine for their
// form), and what the editor writes goes to the session's transcript.
#include <optional>

#include "zrx/ed/zedinputsource.h"

namespace dozuv {

class HostSession;

class HostEditorInput : public ZcEdInputSource {
public:
    explicit HostEditorInput(HostSession& session) : m_session(session) {}
    bool next(ZcEdInputItem& item) override;
    bool peek(ZcEdInputItem& item) override;

private:
    bool read(ZcEdInputItem& item);
    HostSession& m_session;
    std::optional<ZcEdInputItem> m_peeked;
};

// Installs the script as the editor's input and the transcript as its output.
void connectEditor(HostSession& session);
// Leaves the editor without input and output, as before connectEditor.
void disconnectEditor();
// SVG <file.svg>: the current drawing's model space as a picture.
void registerPictureCommands(HostSession& session);

}  // namespace dozuv
