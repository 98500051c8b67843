#pragma once

#include "app/runner/CommandTable.h"

namespace brenko {

// The runner's command groups, each in its own file.
void AddAppCommands(CommandTable& table);     // boot load run frames fps seed say dump
void AddInputCommands(CommandTable& table);   // press call type slide
void AddDeviceCommands(CommandTable& table);  // set pref internet memory background foreground
void AddExpectCommands(CommandTable& table);  // expect pref/scene/engine/log/nolog/share/url/quit
void AddAdsCommands(CommandTable& table);     // ads consent; expect ads.showing/ads.loads/ads.banner
void AddWorldCommands(CommandTable& table);   // enter exit collide kill key axis place face drag enddrag
void AddPictureCommands(CommandTable& table); // shot view
void AddSoundCommands(CommandTable& table);   // listen

// `expect REF ...`: the forms whose subject is a ref.
Action CompileRefExpect(const Args& args);

}  // namespace brenko
