/*
 * Feeds the editor's prompts from the session's script and passes what the editor writes to the
 * session to print. Each new answer takes one script line, parsed against the current drawing, and
 * a peeked one waits until it is consumed. The connected source sits in a single static slot, and
 * it and the output sink both refer to the session, so the editor must be disconnected before the
 * session is destroyed. The SVG command bypasses this path and renders the current drawing to a
 * file.
 */
#include "host/hosteditorinput.h"

#include <memory>

#include "host/hostsession.h"
#include "headless/scriptedinput.h"
#include "headless/svg.h"
#include "zrx/ap.h"
#include "zrx/ed/zedcommandline.h"

namespace dozuv {

bool HostEditorInput::read(ZcEdInputItem& item) {
    std::wstring line;
    if (!m_session.nextInput(line)) return false;
    ZcApDocument* doc = zcDocManager->curDocument();
    std::wstring error;
    // With no drawing open the line is still parsed, against a null database. The line is used up
    // whether or not it parses; only the end of the script makes this function return false.
    if (!tqheadless::parseInputLine(line, doc ? doc->database() : nullptr, item, error)) {
        zcedCommandLine().inputError(error);
        // A malformed answer cancels the prompt rather than being guessed at.
        item = ZcEdInputItem::makeCancel();
    }
    return true;
}

bool HostEditorInput::next(ZcEdInputItem& item) {
    if (m_peeked) {
        item = *m_peeked;
        m_peeked.reset();
        return true;
    }
    return read(item);
}

bool HostEditorInput::peek(ZcEdInputItem& item) {
    // Reads only when nothing is held, so peek, peek, next takes one script line and gives the
    // same item three times.
    if (!m_peeked) {
        ZcEdInputItem read_;
        if (!read(read_)) return false;
        m_peeked = read_;
    }
    item = *m_peeked;
    return true;
}

namespace {
std::unique_ptr<HostEditorInput>& connectedInput() {
    static std::unique_ptr<HostEditorInput> input;
    return input;
}
}  // namespace

void disconnectEditor() {
    // A source that other code has installed since is left in place. The comparison must come
    // before the reset below, which frees the object the editor may still point to.
    if (zcedCommandLine().inputSource() == connectedInput().get())
        zcedCommandLine().setInputSource(nullptr);
    zcedCommandLine().setOutputSink(nullptr);
    connectedInput().reset();
}

void connectEditor(HostSession& session) {
    auto& input = connectedInput();
    input = std::make_unique<HostEditorInput>(session);
    zcedCommandLine().setInputSource(input.get());
    zcedCommandLine().setOutputSink([&session](const std::wstring& text) { session.print(text); });
}

void registerPictureCommands(HostSession& session) {
    session.addHostCommand(
        L"SVG", L"SVG <file.svg> - draw the current drawing's model space as an SVG picture",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            if (a.size() != 2) {
                s.print(L"Error: SVG takes one output file name\n");
                return false;
            }
            ZcApDocument* doc = zcDocManager->curDocument();
            if (!doc) {
                s.print(L"Error: no drawing is open\n");
                return false;
            }
            std::filesystem::path path;
            if (!s.outputPath(a[1], path, L".svg")) return false;
            tqheadless::SvgOptions options;
            options.title = doc->docTitle();
            s.progress(L"drawing");
            if (!tqheadless::writeSvg(path, tqheadless::renderSvg(doc->database(), options))) {
                s.print(L"Error: cannot write " + a[1] + L"\n");
                return false;
            }
            s.print(L"Wrote " + a[1] + L"\n");
            return true;
        });
}

}  // namespace dozuv
