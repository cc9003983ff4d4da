#pragma once

#include "ruv/misc/core/PrintableTypeName.h"
#include "ruv/misc/persist/StreamObjectManager.h"
#include "ruv/misc/persist/Streamable.h"
#include "ruv/platform/base/NoDestructor.h"

#include <list>
#include <type_traits>

/// Makes a class streamable. Give it the class, its streamable base and a short layer name that is unique and never
/// changes, and write `pack` and `unpack` for the class's *own* fields. What follows the macro is private.
///
///     class Marker : public Streamable {
///         STREAMABLE_LAYER(Marker, Streamable, "M")
///
///     public:
///         void pack(PStream& stream) const
///         {
///             setLayerRevision(1, 1);                     // 1.0 unless you say so.
///             stream << frame_ << label_;
///         }
///
///         void unpack(PStream& stream)
///         {
///             stream >> frame_;
///             if (layerRevision() >= LayerRevision{1, 1})     // The stored one.
///                 stream >> label_;
///         }
///         ...
///     };
///
///     REGISTER_STREAMABLE(Marker);        // In one source file, so that `readObject` can make a Marker.
///
/// - The builder needs a default constructor, which may be private.
/// - `assign` uses the class's `operator=`.
/// - `clone` uses the constructor `(Streamable::BuilderType, Class const&)` where the class has one, and else its copy
///   constructor. Either way the layer revisions are copied.
/// - `unpack` isn't called for a layer that was stored without data.
/// - That `unpack` has read past its layer's end is found out only afterwards. A class that declares a public
///   `static constexpr bool kRestoredOnFailure = true` is assigned its former value whenever its layer fails.
#define STREAMABLE_LAYER(Class, Base, shortName)                                                                       \
public:                                                                                                                \
    using STRM_Traits = StreamableTraits<Class, Base>;                                                                 \
    using Base::clone;                                                                                                 \
                                                                                                                       \
    static char const* shortLayerName() noexcept                                                                       \
    {                                                                                                                  \
        return shortName;                                                                                              \
    }                                                                                                                  \
    static char const* layerName()                                                                                     \
    {                                                                                                                  \
        return getPrintableTypeName<Class>().c_str();                                                                  \
    }                                                                                                                  \
    static WispenString<char> subHierarchyName(bool includeBase, bool shortNames)                                      \
    {                                                                                                                  \
        return STRM_Traits::hierarchyName(includeBase, shortNames);                                                    \
    }                                                                                                                  \
    static Qv::Ptr<Streamable> STRM_L_##Class##_builder(PStream& stream)                                               \
    {                                                                                                                  \
        return STRM_Traits::build(stream);                                                                             \
    }                                                                                                                  \
    static StreamClassRegistrar const STRM_L_##Class##_registrar_;                                                     \
                                                                                                                       \
    void assign(Streamable const* source) override                                                                     \
    {                                                                                                                  \
        STRM_Traits::assign(*this, source);                                                                            \
    }                                                                                                                  \
    WispenString<char> hierarchyName(bool includeBase, bool shortNames) const override                                 \
    {                                                                                                                  \
        return subHierarchyName(includeBase, shortNames);                                                              \
    }                                                                                                                  \
    int STRM_hierarchyUnpack(PStream& stream) override                                                                 \
    {                                                                                                                  \
        int const result = Base::STRM_hierarchyUnpack(stream);                                                         \
        if (!LayerResult::succeeded(result))                                                                           \
            return result;                                                                                             \
        return STRM_Traits::unpackHeaderAndObject(this, stream);                                                       \
    }                                                                                                                  \
    int STRM_hierarchyPack(PStream& stream) const override                                                             \
    {                                                                                                                  \
        StreamableTraitsBase::PackStack stack;                                                                         \
        return STRM_Traits::pack(this, stream, &stack);                                                                \
    }                                                                                                                  \
    Qv::Ptr<Streamable> clone(Streamable::BuilderType) override                                                        \
    {                                                                                                                  \
        return STRM_Traits::clone(*this);                                                                              \
    }                                                                                                                  \
    LayerRevision layerRevision() const noexcept                                                                       \
    {                                                                                                                  \
        return layerRevision_;                                                                                         \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    friend STRM_Traits;                                                                                                \
    void setLayerRevision(std::uint8_t majorPart, std::uint8_t minorPart) const noexcept                               \
    {                                                                                                                  \
        layerRevision_ = {majorPart, minorPart};                                                                       \
    }                                                                                                                  \
    mutable LayerRevision layerRevision_;

/// Enters a class in the registry, under its long and its short hierarchy name, when the program is loaded. Use it in
/// the class's namespace.
#define REGISTER_STREAMABLE(Class)                                                                                     \
    StreamClassRegistrar const Class::STRM_L_##Class##_registrar_(                                                     \
        Class::subHierarchyName(false, false), Class::subHierarchyName(false, true), &Class::STRM_L_##Class##_builder)

/// What `StreamableTraits` does alike for every class.
struct StreamableTraitsBase {
    struct PackFunctionStackEntry;

    /// The layers that are still to be written, the base first.
    using PackStack = std::list<PackFunctionStackEntry>;

    struct PackFunctionStackEntry {
        int (*writeLayer)(Streamable const* object, PStream& stream, PackStack* stack);
        Streamable const* object;
    };

protected:
    /// One layer of one object.
    struct Layer {
        char const* shortName;
        char const* longName;
        LayerRevision& revision;
    };

    using PackFunction = void (*)(Streamable const& object, PStream& stream);
    using UnpackFunction = void (*)(Streamable& object, PStream& stream);

    static int writeLayer(Streamable const& object, Layer const& layer, PackFunction pack, PStream& stream,
                          PackStack& stack);
    static int readLayer(Streamable& object, Layer const& layer, UnpackFunction unpack, PStream& stream);

    /// The four forms of a class's hierarchy name.
    class HierarchyNames {
    public:
        using BaseName = WispenString<char> (*)(bool includeBase, bool shortNames);

        HierarchyNames(BaseName baseName, char const* shortName, char const* longName);

        WispenString<char> const& get(bool includeBase, bool shortNames) const
        {
            return names_[includeBase][shortNames];
        }

    private:
        WispenString<char> names_[2][2];
    };

    /// For `decltype`: the class that declares a `pack` or an `unpack`.
    template <class C>
    static C* declarerOf(void (C::*)(PStream&) const);
    template <class C>
    static C* declarerOf(void (C::*)(PStream&));
};

/// Writes, reads, builds and clones the class `T`, whose streamable base is `Base` (`void` for `Streamable` itself).
/// Classes reach it through `STREAMABLE_LAYER`. The results that are `int` are `LayerResult`s.
template <class T, class Base>
struct StreamableTraits : StreamableTraitsBase {
    /// Writes the layers from the base up to T's, and then those on the stack.
    static int pack(T const* object, PStream& stream, PackStack* stack)
    {
        stack->push_front({&writeStackedLayer, object});
        if constexpr (std::is_void_v<Base>)
            return packHeaderAndObject(object, stream, stack);
        else
            return Base::STRM_Traits::pack(object, stream, stack);
    }

    /// Takes T's entry off the front of the stack, and writes T's layer and those that remain.
    static int packHeaderAndObject(T const* object, PStream& stream, PackStack* stack)
    {
        static_assert(std::is_same_v<decltype(declarerOf(&T::pack)), T*>, "Every layer needs a pack of its own");
        auto const packOwnData = [](Streamable const& self, PStream& to) { static_cast<T const&>(self).pack(to); };
        return writeLayer(*object, layerOf(*object), packOwnData, stream, *stack);
    }

    /// Reads T's layer alone.
    static int unpackHeaderAndObject(T* object, PStream& stream)
    {
        static_assert(std::is_same_v<decltype(declarerOf(&T::unpack)), T*>, "Every layer needs an unpack of its own");
        auto const unpackOwnData = [](Streamable& self, PStream& from) { static_cast<T&>(self).unpack(from); };
        if constexpr (requires { requires T::kRestoredOnFailure; }) {
            T const former(*object);
            int const result = readLayer(*object, layerOf(*object), unpackOwnData, stream);
            if (!LayerResult::succeeded(result))
                *object = former;
            return result;
        } else {
            return readLayer(*object, layerOf(*object), unpackOwnData, stream);
        }
    }

    /// A new T, read from the stream. Null after `LayerResult::error`, but not after the other failures: ask the
    /// stream.
    static Qv::Ptr<Streamable> build(PStream& stream)
    {
        if constexpr (std::is_abstract_v<T>) {
            return nullptr;
        } else {
            Qv::Ptr<Streamable> const object(new T());
            object->builderType_ = Streamable::BuilderType::stream;
            return object->STRM_hierarchyUnpack(stream) == LayerResult::error ? nullptr : object;
        }
    }

    static Qv::Ptr<T> clone(T const& source)
    {
        if constexpr (std::is_abstract_v<T>) {
            return nullptr;
        } else {
            Qv::Ptr<T> copy(newCopy(source));
            markAsClone(*copy, source);
            return copy;
        }
    }

    static void assign(T& target, Streamable const* source)
    {
        if (auto const* const other = dynamic_cast<T const*>(source))
            target = *other;
    }

    static WispenString<char> const& hierarchyName(bool includeBase, bool shortNames)
    {
        static NoDestructor<HierarchyNames> const names(&Base::subHierarchyName, T::shortLayerName(), T::layerName());
        return names->get(includeBase, shortNames);
    }

private:
    template <class, class>
    friend struct StreamableTraits;

    static Layer layerOf(T const& object) { return {T::shortLayerName(), T::layerName(), object.layerRevision_}; }

    static int writeStackedLayer(Streamable const* object, PStream& stream, PackStack* stack)
    {
        return packHeaderAndObject(static_cast<T const*>(object), stream, stack);
    }

    static T* newCopy(T const& source)
    {
        if constexpr (requires { new T(Streamable::BuilderType::clone, source); })
            return new T(Streamable::BuilderType::clone, source);
        else
            return new T(source);
    }

    static void markAsClone(T& copy, T const& source)
    {
        if constexpr (std::is_void_v<Base>) {
            copy = Streamable(Streamable::BuilderType::clone, source);
        } else {
            Base::STRM_Traits::markAsClone(copy, source);
            copy.layerRevision_ = source.layerRevision_;
        }
    }
};
