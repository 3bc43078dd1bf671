#pragma once
// The files the running commands write to the output folder, noted as each
// command names an output: one that fails takes back what it wrote,
// removing the files it made and putting back those it replaced. A file
// standing at a named output is kept aside as the command names it (a hard
// link under a hidden name beside it, a copy where the folder takes no
// links), which holds it as it was: every writer puts a new file in the
// name's place and never writes into the old one. What a run killed in the
// middle of a command kept aside is found by a later one: the kept copy's
// name tells which process kept it, and one that no longer runs never lets
// it go.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace dozuv {

class HostOutputFiles {
public:
    HostOutputFiles() = default;
    HostOutputFiles(const HostOutputFiles&) = delete;
    HostOutputFiles& operator=(const HostOutputFiles&) = delete;
    // Lets go of whatever is still kept aside.
    ~HostOutputFiles();

    // A command starts: its outputs are those noted from the mark answered
    // on (a command run inside another notes after the outer one's).
    std::size_t begin();
    // Notes the output `name` at `path` of the running command; with none
    // running, nothing is noted. Something at `path` that no writer may
    // replace (a FIFO, a device, a socket) refuses the output: the answer
    // says what stands there, empty when the output may be written.
    std::wstring note(const std::wstring& name, const std::filesystem::path& path);
    // Whether the running command has yet to look for what ended runs left
    // in its output folder: true once for each command begun with none
    // running.
    bool sweepDue();
    // What runs that no longer run kept aside in `folder` and never let go
    // is let go: removed where the file it was kept for stands, put back in
    // its place where none does. A line for each, saying what was done.
    static std::vector<std::wstring> sweep(const std::filesystem::path& folder);
    // The command begun at `mark` succeeded: what was kept aside for it is
    // let go.
    void keep(std::size_t mark);
    // It failed: what it wrote is taken back. A line for each file it wrote,
    // removed or put back, or left where that cannot be done (saying why).
    std::vector<std::wstring> takeBack(std::size_t mark, const std::wstring& command);

private:
    // What stood at an output's name when the command named it.
    enum class Was { kNothing, kFile, kOther };
    struct Output {
        std::wstring name;
        std::filesystem::path path;
        Was was = Was::kNothing;
        // The file's identity then (device, inode): the same one there at
        // the end is a file the command did not write.
        std::uint64_t device = 0, inode = 0;
        // Where it is kept aside; empty when it could not be (`why`).
        std::filesystem::path kept;
        std::wstring why;
    };
    static void keepAside(Output& output);
    static std::wstring takeBack(const Output& output, const std::wstring& command);
    void end(std::size_t mark);

    std::vector<Output> m_outputs;
    int m_running = 0;
    bool m_swept = false;
};

}  // namespace dozuv
