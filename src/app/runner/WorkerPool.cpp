/*
 * Hands numbered jobs to forked child processes and gathers their results over pipes. Each worker
 * has one pipe for job numbers and one for answers, and holds at most one job at a time, so
 * neither side has to match answers to jobs. The parent polls the busy workers, collects the
 * pieces of each answer and hands out the next number once an answer is whole. Run drives the pool
 * in a fixed order: Start, Collect until all is reported, then Stop.
 */
#include "app/runner/WorkerPool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>
#include <vector>

namespace brenko {

namespace {

// A worker's answer to one job: its exit and two lengths, then the texts.
struct Header {
    // Sent as raw memory: both ends are forks of one program and so share its layout, 24 bytes in
    // all.
    int64_t exit;
    uint64_t outSize;
    uint64_t errSize;
};

// A pipe may take only part of the data, so this goes on from where the last write stopped. A size
// of 0 succeeds without a write, as for an empty text.
bool WriteAll(int fd, const void* data, size_t size) {
    auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= size_t(n);
    }
    return true;
}

bool ReadAll(int fd, void* data, size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        ssize_t n = read(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        // A read of 0 is the end of input. It counts as failure, which is how WorkerMain's loop
        // learns that there are no more jobs.
        if (n <= 0) return false;
        bytes += n;
        size -= size_t(n);
    }
    return true;
}

// Takes job numbers until the parent closes its end, answering each.
[[noreturn]] void WorkerMain(int jobs, int answers, const WorkerPool::Job& job) {
    uint64_t index;
    while (ReadAll(jobs, &index, sizeof index)) {
        WorkerPool::Result result = job(size_t(index));
        Header header{result.exit, result.out.size(), result.err.size()};
        if (!WriteAll(answers, &header, sizeof header) || !WriteAll(answers, result.out.data(), result.out.size()) ||
            !WriteAll(answers, result.err.data(), result.err.size()))
            break;
    }
    // No exit handlers or static destructors: they belong to the parent.
    _exit(0);
}

struct Worker {
    pid_t pid = -1;
    int jobs = -1;     // parent writes job numbers
    int answers = -1;  // parent reads answers
    size_t current = 0;
    bool busy = false;
    std::string received;
};

// A whole answer at the front of `received`, taken off it.
bool TakeAnswer(std::string& received, WorkerPool::Result& result) {
    Header header{};
    if (received.size() < sizeof header) return false;
    std::memcpy(&header, received.data(), sizeof header);
    // With 5 bytes of output and no error text the answer is 24 + 5 + 0 = 29 bytes; until that
    // many have arrived `received` is left as it is.
    size_t total = sizeof header + header.outSize + header.errSize;
    if (received.size() < total) return false;
    result.exit = int(header.exit);
    result.out = received.substr(sizeof header, header.outSize);
    result.err = received.substr(sizeof header + header.outSize, header.errSize);
    received.erase(0, total);
    return true;
}

// Also reaps the process, so it must run once per dead worker and before its pid is dropped.
std::string HowItEnded(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (WIFSIGNALED(status)) return "worker ended by signal " + std::to_string(WTERMSIG(status)) + "\n";
    return "worker ended without a result\n";
}

class Pool {
public:
    Pool(size_t count, const WorkerPool::Job& job, int crashExit) : count_(count), job_(job), crashExit_(crashExit) {}

    // Each worker gets its first job only after all have been spawned.
    void Start(size_t workers) {
        for (size_t i = 0; i < workers; ++i) workers_.push_back(Spawn());
        for (Worker& w : workers_) Hand(w);
    }

