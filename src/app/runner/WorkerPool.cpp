#include "app/runner/WorkerPool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace brenko {

namespace {

// What a worker sends back: two lengths, then the two texts.
struct Header {
    uint64_t outSize;
    uint64_t errSize;
};

void WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        size -= size_t(n);
    }
}

[[noreturn]] void WorkerMain(int fd, size_t index, const WorkerPool::Job& job) {
    WorkerPool::Result result = job(index);
    Header header{result.out.size(), result.err.size()};
    WriteAll(fd, reinterpret_cast<const char*>(&header), sizeof header);
    WriteAll(fd, result.out.data(), result.out.size());
    WriteAll(fd, result.err.data(), result.err.size());
    close(fd);
    // No exit handlers or static destructors: they belong to the parent.
    _exit(result.exit);
}

struct Worker {
    pid_t pid;
    int fd;
    std::string received;
};

WorkerPool::Result Decode(const Worker& worker, int status, int crashExit) {
    WorkerPool::Result result;
    Header header{};
    bool whole = worker.received.size() >= sizeof header;
    if (whole) {
        std::memcpy(&header, worker.received.data(), sizeof header);
        whole = worker.received.size() == sizeof header + header.outSize + header.errSize;
    }
    if (!whole || !WIFEXITED(status)) {
        result.exit = crashExit;
        result.err = WIFSIGNALED(status) ? "worker ended by signal " + std::to_string(WTERMSIG(status)) + "\n"
                                         : "worker ended without a result\n";
        return result;
    }
    result.exit = WEXITSTATUS(status);
    result.out = worker.received.substr(sizeof header, header.outSize);
    result.err = worker.received.substr(sizeof header + header.outSize, header.errSize);
    return result;
}

}  // namespace

void WorkerPool::Run(size_t count, const Job& job, const Done& done, int crashExit) const {
    std::map<size_t, Worker> running;
    std::map<size_t, Result> finished;
    size_t next = 0, reported = 0;
    while (reported < count) {
        while (next < count && running.size() < size_t(workers_)) {
            int fds[2];
            if (pipe(fds) != 0) throw std::runtime_error("cannot make a pipe for a worker");
            pid_t pid = fork();
            if (pid < 0) throw std::runtime_error("cannot start a worker process");
            if (pid == 0) {
                close(fds[0]);
                for (auto& [i, other] : running) close(other.fd);
                WorkerMain(fds[1], next, job);
            }
            close(fds[1]);
            running.emplace(next++, Worker{pid, fds[0], {}});
        }

        std::vector<pollfd> polls;
        std::vector<size_t> indices;
        for (auto& [i, worker] : running) {
            polls.push_back({worker.fd, POLLIN, 0});
            indices.push_back(i);
        }
        if (poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR)
            throw std::runtime_error("cannot wait for the workers");
        for (size_t k = 0; k < polls.size(); ++k) {
            if (!polls[k].revents) continue;
            Worker& worker = running.at(indices[k]);
            char buffer[65536];
            ssize_t n = read(worker.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                worker.received.append(buffer, size_t(n));
                continue;
            }
            // The worker closed its end: it is done.
            close(worker.fd);
            int status = 0;
            while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {}
            finished.emplace(indices[k], Decode(worker, status, crashExit));
            running.erase(indices[k]);
        }

        for (auto it = finished.find(reported); it != finished.end(); it = finished.find(reported)) {
            done(reported, it->second);
            finished.erase(it);
            ++reported;
        }
    }
}

}  // namespace brenko
