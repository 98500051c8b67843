#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/engine/core/Describe.h"
#include "platform/engine/render/Texture.h"

namespace brenko {

// A surface look shared by every renderer that uses it: textures by
// property name ("_MainTex" is the main texture). Changing a texture here
// changes it on all of them at once. Main thread only.
class Material {
public:
    static constexpr const char* kMainTexture = "_MainTex";

    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    Texture mainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(const Texture& texture) { SetTexture(kMainTexture, texture); }
    // An unset property reads as a texture with no name.
    Texture GetTexture(const std::string& property) const;
    void SetTexture(const std::string& property, const Texture& texture);

private:
    std::string name_;
    std::map<std::string, Texture> textures_;
};

// A shared material as a described field: it reads as the material's name
// and is set in the scene, not by scripts.
template <>
struct Codec<std::shared_ptr<Material>> {
    static std::string Name() { return "material"; }
    static Value Get(const std::shared_ptr<Material>& v) { return v ? Value(v->name()) : Value(); }
    static bool Set(std::shared_ptr<Material>&, const Value&, std::string& error) {
        error = "is a material, set by the scene";
        return false;
    }
};

}  // namespace brenko
