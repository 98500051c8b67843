/*
 * Turns C++ members and methods into type-erased descriptions that can be read, written, called
 * and remapped through a void pointer. A Codec converts one C++ type to and from a Value, and the
 * FieldType classes build on codecs to cover references, lists and records. FieldTypeOf picks the
 * class for a C++ type at compile time, and TypeBuilder gathers the results into a TypeInfo. A
 * refused write or call returns false and leaves in `error` a message without a subject, for the
 * caller to complete.
 */
#pragma once

// Building a type's description: `describe()` of a component lists its
// fields and operations once, with their names in the code.
//
//     const TypeInfo& Splash::describe() {
//         static const TypeInfo info = TypeBuilder<Splash>("Splash")
//             .Static("Device", &Splash::Device)
//             .Field("groups", &Splash::groups)
//             .Build();
//         return info;
//     }

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Values.h"
#include "platform/engine/reflection/TypeInfo.h"

namespace brenko {

template <class T>
concept ComponentType = std::is_base_of_v<Component, T>;

// Components have a describe() too, so they are excluded by name; without that a component type
// would count as a plain record.
template <class T>
concept RecordType = requires { { T::describe() } -> std::same_as<const TypeInfo&>; } &&
                     !std::is_base_of_v<Component, T>;

// Converts between one C++ type and a Value.
template <class T>
struct Codec;

template <>
struct Codec<bool> {
    static std::string Name() { return "bool"; }
    static Value Get(bool v) { return v; }
    static bool Set(bool& out, const Value& v, std::string& error) {
        if (auto b = std::get_if<bool>(&v)) return out = *b, true;
        error = "expects true or false";
        return false;
    }
};

template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct Codec<T> {
    static std::string Name() { return "int"; }
    static Value Get(T v) { return int64_t(v); }
    static bool Set(T& out, const Value& v, std::string& error) {
        auto i = std::get_if<int64_t>(&v);
        if (!i) {
            error = "expects an integer";
            return false;
        }
        // Compared as int64_t before narrowing: 300 written to an int8_t is refused because the
        // limit is 127, where a bare cast would store 44. The old value stays on failure.
        if (*i < int64_t(std::numeric_limits<T>::min()) || *i > int64_t(std::numeric_limits<T>::max())) {
            error = "is out of range for an int";
            return false;
        }
        out = T(*i);
        return true;
    }
};

template <class T>
    requires std::is_floating_point_v<T>
struct Codec<T> {
    static std::string Name() { return "decimal"; }
    static Value Get(T v) { return double(v); }
    static bool Set(T& out, const Value& v, std::string& error) {
        double number;
        // Integers are accepted for a decimal, so 3 is stored as 3.0. The reverse does not hold:
        // the integer codec refuses a double.
        if (auto d = std::get_if<double>(&v)) number = *d;
        else if (auto i = std::get_if<int64_t>(&v)) number = double(*i);
        else return error = "expects a number", false;
        // Written as a negated <= so that NaN, which fails every ordered comparison, is refused
        // along with infinity. For a float, 1e39 is refused too, since the largest float is about
        // 3.4e38.
        if (!(std::fabs(number) <= double(std::numeric_limits<T>::max()))) {
            error = "is out of range for a decimal";
            return false;
        }
        out = T(number);
        return true;
    }
};

template <>
struct Codec<std::string> {
    static std::string Name() { return "string"; }
    static Value Get(const std::string& v) { return v; }
    static bool Set(std::string& out, const Value& v, std::string& error) {
        if (auto s = std::get_if<std::string>(&v)) return out = *s, true;
        error = "expects a quoted string";
        return false;
    }
};

template <>
struct Codec<Vec3> {
    static std::string Name() { return "vector"; }
    static Value Get(Vec3 v) { return v; }
    static bool Set(Vec3& out, const Value& v, std::string& error) {
        if (auto p = std::get_if<Vec3>(&v)) return out = *p, true;
        error = "expects three numbers";
        return false;
    }
};

template <>
struct Codec<GameObject*> {
    static std::string Name() { return "object"; }
    static Value Get(GameObject* v) { return v; }
    static bool Set(GameObject*& out, const Value& v, std::string& error) {
        if (std::holds_alternative<std::monostate>(v)) return out = nullptr, true;
        // A component is accepted where an object is expected; ObjectOf resolves both kinds of
        // value to an object.
        if (std::holds_alternative<GameObject*>(v) || std::holds_alternative<Component*>(v))
            return out = ObjectOf(v), true;
        error = "expects an object (@REF or none)";
        return false;
    }
};

template <ComponentType T>
struct Codec<T*> {
    static std::string Name() { return T::describe().name; }
    // Upcast first, so that the Value holds its Component* alternative whatever T is.
    static Value Get(T* v) { return static_cast<Component*>(v); }
    static bool Set(T*& out, const Value& v, std::string& error) {
        if (std::holds_alternative<std::monostate>(v)) return out = nullptr, true;
        T* found = nullptr;
        // A component that is itself a T is taken directly. Otherwise the value is resolved to its
        // object and that object's T is looked up, so a reference can be written by naming just
        // the object.
        if (auto c = std::get_if<Component*>(&v)) found = dynamic_cast<T*>(*c);
        if (!found) {
            if (GameObject* o = ObjectOf(v)) found = o->GetComponent<T>();
        }
        if (!found) {
            error = "expects a " + T::describe().name;
            return false;
        }
        out = found;
        return true;
    }
};

// Codec<T> is only declared for types without a specialization, so describing a field of an
// unsupported type fails to compile here.
template <class T>
class ScalarField final : public FieldType {
public:
    std::string Name() const override { return Codec<T>::Name(); }
    Value Get(const void* place) const override { return Codec<T>::Get(*static_cast<const T*>(place)); }
    bool Set(void* place, const Value& v, std::string& error) const override {
        return Codec<T>::Set(*static_cast<T*>(place), v, error);
    }
};

// A reference field (a Ref<T>) or an operation's pointer argument (a T*).
template <class T, class Holder>
class ObjectField final : public FieldType {
public:
    std::string Name() const override { return Codec<T*>::Name(); }
    Value Get(const void* place) const override { return Codec<T*>::Get(Read(place)); }
    bool Set(void* place, const Value& v, std::string& error) const override {
        T* target = nullptr;
        // Converts into a local pointer first, so a refused value leaves the stored reference as
        // it was.
        if (!Codec<T*>::Set(target, v, error)) return false;
        *static_cast<Holder*>(place) = target;
        return true;
    }
    const TypeInfo* Target() const override { return &T::describe(); }
    // Only a Ref can tell that its target was removed; a plain pointer has no way to know and
    // answers false.
    bool Removed(const void* place) const override {
        if constexpr (IsRef<Holder>::value) return static_cast<const Holder*>(place)->removed();
        else return false;
    }
    bool None(const void* place) const override { return Read(place) == nullptr; }
    // Only targets found in the map are replaced. A copied panel that refers to its own child gets
    // the copied child, while its reference to an object outside the copied tree, or to none,
    // stays unchanged.
    void Remap(void* place, const RefMap& map) const override {
        T* target = Read(place);
        if constexpr (std::is_same_v<T, GameObject>) {
            if (auto it = map.objects.find(target); it != map.objects.end()) *static_cast<Holder*>(place) = it->second;
        } else {
            // The map pairs a component with its clone, which has the same type, so a static_cast
            // is enough.
            if (auto it = map.components.find(target); it != map.components.end())
                *static_cast<Holder*>(place) = static_cast<T*>(it->second);
        }
    }

private:
    static T* Read(const void* place) { return *static_cast<const Holder*>(place); }
};

// Declared ahead of its definition because ListField needs it for its elements, while the
// definition needs ListField.
template <class T>
const FieldType& FieldTypeOf();

template <class T>
class ListField final : public FieldType {
public:
    std::string Name() const override { return "list of " + FieldTypeOf<T>().Name(); }
    // A list has no single Value. Callers go through Element, Size and At, and read or write one
    // entry at a time.
    Value Get(const void*) const override { return std::monostate{}; }
    bool Set(void*, const Value&, std::string& error) const override {
        error = "is a list; write its entries by index";
        return false;
    }
    const FieldType* Element() const override { return &FieldTypeOf<T>(); }
    size_t Size(const void* place) const override { return static_cast<const std::vector<T>*>(place)->size(); }
    // There is no bounds check: i must be below Size(place). The pointer holds only until the
    // vector reallocates.
    void* At(void* place, size_t i) const override { return &(*static_cast<std::vector<T>*>(place))[i]; }
    void Remap(void* place, const RefMap& map) const override {
        for (T& item : *static_cast<std::vector<T>*>(place)) FieldTypeOf<T>().Remap(&item, map);
    }
};

void RemapFields(const TypeInfo& type, void* self, const RefMap& map);

template <class T>
class RecordField final : public FieldType {
public:
    std::string Name() const override { return T::describe().name; }
    Value Get(const void*) const override { return std::monostate{}; }
    bool Set(void*, const Value&, std::string& error) const override {
        error = "is a record; write its fields";
        return false;
    }
    const TypeInfo* Record() const override { return &T::describe(); }
    // Goes back through RemapFields, so references nested in records, and in lists of records, are
    // redirected as well.
    void Remap(void* place, const RefMap& map) const override { RemapFields(T::describe(), place, map); }
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// A stored reference is a Ref<T>, which reads as none once its target is
// removed; a plain pointer is only an operation's argument.
template <class T>
constexpr bool kStoredRefIsHandle = !std::is_pointer_v<T>;
// Looks through vectors, so a std::vector<T*> field is refused at compile time just like a bare
// T*.
template <class T>
constexpr bool kStoredRefIsHandle<std::vector<T>> = kStoredRefIsHandle<T>;

// Each C++ type gets one function-local static, so the address stays valid for the FieldInfo and
// OpInfo entries that keep it. The choice recurses: std::vector<Ref<GameObject>> gives a ListField
// whose element type is an ObjectField. What matches no earlier branch is treated as a scalar.
template <class T>
const FieldType& FieldTypeOf() {
    if constexpr (std::is_pointer_v<T>) {
        static const ObjectField<std::remove_pointer_t<T>, T> type;
        return type;
    } else if constexpr (IsRef<T>::value) {
        static const ObjectField<typename T::element_type, T> type;
        return type;
    } else if constexpr (IsVector<T>::value) {
        static const ListField<typename T::value_type> type;
        return type;
    } else if constexpr (RecordType<T>) {
        static const RecordField<T> type;
        return type;
    } else {
        static const ScalarField<T> type;
        return type;
    }
}

// Builds the description of T: a component (with `base` its base type's
// description) or a plain record.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(std::string name, const TypeInfo* base = DefaultBase()) {
        info_.name = std::move(name);
        info_.base = base;
        // Yields the T* address that the field and operation lambdas below cast back from void*,
        // or null when the component is not a T. Records have no cast.
        if constexpr (ComponentType<T>)
            info_.cast = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
    }

