#!/usr/bin/env bash
# Checks that every source and every public header compiles on its own.
# Unity batches and precompiled headers hide a missing include (a batch-mate
# or the precompiled header brings it), and the next change to a batch, or a
# build with TQ_UNITY=OFF, TQ_PCH=OFF or another compiler, then fails. This
# configures a folder without either and parses each source, and each public
# header in a file of its own, with the flags of its library (syntax only).
#   scripts/check-includes.sh [build folder] [jobs] [git revision]
# With a revision only the sources and headers changed since it are parsed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-includes}"
jobs="${2:-$(nproc)}"
since="${3:-}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTQ_PCH=OFF -DTQ_UNITY=OFF \
  -DTQ_BENCH=ON >/dev/null
exec python3 - "$root" "$build" "$jobs" "$since" <<'EOF'
import json, os, re, shlex, subprocess, sys, tempfile
from concurrent.futures import ThreadPoolExecutor

root, build, jobs, since = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
changed = None
if since:
    diff = subprocess.run(["git", "-C", root, "diff", "--name-only", since, "--"], capture_output=True,
                          text=True, check=True).stdout.split()
    changed = {os.path.realpath(os.path.join(root, f)) for f in diff}
commands = json.load(open(os.path.join(build, "compile_commands.json")))

def syntax_only(args):
    out, skip = [], False
    for a in args:
        if skip:
            skip = False
            continue
        if a in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if a in ("-c", "-MD", "-MMD"):
            continue
        out.append(a)
    return out + ["-fsyntax-only"]

jobs_list = []  # (what, args, cwd, stdin text or None)
# Flags of one source per staged include folder, for its headers.
stage_flags = {}
for c in commands:
    # The layering tests are meant not to compile.
    if not c["file"].endswith((".cpp", ".cc", ".cxx")) or "/tests/layering/" in c["file"]:
        continue
    args = shlex.split(c["command"]) if "command" in c else c["arguments"]
    args = syntax_only(args)
    if changed is None or os.path.realpath(c["file"]) in changed:
        jobs_list.append((os.path.relpath(c["file"], root), args, c["directory"], None))
    for a in args:
        m = re.match(r"-I(.*/include/[^/]+)$", a)
        if m and m.group(1).startswith(build):
            stage_flags.setdefault(m.group(1), (args, c["directory"]))

for stage, (args, cwd) in sorted(stage_flags.items()):
    # The library that owns this folder also compiles its headers with it.
    for dirpath, _, files in os.walk(stage):
        for f in sorted(files):
            if not f.endswith(".h"):
                continue
            rel = os.path.relpath(os.path.join(dirpath, f), stage)
            if changed is not None and os.path.realpath(os.path.join(dirpath, f)) not in changed:
                continue
            base = [a for a in args if not a.endswith((".cpp", ".cc", ".cxx"))]
            jobs_list.append((f"{os.path.basename(stage)}: {rel}", base + ["-x", "c++", "-"], cwd,
                              f'#include "{rel}"\n'))

def run(job):
    what, args, cwd, text = job
    p = subprocess.run(args, cwd=cwd, input=text, capture_output=True, text=True)
    return what, p.returncode, p.stderr

failed = 0
with ThreadPoolExecutor(jobs) as pool:
    for what, rc, err in pool.map(run, jobs_list):
        if rc:
            failed += 1
            first = next((l for l in err.splitlines() if "error" in l), err.strip()[:200])
            print(f"{what}: {first}")
print(f"{len(jobs_list)} sources and headers parsed on their own, {failed} failed")
sys.exit(1 if failed else 0)
EOF
