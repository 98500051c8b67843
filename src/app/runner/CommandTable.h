#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/runner/Script.h"
#include "app/runner/ScriptRef.h"

namespace brenko {

class ScriptContext;

// A script line made ready to run: its refs and values are parsed and
// checked when the script is read.
using Action = std::function<void(ScriptContext&)>;

// The arguments of one line, with the checks every command uses.
class Args {
public:
    Args(const ScriptLine& line) : line_(line) {}

    const std::vector<Token>& tokens() const { return line_.args; }
    size_t size() const { return line_.args.size(); }
    const std::string& operator[](size_t i) const { return line_.args.at(i).text; }
    const std::string& verb() const { return line_.verb; }

    // ScriptError unless there are exactly / at least n arguments.
    void Count(size_t n) const;
    void AtLeast(size_t n) const;
    // The number at i, finite and from min to max; ScriptError naming the
    // range otherwise. WholeNumber also wants no fraction.
    double Number(size_t i, double min, double max) const;
    int64_t WholeNumber(size_t i, int64_t min, int64_t max) const;
    // Any finite number that a float holds.
    float Float(size_t i) const;
    bool OnOff(size_t i) const;
    // A seed, as --seed takes it: a whole number from 0 to 2^64 - 1.
    uint64_t Seed(size_t i) const;
    // An object ref written as @REF (the @ may be left out).
    ScriptRef ObjectRef(size_t i) const;

private:
    std::string Before(size_t i) const;
    double Parsed(size_t i) const;

    const ScriptLine& line_;
};

// The runner's commands by verb. Subsystems add theirs with Add; a verb's
// compiler throws ScriptError for a line it cannot run.
class CommandTable {
public:
    using Compiler = std::function<Action(const Args&)>;

    void Add(const std::string& verb, Compiler compile);
    // The subjects of `expect` that are not refs: `pref`, `scene`,
    // `engine.FIELD`, `ads.showing`...; `prefix` matches the subject's start.
    void AddExpect(const std::string& prefix, Compiler compile);

    Action Compile(const ScriptLine& line) const;

    // All commands the runner ships.
    static const CommandTable& Shipped();

private:
    Action CompileExpect(const Args& args) const;

    std::map<std::string, Compiler> commands_;
    std::vector<std::pair<std::string, Compiler>> expects_;
};

}  // namespace brenko
