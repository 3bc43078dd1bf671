#include "host/hostsession.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <new>
#include <sstream>

#include "afx/cruntimeclass.h"
#include "host/demokit/dozuvvisibletext.h"
#include "host/hostdemocommands.h"
#include "host/hostdemolibraries.h"
#include "host/hostdrawingcommands.h"
#include "host/hosteditorinput.h"
#include "host/hostoutputfiles.h"
#include "host/hostpicture.h"
#include "host/hostprogress.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbrefusedwrites.h"
#include "wincore/codepage.h"
#include "wincore/files.h"
#include "wincore/textcase.h"
#include "wincore/winpath.h"
#include "zrx/ed.h"
#include "zrx/rx.h"

namespace dozuv {

std::wstring fromUtf8(const std::string& s) {
    return wc::fromUtf8(s);
}
std::string toUtf8(const std::wstring& w) {
    return wc::toUtf8(w);
}

// Words separated by blanks; double quotes group a word with blanks.
std::vector<std::wstring> splitCommandLine(const std::wstring& line) {
    std::vector<std::wstring> words;
    std::wstring word;
    bool quoted = false, any = false;
    for (wchar_t c : line) {
        if (c == L'"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && std::iswspace(static_cast<wint_t>(c))) {
            if (any) words.push_back(word);
            word.clear();
            any = false;
        } else {
            word.push_back(c);
            any = true;
        }
    }
    if (any) words.push_back(word);
    return words;
}

namespace {

// The most an undo history may be given: a terabyte.
constexpr unsigned long long kLargestUndoMemory = 1ull << 20;

// The class-library records in registration order.
std::vector<const CRuntimeClass*> records() {
    std::vector<const CRuntimeClass*> all = afx::registeredClasses();
    std::reverse(all.begin(), all.end());
    return all;
}

std::wstring recordLine(const CRuntimeClass* c) {
    std::wstring line = fromUtf8(c->m_lpszClassName);
    if (c->m_pBaseClass) line += L" : " + fromUtf8(c->m_pBaseClass->m_lpszClassName);
    if (c->IsSerializable()) line += L" (serialisable)";
    return line;
}

// Every registered class, host database classes and class-library records,
// one line each: "name : parent".
std::vector<std::wstring> classLines() {
    std::vector<std::wstring> lines;
    for (const std::wstring& name : zcrxClassNames()) {
        ZcRxClass* c = zcrxFindZcRxClass(name.c_str());
        ZcRxClass* p = c ? c->myParent() : nullptr;
        lines.push_back(name + (p ? L" : " + std::wstring(p->name()) : L""));
    }
    for (const CRuntimeClass* c : records()) lines.push_back(recordLine(c));
    return lines;
}

// Why a command that threw failed, said after "failed: ". A command that
// runs out of memory says so and names the drawing it worked on: a damaged
// record can ask for more than the machine has.
std::wstring thrownReason(const std::exception& e) {
    std::wstring why = fromUtf8(e.what());
    if (dynamic_cast<const std::bad_alloc*>(&e)) why = L"it ran out of memory (" + why + L")";
    if (ZcApDocument* doc = zcDocManager ? zcDocManager->curDocument() : nullptr)
        why += L" working on the drawing \"" + std::wstring(doc->docTitle()) + L"\"";
    return why;
}

// The line that ends a command which wrote to objects open only for read.
std::wstring refusedWriteError(const std::wstring& command, std::uint64_t writes,
                               const wchar_t* outcome) {
    return L"Error: command " + command + L" wrote " + std::to_wstring(writes) +
           L" time(s) to an object open only for reading; " + outcome + L"\n";
}

std::wstring upper(std::wstring s) {
    return wc::toUpper(s);
}

// The upper-case file name of the module library that holds a class-library
// record. Records are registered as their library is mapped, which may have
// been before any LOAD brought the module (a library stays mapped for the
// process): what a LOAD added does not show them then.
std::wstring recordModule(const CRuntimeClass* c) {
    Dl_info info{};
    if (!dladdr(c, &info) || !info.dli_fname) return {};
    return upper(fromUtf8(std::filesystem::path(info.dli_fname).filename().string()));
}

// The classes each module registered when LOAD first brought it into the
// process ("name : parent"), by upper-case file name. Kept for the process:
// a module that stays mapped after UNLOAD keeps its registrations, and a
// second LOAD then registers nothing new.
std::map<std::wstring, std::vector<std::wstring>>& moduleClasses() {
    static std::map<std::wstring, std::vector<std::wstring>> classes;
    return classes;
}

}  // namespace

std::filesystem::path HostSession::inputPath(const std::wstring& name) const {
    std::filesystem::path p(toUtf8(name));
    if (p.is_absolute() || m_scriptFolder.empty()) return p;
    return m_scriptFolder / p;
}

HostSession::HostSession(std::filesystem::path outputFolder)
    : m_out(std::move(outputFolder)),
      m_progress(std::make_unique<HostProgress>(std::cerr)),
      m_demoLibraries(std::make_unique<DemoLibraries>()),
      m_outputFiles(std::make_unique<HostOutputFiles>()) {
    // DOZUV_TIMINGS=1 has every command and each of its phases said with its
    // time from the start, however short (what the step timings read).
    if (const char* timings = std::getenv("DOZUV_TIMINGS"); timings && *timings == '1')
        m_progress->setTimes(std::chrono::milliseconds(0), std::chrono::milliseconds(10000));
    // DOZUV_UNDO_MEMORY=<megabytes> bounds each drawing's undo history.
    if (const char* memory = std::getenv("DOZUV_UNDO_MEMORY"); memory && *memory) {
        char* end = nullptr;
        const unsigned long long megabytes = std::strtoull(memory, &end, 10);
        if (*end || megabytes == 0 || megabytes > kLargestUndoMemory || *memory == '-')
            std::cerr << "dozuv: DOZUV_UNDO_MEMORY must be a number of megabytes from 1 to "
                      << kLargestUndoMemory << "; the history keeps "
                      << (ZcDbDatabase::defaultUndoHistoryLimit() >> 20) << " MB\n";
        else
            ZcDbDatabase::setDefaultUndoHistoryLimit(std::size_t(megabytes) << 20);
    }
    std::error_code ec;
    std::filesystem::create_directories(m_out, ec);
    for (const std::wstring& line : HostOutputFiles::sweep(m_out)) print(line + L"\n");
    // The host's support files ("zwcadiso.lin", "zwcadiso.pat") beside the
    // program come after any folder already configured.
    const std::wstring program = wc::moduleFileName(nullptr);
    if (!program.empty()) {
        const std::wstring support =
            wc::pathText(std::filesystem::path(toUtf8(program)).parent_path() / "support");
        std::vector<std::wstring> folders = zcdbHostApplicationServices()->supportFolders();
        if (std::find(folders.begin(), folders.end(), support) == folders.end()) {
            folders.push_back(support);
            zcdbHostApplicationServices()->setSupportFolders(std::move(folders));
        }
    }
    registerBuiltins();
    registerDrawingCommands(*this);
    registerPictureCommands(*this);
    registerPngCommand(*this);
    registerDemoCommands(*this);
    connectEditor(*this);
}

HostSession::~HostSession() {
    finish();
}

bool HostSession::finish() {
    if (m_finished) return m_transcriptWritten;
    m_finished = true;
    // Drawings close (modules hear it) before the modules unload.
    zcDocManager->closeAll();
    disconnectEditor();
    // No library keeps a module in the process once the modules unload.
    m_demoLibraries->closeAll();
    // Written whole or not at all: a temporary beside it, then renamed over
    // it (a link there is replaced, never written through).
    m_transcriptWritten =
        wc::replaceFile(nativeName(m_out / toUtf8(kTranscriptName)), toUtf8(m_transcript)) == 0;
    return m_transcriptWritten;
}

void HostSession::progress(const std::wstring& phase) {
    m_progress->phase(phase);
}

void HostSession::progressStep(long long done, long long total) {
    m_progress->step(done, total);
}

void HostSession::print(const std::wstring& text) {
    // Whatever the session prints passes here: names from the user's files
    // and drawings reach the terminal and the transcript written out.
    const std::wstring shown = visibleText(text, true);
    m_transcript += shown;
    std::cout << toUtf8(shown);
    std::cout.flush();
}

bool HostSession::outputPath(const std::wstring& name, std::filesystem::path& path) {
    // Outputs stay in the output folder: one plain file name, nothing else.
    if (name.empty() || name == L"." || name == L".." ||
        name.find_first_of(L"/\\:") != std::wstring::npos) {
        print(L"Error: output file must be a plain file name: \"" + name + L"\"\n");
        return false;
    }
    // Every character must reach the file system as it was written: no
    // control characters (a null would cut the name), no text that was not
    // valid UTF-8 in the script, nothing beyond Unicode.
    for (wchar_t c : name) {
        auto u = static_cast<std::uint32_t>(c);
        if (u < 0x20 || u == 0x7F || u == 0xFFFD || (u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF) {
            print(L"Error: output file name has a character that cannot be a file name\n");
            return false;
        }
    }
    // A name the program writes itself, or the hidden name of a temporary.
    if (wc::compareNoCase(name, kTranscriptName) == 0 || name[0] == L'.') {
        print(L"Error: output file name is reserved: \"" + name + L"\"\n");
        return false;
    }
    if (toUtf8(name).size() > 200) {
        print(L"Error: output file name is too long\n");
        return false;
    }
    if (!m_commandOutputs.insert(name).second) {
        print(L"Error: two outputs of the command are named \"" + name +
              L"\": give each its own name\n");
        return false;
    }
    path = m_out / toUtf8(name);
    // A run killed in the middle of a command may have left copies here,
    // which no one else lets go.
    if (m_outputFiles->sweepDue())
        for (const std::wstring& line : HostOutputFiles::sweep(m_out)) print(line + L"\n");
    if (const std::wstring standing = m_outputFiles->note(name, path); !standing.empty()) {
        print(L"Error: \"" + name + L"\" in the output folder is " + standing +
              L", not a regular file: nothing is written in its place\n");
        return false;
    }
    return true;
}

bool HostSession::outputPath(const std::wstring& name, std::filesystem::path& path,
                             std::wstring_view extension) {
    if (!outputPath(name, path)) return false;
    const bool matches =
        name.size() > extension.size() &&
        wc::compareNoCase(std::wstring_view(name).substr(name.size() - extension.size()),
                          extension) == 0;
    if (!matches) {
        print(L"Error: output file \"" + name + L"\" must be named *" + std::wstring(extension) +
              L": the command writes that kind of file\n");
        return false;
    }
    return true;
}

std::wstring HostSession::nativeName(const std::filesystem::path& path) {
    // The path's bytes are UTF-8 whatever the process locale.
    return fromUtf8(path.string());
}

bool HostSession::nextInput(std::wstring& line) {
    if (m_next >= m_pending.size()) return false;
    line = m_pending[m_next++];
    return true;
}

void HostSession::addHostCommand(const std::wstring& name, const std::wstring& help,
                                 Handler handler) {
    std::wstring key = name;
    key = wc::toUpper(key);
    m_commands[key] = {help, std::move(handler)};
}

int HostSession::runScript(std::istream& script) {
    // Read whole first, as a data file is: UTF-16, with its mark or without,
    // is known by its first line and that line's end together.
    const std::string bytes{std::istreambuf_iterator<char>(script), {}};
    if (wc::isUtf16Text(bytes)) {
        print(L"Error: the script is UTF-16, which is not supported: save it as UTF-8\n");
        return 2;
    }
    std::istringstream lines(bytes);
    std::string raw;
    std::size_t number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // A mark a Windows editor put before the first line is not a command.
        if (number == 1) raw.erase(0, raw.size() - wc::withoutUtf8Bom(raw).size());
        // A line that is not UTF-8 would run with its bytes replaced: it
        // stops the script before anything runs.
        if (!wc::isValidUtf8(raw)) {
            print(L"Error: line " + std::to_wstring(number) +
                  L" of the script is not valid UTF-8\n");
            return 1;
        }
        m_pending.push_back(fromUtf8(raw));
    }
    while (m_next < m_pending.size()) {
        std::size_t lineNo = m_next + 1;
        std::wstring line = m_pending[m_next++];
        if (!runLine(line)) {
            print(L"The script stopped at line " + std::to_wstring(lineNo) + L"\n");
            endOpenUndoGroups();
            return 1;
        }
    }
    endOpenUndoGroups();
    return 0;
}

void HostSession::endOpenUndoGroups() {
    // A group of commands begun by UNDO _BE and not ended by the script ends
    // with it, as the host ends one at the end of a script.
    std::unique_ptr<ZcApDocumentIterator> docs(zcDocManager->newZcApDocumentIterator());
    for (; docs && !docs->done(); docs->step())
        if (docs->document()->database()->endUndoStep())
            print(std::wstring(L"The group begun by UNDO _BE in \"") +
                  docs->document()->docTitle() + L"\" is ended with the script\n");
}

bool HostSession::runLine(const std::wstring& line) {
    std::vector<std::wstring> words = splitCommandLine(line);
    if (words.empty() || words[0][0] == L';' || words[0][0] == L'#') return true;
    print(L"Command: " + line + L"\n");
    m_commandOutputs.clear();
    // Only the command the script typed is timed; what it sends runs inside it.
    struct Timed {
        HostSession& s;
        Timed(HostSession& session, const std::wstring& typed) : s(session) {
            if (s.m_commandDepth++ == 0)
                s.m_progress->begin(typed.size() > 80 ? typed.substr(0, 80) + L"..." : typed);
        }
        ~Timed() {
            if (--s.m_commandDepth == 0) s.m_progress->end();
        }
    } timed(*this, line);
    return runCommand(words);
}

namespace {

// How a command stands to the undo history of the drawing current as it
// starts.
enum class UndoRole {
    kStep,     // its changes are one group, a step of its own
    kJoins,    // its changes join the step before it: SAVE's settings
    kOutside,  // it works on the history itself: UNDO, HISTORY
};

UndoRole undoRoleOf(const std::wstring& key) {
    if (key == L"UNDO" || key == L"HISTORY") return UndoRole::kOutside;
    if (joinsStepBefore(key)) return UndoRole::kJoins;
    return UndoRole::kStep;
}

}  // namespace

bool joinsStepBefore(const std::wstring& command) {
    return command == L"SAVE";
}

// The frame every command runs in, the host's own and the modules': one undo
// group of the drawing current as it starts (a command that changed nothing
// leaves none; one that made another drawing current ends its group there);
// a write to an object open only for reading, which the host would have
// ended the program at, fails the command; and a command that fails leaves
// the drawing as it was, its group taken back, and the output folder as it
// was, the files it wrote removed or put back (each named). The history's
// bound, once passed, is said once for the drawing.
class HostSession::CommandFrame {
public:
    CommandFrame(HostSession& session, const std::wstring& typed, const ZCHAR* name, UndoRole role,
                 bool module)
        : m_session(session), m_typed(typed), m_role(role), m_module(module) {
        ZcApDocument* doc = zcDocManager->curDocument();
        m_db = doc && role != UndoRole::kOutside ? doc->database() : nullptr;
        if (m_db) {
            m_stamp = m_db->changeStamp();
            m_recording = m_db->undoRecording();
            // Only a group the command begins is its own: one already open
            // (a module's, say) holds what came before it too.
            m_own = m_db->undoGroupDepth() == 0;
            m_db->startUndoGroup(name);
        }
        m_refused = zcdbRefusedWriteCount();
        m_files = m_session.m_outputFiles->begin();
    }
    CommandFrame(const CommandFrame&) = delete;
    CommandFrame& operator=(const CommandFrame&) = delete;
    ~CommandFrame() {
        endGroup();
        settleFiles(true);
    }

