#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/reflection/Value.h"

namespace brenko {

class TypeInfo;

// Object and component identities of a template and its copy, used to point
// a copy's references at the copy's own parts.
struct RefMap {
    std::unordered_map<GameObject*, GameObject*> objects;
    std::unordered_map<Component*, Component*> components;
};

// How one C++ type of field is read, written and walked. `place` is the
// address of the field.
class FieldType {
public:
    virtual ~FieldType() = default;
    virtual std::string Name() const = 0;
    virtual Value Get(const void* place) const = 0;
    virtual bool Set(void* place, const Value& value, std::string& error) const = 0;
    // A record's own fields (a plain struct with a describe()).
    virtual const TypeInfo* Record() const { return nullptr; }
    // Lists: element type, length, element address.
    virtual const FieldType* Element() const { return nullptr; }
    virtual size_t Size(const void* /*place*/) const { return 0; }
    virtual void* At(void* /*place*/, size_t /*index*/) const { return nullptr; }
    // References: the static type of what they point at (object or component).
    virtual const TypeInfo* Target() const { return nullptr; }
    // References: set once, and their target removed since.
    virtual bool Removed(const void* /*place*/) const { return false; }
    // References: pointing at nothing live (never set, or removed since).
    virtual bool None(const void* /*place*/) const { return false; }
    virtual void Remap(void* /*place*/, const RefMap& /*map*/) const {}
};

// A described field. Member and static fields have a place; computed ones
// (an object's `shown`, an animator parameter) have a getter and maybe a setter.
struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    bool isStatic = false;
    // A reference (or a list of them) that the game copes with being none:
    // the check after a scene is built lets it be.
    bool mayBeEmpty = false;
    std::function<void*(void* self)> place;
    std::function<Value(void* self)> get;
    std::function<bool(void* self, const Value&, std::string& error)> set;
};

// A described operation, callable by name with values for its parameters.
struct OpInfo {
    std::string name;
    std::vector<const FieldType*> params;
    std::function<bool(void* self, const std::vector<Value>& args, std::string& error)> invoke;
};

// A place that holds a value: a field of a live object, an element of a
// list, or a static.
struct Slot {
    void* place = nullptr;
    const FieldType* type = nullptr;
    void* self = nullptr;
    const FieldInfo* computed = nullptr;

    Value Get() const;
    bool Set(const Value& value, std::string& error) const;
    bool Writable() const { return place || (computed && computed->set); }
};

// What `describe` says of a component, a record or the object itself: its
// name in the code, its fields and operations, and its base type's.
class TypeInfo {
public:
    std::string name;
    const TypeInfo* base = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    // Component types: the component as this type (as void*), or null when it
    // is not one.
    std::function<void*(Component*)> cast;
    // Types with fields named at run time (animator parameters).
    std::function<std::optional<Slot>(void* self, const std::string& name)> dynamicField;

    bool IsComponent() const { return bool(cast); }
    bool Is(const TypeInfo& other) const;
    // The field and the type that declares it, searching base types too.
    std::pair<const FieldInfo*, const TypeInfo*> FindField(const std::string& field) const;
    std::pair<const OpInfo*, const TypeInfo*> FindOp(const std::string& op) const;
    bool AcceptsAnyField() const;
};

// Every described type by its name, for the runner and the data loader.
class TypeRegistry {
public:
    static void Add(const TypeInfo& type);
    static const TypeInfo* Find(const std::string& name);
    static const std::map<std::string, const TypeInfo*>& All();
};

}  // namespace brenko
