#pragma once

#include <string>
#include <vector>

#include "app/runner/CommandTable.h"
#include "app/runner/Script.h"

namespace brenko {

class ScriptContext;

// A scenario script read and checked in full before any of it runs, so that
// a bad line stops the script before the app starts.
class CompiledScript {
public:
    // Reads the file once; throws ScriptError naming FILE:LINE (or FILE when
    // it cannot be read).
    static CompiledScript Read(const std::string& path);
    // The same for lines read elsewhere; `path` names the script in errors.
    static CompiledScript Compile(const std::vector<ScriptLine>& lines, const std::string& path);

    // Runs the lines in order until one stops the script; failures are
    // collected in the context. A recording that was cut off says where it
    // stopped.
    void Play(ScriptContext& ctx) const;
    // The script holds `# ads: strict` (see IsAdsStrict).
    bool adsStrict() const { return adsStrict_; }

private:
    struct Line {
        std::string where;
        Action action;
    };
    std::vector<Line> lines_;
    // FILE:LINE of a recording's unfinished last line, if it has one.
    std::string cutAt_;
    bool adsStrict_ = false;
};

}  // namespace brenko
