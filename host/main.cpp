// dozuv: loads the modules into one process and runs a script of commands.
//   dozuv [--out <folder>] [<script file> | -]     (the script is read from
//   standard input when no file is given); dozuv --help says more.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "host/hostsession.h"
#include "host/largepages.h"
#include "zrx/rx.h"

namespace {

constexpr const char* kDefaultOut = "dozuv-out";

void printHelp() {
    std::cout << "dozuv: the host program of the Velmora object layer. It loads the modules\n"
                 "(TqMathematics23.zrx ... TqStyles23.zrx) into one process, keeps drawings and\n"
                 "runs a script of commands, one a line: its own (drawing, pictures, reports,\n"
                 "demonstrations of each module) and those the modules add.\n"
                 "\n"
                 "usage: dozuv [--out <folder>] [<script file> | -]\n"
                 "  <script file>       the commands to run; without one, or with \"-\", the\n"
                 "                      script is read from standard input\n"
                 "  --out, -o <folder>  where every output goes (created when missing);\n"
                 "                      default ./"
              << kDefaultOut
              << "\n"
                 "  --help, -h          this text\n"
                 "\n"
                 "Commands: the script line HELP lists every command with its arguments\n"
                 "(echo HELP | dozuv). A line starting with \";\" or \"#\" is a comment. Numbers\n"
                 "take a decimal point (1.5); commas separate a point's coordinates (x,y[,z]).\n"
                 "Input files are read relative to the script's folder; outputs are plain file\n"
                 "names in the output folder, which also receives transcript.txt, everything\n"
                 "the session printed. Long commands report their progress on standard error\n"
                 "(every command and each of its phases with DOZUV_TIMINGS=1 set).\n"
                 "The first failing line stops the script with an \"Error:\" line.\n"
                 "Each command that changes a drawing is one step of its undo history (UNDO n\n"
                 "takes steps back); the history keeps up to 256 MB a drawing, its oldest\n"
                 "steps dropped beyond: DOZUV_UNDO_MEMORY=<megabytes> sets another limit.\n"
                 "DOZUV_UNDO_CHECK=1 checks the history as it records: an object changed while\n"
                 "open for write that the open's records do not give back as the open found it\n"
                 "(its pre-image put back, or its partial records taken back from its end, the\n"
                 "entries of entities appended to a block left to their append records) is\n"
                 "named with its class and the command on standard error, and the program\n"
                 "ends; DOZUV_UNDO_CHECK=report names every one and goes on.\n"
                 "\n";
    if (dozuv::kRestartsOnLargePages)
        std::cout
            << "Large pages: dozuv starts itself once more, with glibc.malloc.hugetlb=1\n"
               "added to GLIBC_TUNABLES, so that the C library keeps its heap on 2 MB\n"
               "pages (large drawings open much faster). The programs it starts get\n"
               "GLIBC_TUNABLES as it was given. DOZUV_SMALL_PAGES=1 turns this off and keeps\n"
               "the 4 KB pages, as does a GLIBC_TUNABLES that names glibc.malloc.hugetlb.\n"
               "\n";
    std::cout << "Exit codes: 0 every command succeeded; 1 a command failed or an output could\n"
                 "not be written; 2 the arguments were wrong or the script could not be read.\n";
}

}  // namespace

int main(int argc, char** argv) {
    // On 2 MB heap pages unless DOZUV_SMALL_PAGES=1 (dozuv --help says so).
    dozuv::restartOnLargePages(argv, "DOZUV_SMALL_PAGES");
    // A write past a file-size limit (ulimit -f) is then an error, as a full
    // disk is, that the command fails with and takes back; the signal would
    // end the program in the middle of it, its files left half-replaced.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string out = kDefaultOut;
    std::string scriptPath;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" || a == "-o") {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                std::cerr << "dozuv: " << a << " needs a folder name (dozuv --help)\n";
                return 2;
            }
            out = argv[++i];
        } else if (a == "--help" || a == "-h") {
            printHelp();
            return 0;
        } else if (a == "-") {
            scriptPath.clear();
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "dozuv: unknown option " << a << " (dozuv --help)\n";
            return 2;
        } else if (!scriptPath.empty()) {
            std::cerr << "dozuv: one script only: " << scriptPath << " and " << a << "\n";
            return 2;
        } else {
            scriptPath = a;
        }
    }
    // A folder opens as a stream that reads nothing: it would run as an
    // empty script and succeed.
    std::error_code ec;
    if (!scriptPath.empty() && std::filesystem::is_directory(scriptPath, ec)) {
        std::cerr << "dozuv: the script " << scriptPath << " is a folder: give the script file\n";
        return 2;
    }
    int rc;
    bool written;
    {
        dozuv::HostSession session(out);
        if (scriptPath.empty()) {
            rc = session.runScript(std::cin);
        } else {
            std::ifstream in(scriptPath, std::ios::binary);
            session.setScriptFolder(std::filesystem::absolute(scriptPath).parent_path());
            if (!in) {
                std::cerr << "dozuv: cannot read script " << scriptPath << "\n";
                return 2;
            }
            rc = session.runScript(in);
        }
        // Drawings close (modules hear it) and the transcript is written
        // before the modules unload.
        written = session.finish();
        zcrxDynamicLinker()->unloadAll();
    }
    if (rc != 0) std::cerr << "dozuv: script failed\n";
    // Output that could not be written is a failure, whatever the script did.
    if (!written) {
        std::cerr << "dozuv: cannot write " << out << "/transcript.txt\n";
        if (rc == 0) rc = 1;
    }
    return rc;
}
