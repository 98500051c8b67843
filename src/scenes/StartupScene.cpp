/*
 * Reads the splash pages and timings, then builds the startup scene from two objects without a
 * parent: a canvas with one child per page, and a Splash that gets the timings and the pages'
 * CanvasGroups. The pages keep the order of the data file from reading to `groups`.
 */
#include "scenes/StartupScene.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Text.h"
#include "content/Content.h"
#include "startup/Splash.h"

namespace brenko {

StartupContent StartupContent::Load() { return Content::Load("startup.json").ReadAll(Read); }

StartupContent StartupContent::Read(const Content& file) {
    ContentEntry splash = file.root()["splash"];
    StartupContent content;
    content.fadeDuration = float(splash.Number("fadeDuration"));
    content.displayTime = float(splash.Number("displayTime"));
    // Only negative times are refused; 0 is accepted for either.
    if (content.fadeDuration < 0) splash.Fail("fadeDuration must not be negative");
    if (content.displayTime < 0) splash.Fail("displayTime must not be negative");
    std::vector<ContentEntry> pages = splash.List("pages");
    ContentEntry::UniqueNames(pages);
    for (const ContentEntry& page : pages) content.pages.push_back({page.String("name"), page.String("text")});
    return content;
}

void BuildStartupScene(Engine& engine, const StartupContent& content) {
    GameObject* canvas = engine.CreateObject("SplashCanvas");
    Splash& splash = engine.CreateObject("Splash")->AddComponent<Splash>();
    splash.fadeDuration = content.fadeDuration;
    splash.displayTime = content.displayTime;
    for (const StartupContent::Page& pageData : content.pages) {
        GameObject* page = engine.CreateObject(pageData.name, canvas);
        page->AddComponent<Text>().text = pageData.text;
        // Pushed in page order, so groups[i] belongs to pages[i]; the pointer refers to a
        // component that sits on the page object, not in Splash.
        splash.groups.push_back(&page->AddComponent<CanvasGroup>());
    }
}

}  // namespace brenko