    template <class M>
    TypeBuilder& Field(std::string name, M T::*member) {
        static_assert(kStoredRefIsHandle<M>, "a described reference field is a Ref<T>");
        FieldInfo f;
        f.name = std::move(name);
        f.type = &FieldTypeOf<M>();
        f.place = [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // The field just described may be none (a reference) or hold none (a
    // list of them) in a built scene.
    TypeBuilder& MayBeEmpty() {
        // Applies to the last entry in the list, so it must directly follow the call that added
        // the field; with no field yet, back() is undefined.
        info_.fields.back().mayBeEmpty = true;
        return *this;
    }
    // The same for the field described by that name.
    TypeBuilder& MayBeEmpty(const std::string& name) {
        // Searches this builder's own fields only, not those of the base type. A name that matches
        // none changes nothing.
        for (FieldInfo& field : info_.fields)
            if (field.name == name) field.mayBeEmpty = true;
        return *this;
    }

    template <class M>
    TypeBuilder& Static(std::string name, M* variable) {
        static_assert(kStoredRefIsHandle<M>, "a described reference field is a Ref<T>");
        FieldInfo f;
        f.name = std::move(name);
        f.type = &FieldTypeOf<M>();
        f.isStatic = true;
        // Ignores the object: all instances share the one variable. isStatic makes RemapFields
        // pass over it, or cloning one object would redirect the reference for the others.
        f.place = [variable](void*) -> void* { return variable; };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field computed from the object rather than stored in it.
    template <class Get, class Set = std::nullptr_t>
    TypeBuilder& Computed(std::string name, Get get, Set set = nullptr) {
        // Neither place nor type is filled in, so there is no storage to remap. Without a setter,
        // f.set stays empty and the field is read-only.
        FieldInfo f;
        f.name = std::move(name);
        f.get = [get](void* self) { return Value(get(*static_cast<T*>(self))); };
        if constexpr (!std::is_same_v<Set, std::nullptr_t>)
            f.set = [set](void* self, const Value& v, std::string& error) {
                return set(*static_cast<T*>(self), v, error);
            };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A computed field of type V that the runner may also write: the value is
    // checked and converted to V before `set` sees it.
    template <class V, class Get, class Set>
    TypeBuilder& Property(std::string name, Get get, Set set) {
        return Computed(
            std::move(name), [get](T& self) { return Codec<V>::Get(get(self)); },
            [set](T& self, const Value& v, std::string& error) {
                // Starts from a default V and converts into it, so `set` runs only with a value
                // that passed the codec's type and range checks.
                V value{};
                if (!Codec<V>::Set(value, v, error)) return false;
                set(self, value);
                return true;
            });
    }

    template <class... A>
    TypeBuilder& Op(std::string name, void (T::*fn)(A...)) {
        OpInfo op;
        op.name = std::move(name);
        // Parameters are described by their decayed type: a `const std::string&` parameter is
        // listed, converted and held as a std::string.
        op.params = {&FieldTypeOf<std::decay_t<A>>()...};
        op.invoke = [fn](void* self, const std::vector<Value>& args, std::string& error) {
            return Call(*static_cast<T*>(self), fn, args, error, std::index_sequence_for<A...>{});
        };
        info_.ops.push_back(std::move(op));
        return *this;
    }

    // Moves the description out, so it must be the last call on the builder.
    TypeInfo Build() { return std::move(info_); }

private:
    // The base chain walked by RemapFields ends at null. is_base_of also holds for a class and
    // itself, so a builder for Behaviour or Component must pass its base explicitly; this default
    // would re-enter their own describe() while its static is still being set up.
    static const TypeInfo* DefaultBase() {
        if constexpr (std::is_base_of_v<Behaviour, T>) return &Behaviour::describe();
        else if constexpr (ComponentType<T>) return &Component::describe();
        else return nullptr;
    }

    template <class... A, size_t... I>
    static bool Call(T& self, void (T::*fn)(A...), const std::vector<Value>& args, std::string& error,
                     std::index_sequence<I...>) {
        // Checked before the unpacking below, which indexes args without bounds checks. One value
        // for a two-parameter method gives "takes 2 argument(s), got 1".
        if (args.size() != sizeof...(A)) {
            error = "takes " + std::to_string(sizeof...(A)) + " argument(s), got " + std::to_string(args.size());
            return false;
        }
        std::tuple<std::decay_t<A>...> values;
        // The fold converts left to right and stops at the first failure, so the method never runs
        // with only part of its arguments. With no parameters it is true.
        bool ok = (Convert(std::get<I>(values), args[I], error) && ...);
        if (!ok) return false;
        (self.*fn)(std::get<I>(values)...);
        return true;
    }

    template <class V>
    static bool Convert(V& out, const Value& v, std::string& error) {
        std::string why;
        // The codec's message gets its subject here: "expects an integer" becomes "argument
        // expects an integer".
        if (FieldTypeOf<V>().Set(&out, v, why)) return true;
        error = "argument " + why;
        return false;
    }

    TypeInfo info_;
};

}  // namespace brenko
