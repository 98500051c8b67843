// The scenario-script reader and the command compiler: any bytes as a
// script either compile or are refused with a ScriptError.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/runner/CompiledScript.h"
#include "app/runner/Script.h"
#include "app/runner/ScriptError.h"
#include "scenes/Scenes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (brenko::RegisterTypes(), true);
    (void)registered;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        brenko::CompiledScript::Compile(brenko::ReadScript(in, "fuzz.scn"), "fuzz.scn");
    } catch (const brenko::ScriptError&) {
    }
    return 0;
}
