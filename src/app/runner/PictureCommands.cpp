#include "app/runner/Commands.h"
#include "app/runner/ProtectedFiles.h"
#include "app/runner/ScriptContext.h"
#include "app/runner/ScriptError.h"
#include "content/Content.h"
#include "frontend/frame/Photographer.h"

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
        std::string why = camera->Shoot(ctx.engine(), &ctx.game().ads(), path, ctx.view());
        if (!why.empty()) ctx.Stop(what, "cannot write " + path + ": " + why);
    };
}

// `view chase|top`: the 3D camera or the map from above, for the window
// and `shot` from now on.
Action View(const Args& args) {
    args.Count(1);
    if (args[0] != "top" && args[0] != "chase")
        throw ScriptError("`view`: expected chase or top, got \"" + args[0] + "\"");
    ViewSettings::Camera camera = args[0] == "top" ? ViewSettings::Camera::Top : ViewSettings::Camera::Chase;
    return [camera](ScriptContext& ctx) { ctx.view().camera = camera; };
}

}  // namespace

void AddPictureCommands(CommandTable& table) {
    table.Add("shot", Shot);
    table.Add("view", View);
}

}  // namespace brenko
