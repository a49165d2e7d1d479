#pragma once
// Runs the built program as a child process (no shell between), with stdout discarded and
// stderr kept in a file, so tests can wait for it, kill it at a chosen moment and read what it said.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace rd::test {

class ChildProgram {
public:
    /// Starts `program` with `args`; stderr goes to `stderrPath`.
    ChildProgram(const std::string& program, const std::vector<std::string>& args,
                 const std::string& stderrPath)
        : m_stderrPath(stderrPath) {
        std::vector<std::string> all{program};
        all.insert(all.end(), args.begin(), args.end());
        m_pid = ::fork();
        if (m_pid == 0) {
            int out = ::open("/dev/null", O_WRONLY);
            int err = ::open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out >= 0) ::dup2(out, 1);
            if (err >= 0) ::dup2(err, 2);
            std::vector<char*> argv;
            for (std::string& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
    }
    ~ChildProgram() {
        if (m_pid > 0 && !m_waited) {
            ::kill(m_pid, SIGKILL);
            Wait();
        }
    }
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    /// The exit status; -signal when a signal ended it.
    int Wait() {
        if (m_waited) return m_status;
        int raw = 0;
        while (::waitpid(m_pid, &raw, 0) < 0 && errno == EINTR) {
        }
        m_waited = true;
        m_status = WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? -WTERMSIG(raw) : -1000;
        return m_status;
    }
    /// True when it has already ended (its status then comes from Wait).
    bool Ended() {
        if (m_waited) return true;
        int raw = 0;
        pid_t r = ::waitpid(m_pid, &raw, WNOHANG);
        if (r != m_pid) return false;
        m_waited = true;
        m_status = WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? -WTERMSIG(raw) : -1000;
        return true;
    }
    void Kill() {
        if (!m_waited) ::kill(m_pid, SIGKILL);
    }
    std::vector<std::string> StderrLines() const {
        std::ifstream in(m_stderrPath);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

private:
    std::string m_stderrPath;
    pid_t m_pid = -1;
    bool m_waited = false;
    int m_status = -1000;
};

}  // namespace rd::test
