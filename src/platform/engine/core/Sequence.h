#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace brenko {

class Scheduler;
struct SequenceRun;

enum class Clock { Game, Real };

// A timed sequence: a coroutine of steps with waits between them.
//
//     Sequence Splash::LoadScene() { co_await Wait(13); ... }
//     StartSequence(LoadScene());
//
// A sequence does nothing until it is started on a behaviour; starting it
// runs its steps up to the first wait inside the starting call. Awaiting a
// sequence from another runs it as one step, to its end, as part of the same
// run: the run dies as a whole with its behaviour's object.
class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        SequenceRun* run = nullptr;
        std::coroutine_handle<> continuation;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // The awaiting sequence goes on, unless a missing reference stopped
        // the run (Scheduler.cpp).
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        // A MissingReference stops the whole run, which the scheduler then
        // reports; any other exception ends the program.
        void unhandled_exception();
    };

    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        handle_.promise().run = parent.promise().run;
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() noexcept {}

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Suspends the awaiting sequence for `seconds` on `clock`; NextFrame resumes
// it in the next frame whatever the time scale.
struct WaitAwaiter {
    Clock clock;
    double seconds;
    bool nextFrame = false;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const;
    void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(double gameSeconds) { return {Clock::Game, gameSeconds}; }
inline WaitAwaiter WaitRealtime(double realSeconds) { return {Clock::Real, realSeconds}; }
inline WaitAwaiter NextFrame() { return {Clock::Game, 0, true}; }

}  // namespace brenko