    // Runs the command's body; one that throws fails with its reason, and
    // never ends the program.
    template <class Body>
    bool run(Body&& body) {
        try {
            return body();
        } catch (const std::exception& e) {
            m_session.print(L"Error: command " + m_typed + L" failed: " + thrownReason(e) + L"\n");
            return false;
        }
    }

    // Ends the command that answered `ok`: true when it succeeded.
    bool end(bool ok) {
        ok = endDrawing(ok);
        settleFiles(ok);
        return ok;
    }

    // Whether what the command sent to run after it goes unrun: it would work
    // on what the command changed, which is taken back or wrote where it
    // should not have.
    bool dropsSent() const { return m_dropsSent || m_takenBack; }

private:
    // The drawing's part of ending the command.
    bool endDrawing(bool ok) {
        endGroup();
        const std::uint64_t refusedNow = zcdbRefusedWriteCount();
        if (refusedNow != m_refused) {
            zcdbGiveBackRefusedWrites();
            const wchar_t* outcome = L"the objects are as they were filed";
            const bool undone = takeBack();
            if (m_module) {
                if (recordingOff())
                    outcome =
                        L"undo recording is off: what it changed stays, but the objects so "
                        L"written are as they were filed";
                else if (undone)
                    outcome = L"what the command changed is undone";
                else
                    outcome = L"what it changed could not be undone";
            }
            m_session.print(refusedWriteError(m_typed, refusedNow - m_refused, outcome));
            m_dropsSent = true;
            return false;
        }
        if (!ok) {
            if (changed() || (recordingOff() && m_db->changeStamp() != m_stamp)) {
                if (recordingOff())
                    m_session.print(L"Undo recording is off: what " + m_typed +
                                    L" changed before it failed stays in the drawing\n");
                else if (takeBack())
                    m_session.print(L"What " + m_typed +
                                    L" changed is undone: the drawing is as it was before it\n");
                else
                    m_session.print(L"What " + m_typed + L" changed could not be undone\n");
            }
            return false;
        }
        if (m_role == UndoRole::kJoins && changed()) m_db->joinLastUndoGroupToStep();
        sayHistoryBound();
        return true;
    }
    // The files the command wrote stay when it succeeded; when it failed
    // they are taken back, and each so taken, or left, is named.
    void settleFiles(bool ok) {
        if (m_filesSettled) return;
        m_filesSettled = true;
        if (ok) {
            m_session.m_outputFiles->keep(m_files);
            return;
        }
        for (const std::wstring& line : m_session.m_outputFiles->takeBack(m_files, m_typed))
            m_session.print(line + L"\n");
    }
    void endGroup() {
        if (!m_db || m_ended) return;
        m_ended = true;
        // A command that closed its drawing has no group left to end.
        if (!zcDocManager->document(m_db)) {
            m_db = nullptr;
            return;
        }
        m_db->endUndoGroup();
        m_recording = m_recording && m_db->undoRecording();
        if (m_own) m_empty = m_db->dropEmptyUndoGroup();
    }
    // Whether the drawing's undo recording was off at the command's start
    // or end: what it changed then is in no group.
    bool recordingOff() const { return m_db && !m_recording; }
    // The command's own group holds a change.
    bool changed() const { return m_db && m_recording && m_own && !m_empty; }
    // Takes back what the command changed: false when it cannot be.
    bool takeBack() {
        if (!m_db || !m_recording || !m_own) return false;
        m_takenBack = m_empty || m_db->rollBackLastUndoGroup() == Zcad::eOk;
        return m_takenBack;
    }
    void sayHistoryBound() {
        if (!m_db || m_db->undoStepsDropped() == 0 ||
            !m_session.m_historyBoundSaid.insert(m_db->serial()).second)
            return;
        m_session.print(L"The undo history of this drawing passed its limit of " +
                        std::to_wstring(m_db->undoHistoryLimit() >> 20) +
                        L" MB: its oldest steps are no longer kept\n");
    }

