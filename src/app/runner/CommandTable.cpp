#include "app/runner/CommandTable.h"

#include "app/runner/Commands.h"
#include "app/runner/ScriptError.h"
#include "app/runner/ValueSpec.h"

namespace brenko {

void Args::Count(size_t n) const {
    if (size() != n)
        throw ScriptError("`" + verb() + "` takes " + std::to_string(n) + " argument(s), got " + std::to_string(size()));
}

void Args::AtLeast(size_t n) const {
    if (size() < n)
        throw ScriptError("`" + verb() + "` takes at least " + std::to_string(n) + " argument(s), got " +
                          std::to_string(size()));
}

double Args::Number(size_t i) const {
    auto number = ParseNumber((*this)[i]);
    if (!number) throw ScriptError("`" + verb() + "`: \"" + (*this)[i] + "\" is not a number");
    return *number;
}

bool Args::OnOff(size_t i) const {
    if ((*this)[i] == "on") return true;
    if ((*this)[i] == "off") return false;
    throw ScriptError("`" + verb() + "`: expected on or off, got \"" + (*this)[i] + "\"");
}

void CommandTable::Add(const std::string& verb, Compiler compile) { commands_[verb] = std::move(compile); }

void CommandTable::AddExpect(const std::string& prefix, Compiler compile) {
    expects_.emplace_back(prefix, std::move(compile));
}

Action CommandTable::Compile(const ScriptLine& line) const {
    Args args(line);
    if (line.verb == "expect") return CompileExpect(args);
    auto it = commands_.find(line.verb);
    if (it == commands_.end()) throw ScriptError("unknown command \"" + line.verb + "\"");
    return it->second(args);
}

Action CommandTable::CompileExpect(const Args& args) const {
    args.AtLeast(1);
    const Token& subject = args.tokens()[0];
    if (!subject.quoted)
        for (const auto& [prefix, compile] : expects_)
            if (subject.text == prefix || (prefix.back() == '.' && subject.text.rfind(prefix, 0) == 0))
                return compile(args);
    return CompileRefExpect(args);
}

const CommandTable& CommandTable::Shipped() {
    static const CommandTable table = [] {
        CommandTable t;
        AddAppCommands(t);
        AddInputCommands(t);
        AddDeviceCommands(t);
        AddExpectCommands(t);
        AddAdsCommands(t);
        AddWorldCommands(t);
        AddPictureCommands(t);
        return t;
    }();
    return table;
}

}  // namespace brenko
