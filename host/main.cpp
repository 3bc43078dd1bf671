// dozuv: loads the modules into one process and runs a script of commands.
//   dozuv [--out <folder>] [<script file>]     (the script is read from
//   standard input when no file is given)
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "host/hostsession.h"
#include "zrx/rx.h"

int main(int argc, char** argv) {
    std::string out = "dozuv-out";
    std::string scriptPath;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--out" || a == "-o") && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--help" || a == "-h") {
            std::cout << "usage: dozuv [--out <folder>] [<script file>]\n";
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "dozuv: unknown option " << a << "\n";
            return 2;
        } else {
            scriptPath = a;
        }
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