    HostSession& m_session;
    std::wstring m_typed;
    UndoRole m_role;
    bool m_module;
    ZcDbDatabase* m_db = nullptr;
    std::uint64_t m_refused = 0, m_stamp = 0;
    bool m_recording = false, m_own = false, m_ended = false, m_empty = false, m_takenBack = false,
         m_dropsSent = false, m_filesSettled = false;
    // Where the command's outputs begin among those noted.
    std::size_t m_files = 0;
};

bool HostSession::runCommand(const std::vector<std::wstring>& words) {
    std::wstring key = wc::toUpper(words[0]);
    auto it = m_commands.find(key);
    // "_NAME" asks for the host's own (global) name, as strings sent for execution do.
    if (it == m_commands.end() && key.size() > 1 && key[0] == L'_')
        it = m_commands.find(key.substr(1));
    if (it != m_commands.end()) return runHostCommand(it->first, it->second, words);
    if (const ZcEdCommand* cmd = zcedRegCmds->lookupCmd(words[0].c_str()))
        return runModuleCommand(*cmd, words);
    print(L"Error: unknown command: " + words[0] + L"\n");
    return false;
}

bool HostSession::runHostCommand(const std::wstring& key, const Command& command,
                                 const std::vector<std::wstring>& words) {
    CommandFrame frame(*this, words[0], key.c_str(), undoRoleOf(key), false);
    return frame.end(frame.run([&] { return command.handler(*this, words); }));
}

// A module's command is announced to the editor's reactors and runs inside a
// lock of the current document; then the strings it sent for execution run
// as command lines, each a command of its own.
bool HostSession::runModuleCommand(const ZcEdCommand& cmd, const std::vector<std::wstring>& words) {
    const ZCHAR* name = cmd.globalName.c_str();
    ZcEditor* editor = zcedEditor();
    ZcApDocument* doc = zcDocManager->curDocument();
    ZcDbDatabase* db = doc ? doc->database() : nullptr;
    // A module may have taken the editor out of the system registry.
    if (editor) editor->notifyCommandWillStart(name);
    const bool locked = doc && zcDocManager->lockDocument(doc, ZcAp::kWrite, name,
                                                          cmd.localName.c_str()) == Zcad::eOk;
    bool ok = false;
    {
        CommandFrame frame(*this, words[0], name, UndoRole::kStep, true);
        zcedCommandLine().clearInputErrors();
        ok = frame.run([&] {
            cmd.run();
            return true;
        });
        // An answer of the script that did not fit, or a missing one, fails the command.
        if (!zcedCommandLine().inputErrors().empty()) {
            print(L"Error: command " + words[0] + L" did not get the input it asked for\n");
            ok = false;
        }
        ok = frame.end(ok);
        if (frame.dropsSent()) zcDocManager->takeSentStrings();
    }
    if (locked && zcDocManager->document(db)) zcDocManager->unlockDocument(doc);
    if (editor) {
        if (ok)
            editor->notifyCommandEnded(name);
        else
            editor->notifyCommandFailed(name);
    }
    for (const auto& sent : zcDocManager->takeSentStrings()) {
        print(L"Sent: " + sent.text + L"\n");
        if (!runLine(sent.text)) ok = false;
    }
    return ok;
}

void HostSession::registerBuiltins() {
    addHostCommand(L"LOAD", L"LOAD <module file> - load a module",
                   [](HostSession& s, const auto& a) {
                       if (a.size() != 2) {
                           s.print(L"Error: LOAD takes one module file name\n");
                           return false;
                       }
                       std::vector<std::wstring> before = classLines();
                       if (!zcrxLoadModule(a[1].c_str(), false)) {
                           s.print(L"Error: " + zcrxDynamicLinker()->lastError() + L"\n");
                           return false;
                       }
                       // What the load added is what the module registered.
                       std::vector<std::wstring> added;
                       for (const std::wstring& line : classLines())
                           if (std::find(before.begin(), before.end(), line) == before.end())
                               added.push_back(line);
                       auto known = moduleClasses().find(upper(a[1]));
                       if (known == moduleClasses().end() || !added.empty())
                           moduleClasses()[upper(a[1])] = added;
                       s.print(L"Loaded " + a[1] + L"\n");
                       return true;
                   });
    addHostCommand(L"UNLOAD", L"UNLOAD <module file> - unload a module",
                   [](HostSession& s, const auto& a) {
                       if (a.size() != 2) {
                           s.print(L"Error: UNLOAD takes one module file name\n");
                           return false;
                       }
                       // A library kept open would keep the module in the process.
                       s.demoLibraries().closeAll();
                       if (!zcrxUnloadModule(a[1].c_str())) {
                           s.print(L"Error: " + zcrxDynamicLinker()->lastError() + L"\n");
                           return false;
                       }
                       // A module loaded more than once loses one load; one that
                       // another loaded module needs was refused above.
                       if (zcrxDynamicLinker()->isAppLoaded(a[1].c_str())) {
                           s.print(a[1] +
                                   L" stays loaded: it was loaded more than once, and each "
                                   L"UNLOAD takes back one load\n");
                           return true;
                       }
                       s.print(L"Unloaded " + a[1] + L"\n");
                       return true;
                   });
    addHostCommand(L"MODULES", L"MODULES - list the loaded modules",
                   [](HostSession& s, const auto&) {
                       for (const std::wstring& m : zcrxDynamicLinker()->loadedModules())
                           s.print(L"  " + m + L"\n");
                       return true;
                   });
    addHostCommand(
        L"CLASSES",
        L"CLASSES [ALL] - the classes each loaded module registered; ALL: every registered class",
        [](HostSession& s, const auto& a) {
            if (a.size() > 2 || (a.size() == 2 && upper(a[1]) != L"ALL")) {
                s.print(L"Error: CLASSES takes nothing or ALL\n");
                return false;
            }
            std::vector<std::wstring> all = classLines();
            if (a.size() == 2) {
                for (const std::wstring& line : all) s.print(L"  " + line + L"\n");
                return true;
            }
            std::size_t fromModules = 0;
            for (const std::wstring& module : zcrxDynamicLinker()->loadedModules()) {
                auto it = moduleClasses().find(upper(module));
                if (it == moduleClasses().end()) {
                    s.print(module + L": not loaded by LOAD; its classes are not known\n");
                    continue;
                }
                std::vector<std::wstring> still;
                for (const std::wstring& line : it->second)
                    if (std::find(all.begin(), all.end(), line) != all.end()) still.push_back(line);
                for (const CRuntimeClass* c : records()) {
                    const std::wstring line = recordLine(c);
                    if (recordModule(c) == upper(module) &&
                        std::find(still.begin(), still.end(), line) == still.end())
                        still.push_back(line);
                }
                s.print(module + L": " + std::to_wstring(still.size()) + L" class(es)\n");
                for (const std::wstring& line : still) s.print(L"  " + line + L"\n");
                fromModules += still.size();
            }
            s.print(L"Host: " + std::to_wstring(all.size() - std::min(all.size(), fromModules)) +
                    L" class(es) of its own (CLASSES ALL lists every class)\n");
            return true;
        });
    addHostCommand(L"ECHO", L"ECHO <text> - print a text", [](HostSession& s, const auto& a) {
        std::wstring text;
        for (std::size_t i = 1; i < a.size(); ++i) text += (i > 1 ? L" " : L"") + a[i];
        s.print(text + L"\n");
        return true;
    });
    addHostCommand(L"HELP", L"HELP - list the commands", [](HostSession& s, const auto&) {
        for (auto& [name, cmd] : s.m_commands) s.print(L"  " + cmd.help + L"\n");
        for (const ZcEdCommand* c : zcedRegCmds->commands())
            s.print(L"  " + c->globalName + L" (" + c->groupName + L")\n");
        return true;
    });
}

}  // namespace dozuv
