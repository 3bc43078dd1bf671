/*
 * Times one command at a time and writes its progress lines to a stream. The calling thread marks
 * the start, phases, counts and end, while a watcher thread sleeps until the next line is due.
 * Both print through the same report routine and share their state under one mutex.
 */
#include "host/hostprogress.h"

#include <cstdio>

#include "host/demokit/dozuvvisibletext.h"
#include "wincore/codepage.h"

namespace dozuv {

HostProgress::HostProgress(std::ostream& stream) : m_stream(stream) {}

HostProgress::~HostProgress() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    // The lock is dropped before the join, since the watcher must take it again to leave its wait
    // and see m_stop.
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void HostProgress::setTimes(std::chrono::milliseconds delay, std::chrono::milliseconds interval) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_delay = delay;
    m_interval = interval;
}

void HostProgress::begin(const std::wstring& command) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_command = command;
        m_phase.clear();
        m_running = true;
        m_announced = false;
        m_started = m_reported = Clock::now();
        // Started by the first command and reused by later ones; it blocks on the mutex until this
        // block ends.
        if (!m_thread.joinable()) m_thread = std::thread([this] { watch(); });
    }
    m_wake.notify_all();
}

void HostProgress::end() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_running) return;
    if (m_announced) {
        m_phase.clear();
        m_total = 0;
        report("done");
    }
    m_running = false;
}

void HostProgress::phase(const std::wstring& what) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_running || what == m_phase) return;
    m_phase = what;
    m_done = m_total = 0;
    // Once the command is known to be long, each step is said as it starts.
    if (m_announced) report(nullptr);
}

void HostProgress::step(long long done, long long total) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_done = done;
    m_total = total;
}

// A null state gives a running line, such as "dozuv: X: drawing, 3 of 10 (2.0 s)"; "done" gives
// "dozuv: X: done in 2.4 s".
void HostProgress::report(const char* state) {
    const double seconds = std::chrono::duration<double>(Clock::now() - m_started).count();
    char time[32];
    std::snprintf(time, sizeof time, "%.1f s", seconds);
    m_stream << "dozuv: " << wc::toUtf8(visibleText(m_command));
    if (!m_phase.empty()) m_stream << ": " << wc::toUtf8(visibleText(m_phase));
    if (!state && m_total > 0) m_stream << ", " << m_done << " of " << m_total;
    if (state)
        m_stream << ": " << state << " in " << time << "\n";
    else
        m_stream << " (" << time << ")\n";
    m_stream.flush();
    m_announced = true;
    m_reported = Clock::now();
}

void HostProgress::watch() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stop) {
        if (!m_running) {
            m_wake.wait(lock);
            continue;
        }
        // With the default times the first line comes at 2 s and the next at 12 s; a phase
        // reported at 5 s moves that to 15 s.
        const Clock::time_point due = m_announced ? m_reported + m_interval : m_started + m_delay;
        if (Clock::now() >= due) {
            report(nullptr);
            continue;
        }
        m_wake.wait_until(lock, due);
    }
}

}  // namespace dozuv
