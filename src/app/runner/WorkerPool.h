#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace brenko {

// Runs numbered jobs in forked worker processes, handing each worker the
// next job as it finishes one. A job runs in its worker's process, so that
// no job touches the parent's memory and workers touch no one else's;
// results come back in job order whatever order the workers finish in.
// Call it from a process that runs no other threads at the time.
class WorkerPool {
public:
    struct Result {
        int exit = 0;
        std::string out;
        std::string err;
    };
    using Job = std::function<Result(size_t index)>;
    using Done = std::function<void(size_t index, const Result& result)>;

    explicit WorkerPool(int workers) : workers_(workers < 1 ? 1 : workers) {}

    // Runs job(0) .. job(count - 1), at most `workers` at a time, and calls
    // done(i, result) for i in order as soon as job i and those before it
    // are over. A job whose worker dies reports exit `crashExit` with a line
    // saying how the worker ended; a fresh worker takes the jobs left.
    void Run(size_t count, const Job& job, const Done& done, int crashExit) const;

private:
    int workers_;
};

}  // namespace brenko