    // Waits for answers; returns false once every job has one.
    bool Collect(std::map<size_t, WorkerPool::Result>& finished) {
        std::vector<pollfd> polls;
        // Idle workers are skipped, so a poll slot is not a worker's index: with workers 0 and 2
        // busy, `which` is {0, 2}.
        std::vector<size_t> which;
        for (size_t i = 0; i < workers_.size(); ++i) {
            if (!workers_[i].busy) continue;
            polls.push_back({workers_[i].answers, POLLIN, 0});
            which.push_back(i);
        }
        if (polls.empty()) return false;
        // An interrupted wait is no failure: nothing is read in that round and the caller asks
        // again.
        if (poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR)
            throw std::runtime_error("cannot wait for the workers");
        // Tests for any event, not just POLLIN: a dead worker may show only as a hangup, and Read
        // must see that too.
        for (size_t k = 0; k < polls.size(); ++k)
            if (polls[k].revents) Read(workers_[which[k]], finished);
        return true;
    }

    void Stop() {
        for (Worker& w : workers_) Retire(w);
    }

private:
    Worker Spawn() {
        int jobs[2], answers[2];
        if (pipe(jobs) != 0 || pipe(answers) != 0) throw std::runtime_error("cannot make pipes for a worker");
        pid_t pid = fork();
        if (pid < 0) throw std::runtime_error("cannot start a worker process");
        if (pid == 0) {
            close(jobs[1]);
            close(answers[0]);
            for (Worker& other : workers_) {
                close(other.jobs);
                close(other.answers);
            }
            WorkerMain(jobs[0], answers[1], job_);
        }
        close(jobs[0]);
        close(answers[1]);
        Worker w;
        w.pid = pid;
        w.jobs = jobs[1];
        w.answers = answers[0];
        return w;
    }

    // Leaves the worker idle when no numbers are left. `next_` moves on only after the number is
    // written, and `current` keeps it because the answer itself does not carry it.
    void Hand(Worker& w) {
        if (next_ >= count_) return;
        uint64_t index = next_;
        if (!WriteAll(w.jobs, &index, sizeof index)) return;
        w.current = next_++;
        w.busy = true;
    }

    void Read(Worker& w, std::map<size_t, WorkerPool::Result>& finished) {
        char buffer[65536];
        ssize_t n = read(w.answers, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) return;
        // The worker went away before its answer was whole. Its job gets the crash result and is
        // not run again, since `next_` is already past it; a partial answer goes with the replaced
        // Worker.
        if (n <= 0) {
            finished[w.current] = {crashExit_, "", HowItEnded(w.pid)};
            close(w.jobs);
            close(w.answers);
            w = Spawn();
            Hand(w);
            return;
        }
        w.received.append(buffer, size_t(n));
        WorkerPool::Result result;
        // One read brings at most 65536 bytes, so a long answer takes several rounds, and the
        // worker stays busy until the last of them.
        if (!TakeAnswer(w.received, result)) return;
        finished[w.current] = std::move(result);
        w.busy = false;
        Hand(w);
    }

    void Retire(Worker& w) {
        if (w.pid < 0) return;
        // Closing comes before waiting: the worker leaves its loop when its job pipe ends, and
        // waitpid first would wait for a process that is itself waiting.
        close(w.jobs);
        close(w.answers);
        while (waitpid(w.pid, nullptr, 0) < 0 && errno == EINTR) {}
        w.pid = -1;
    }

    size_t count_;
    const WorkerPool::Job& job_;
    int crashExit_;
    size_t next_ = 0;
    std::vector<Worker> workers_;
};

}  // namespace

void WorkerPool::Run(size_t count, const Job& job, const Done& done, int crashExit) const {
    Pool pool(count, job, crashExit);
    // No more workers than jobs; a count of 0 starts none and skips the loop below.
    pool.Start(std::min(count, size_t(workers_)));
    std::map<size_t, Result> finished;
    size_t reported = 0;
    bool waiting = true;
    while (reported < count && waiting) {
        waiting = pool.Collect(finished);
        // Reports the unbroken run that starts at `reported`. If job 2 ends first it stays in the
        // map; once 0 and 1 are there too, all three are reported in one go.
        for (auto it = finished.find(reported); it != finished.end(); it = finished.find(reported)) {
            done(reported, it->second);
            finished.erase(it);
            ++reported;
        }
    }
    pool.Stop();
}

}  // namespace brenko
