#pragma once
// The host program's session: runs a script of commands, the host's own and
// those that modules add to the command stack, and writes what it produced to
// an output folder.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class ZcEdCommand;

namespace dozuv {

class DemoLibraries;
class HostOutputFiles;
class HostProgress;

class HostSession {
public:
    explicit HostSession(std::filesystem::path outputFolder);
    ~HostSession();

    // Runs every command of the script; stops at the first failing one.
    // Returns the process exit code: 0 when every command succeeded, 1 when
    // one failed, 2 when the script cannot be read (UTF-16) and nothing ran.
    int runScript(std::istream& script);
    // Runs one command line; false (with a message in the transcript) on failure.
    bool runLine(const std::wstring& line);

    const std::wstring& transcript() const { return m_transcript; }
    // Closes the drawings and writes the transcript (once; the destructor
    // does it when it was not done). False when the transcript could not be
    // written.
    bool finish();
    // The transcript's file name in the output folder.
    static constexpr const wchar_t* kTranscriptName = L"transcript.txt";
    // A path made by outputPath as the wide name the drawing services take.
    static std::wstring nativeName(const std::filesystem::path& path);
    void print(const std::wstring& text);
    const std::filesystem::path& outputFolder() const { return m_out; }
    // Folder-confined path for an output file named by a script. Within one
    // command each output needs a name of its own: a second output of the
    // same name would replace the first. The running command's outputs are
    // noted: one that fails takes back what it wrote to them.
    bool outputPath(const std::wstring& name, std::filesystem::path& path);
    // The same for a file whose kind the command decides: its name must end
    // in `extension` (".png", any case), or a reader would take it for what
    // it is not.
    bool outputPath(const std::wstring& name, std::filesystem::path& path,
                    std::wstring_view extension);

    // Input files named by the script are read relative to the script's folder.
    void setScriptFolder(std::filesystem::path folder) { m_scriptFolder = std::move(folder); }
    std::filesystem::path inputPath(const std::wstring& name) const;

    // The progress of the running command on the standard error: a long
    // command says here what it does now ("triangulating 1000 points").
    HostProgress& progress() { return *m_progress; }
    void progress(const std::wstring& phase);
    void progressStep(long long done, long long total);

    // The demonstration libraries kept open for the session's commands.
    DemoLibraries& demoLibraries() { return *m_demoLibraries; }

    // Lines of the script not yet run: commands read their answers from here.
    bool nextInput(std::wstring& line);

    using Handler = std::function<bool(HostSession&, const std::vector<std::wstring>& args)>;
    void addHostCommand(const std::wstring& name, const std::wstring& help, Handler handler);

private:
    class CommandFrame;
    struct Command;
    void registerBuiltins();
    bool runCommand(const std::vector<std::wstring>& words);
    bool runHostCommand(const std::wstring& key, const Command& command,
                        const std::vector<std::wstring>& words);
    bool runModuleCommand(const ZcEdCommand& cmd, const std::vector<std::wstring>& words);
    // Ends the groups of commands that UNDO _BE began in the open drawings.
    void endOpenUndoGroups();
    std::filesystem::path m_out;
    std::wstring m_transcript;
    std::vector<std::wstring> m_pending;
    std::size_t m_next = 0;
    bool m_finished = false;
    bool m_transcriptWritten = false;
    struct Command {
        std::wstring help;
        Handler handler;
    };
    std::map<std::wstring, Command> m_commands;
    // The script's folder: relative input file names are read from there.
    std::filesystem::path m_scriptFolder;
    std::unique_ptr<HostProgress> m_progress;
    // The demonstration libraries the commands opened, open until a module
    // unloads or the session finishes.
    std::unique_ptr<DemoLibraries> m_demoLibraries;
    // The output names the running command has taken.
    std::set<std::wstring> m_commandOutputs;
    // The files the running commands write, for a failed one to take back.
    std::unique_ptr<HostOutputFiles> m_outputFiles;
    // Commands a command sent run inside its progress.
    int m_commandDepth = 0;
    // The drawings (by serial) whose history has said it passed its bound.
    std::set<std::uint32_t> m_historyBoundSaid;
};

// Whether what the command (its upper-case name) records joins the undo
// step before it: SAVE, whose changes are the modules' settings as the
// drawing is saved, none of the user's. A step is named by its other
// commands.
bool joinsStepBefore(const std::wstring& command);

std::vector<std::wstring> splitCommandLine(const std::wstring& line);
std::wstring fromUtf8(const std::string& s);
std::string toUtf8(const std::wstring& s);

}  // namespace dozuv
