#include "app/ProtectedFiles.h"
#include "app/runner/Commands.h"
#include "app/runner/ScriptContext.h"
#include "frontend/Photographer.h"
#include "content/Content.h"

namespace brenko {

namespace {

// `shot FILE`: the current frame as the player would see it, as a PNG,
// drawn off-screen.
Action Shot(const Args& args) {
    args.Count(1);
    std::string path = args[0];
    return [path](ScriptContext& ctx) {
        std::string what = "shot " + path;
        if (std::string no = ProtectedFiles::Refusal(path, ctx.options().storePath); !no.empty())
            ctx.Stop(what, "cannot write " + path + ": " + no);
        Photographer* camera = nullptr;
        try {
            camera = &ctx.photographer();
        } catch (const std::exception& e) {
            ctx.Stop(what, e.what());
        }
        std::string why = camera->Shoot(ctx.engine(), &ctx.game().ads(), path);
        if (!why.empty()) ctx.Stop(what, "cannot write " + path + ": " + why);
    };
}

}  // namespace

void AddPictureCommands(CommandTable& table) { table.Add("shot", Shot); }

}  // namespace brenko
