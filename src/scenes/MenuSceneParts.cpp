/*
 * Small builders that make menu objects through the engine, attach the text or button they need
 * and return a raw pointer or reference to the result. AddHighlightedButton builds on AddButton
 * and Hidden, so its button also clicks before it runs its action.
 */
#include "scenes/MenuSceneParts.h"

#include "menu/MainMenu.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

namespace brenko::menu_scene {

GameObject* Hidden(GameObject* object) {
    object->SetActive(false);
    return object;
}

GameObject* Label(Engine& engine, GameObject* parent, const std::string& name, const std::string& text) {
    GameObject* object = engine.CreateObject(name, parent);
    object->AddComponent<Text>().text = text;
    return object;
}

Text& AddText(Engine& engine, GameObject* parent, const std::string& name) {
    return engine.CreateObject(name, parent)->AddComponent<Text>();
}

GameObject* AddButton(const MenuParts& parts, GameObject* parent, const std::string& name,
                      std::function<void()> action) {
    GameObject* object = parts.engine.CreateObject(name, parent);
    // The click handler outlives this call and perhaps `parts` too, so it captures the menu's
    // address instead of `parts`; the menu must live as long as the button can be pressed.
    MainMenu* menu = &parts.menu;
    object->AddComponent<Button>().onClick = {[menu] { menu->PlayClickSound(); }, std::move(action)};
    return object;
}

GameObject* AddHighlightedButton(const MenuParts& parts, GameObject* parent, const std::string& name,
                                 const std::string& highlightName, std::function<void()> action) {
    GameObject* button = AddButton(parts, parent, name, std::move(action));
    return Hidden(parts.engine.CreateObject(highlightName, button));
}

}  // namespace brenko::menu_scene
