#pragma once

#include "ruv/misc/core/iObject.h"

#include <functional>
#include <utility>

/// A shared object to be called with an `A`, giving an `R`. Travels as a `Qv::Ptr<iCallbackBase<R, A>>`.
///
/// The result type comes first here, and last in `MethodCallback` and `FunctionCallback`.
template <class R, class A>
class iCallbackBase : public virtual iObject {
public:
    virtual R execute(A const& argument) = 0;

    R operator()(A const& argument) { return execute(argument); }
};

/// Calls a member function. It doesn't keep the object alive: withdraw the callback before the object dies.
template <class Obj, class A, class R = int>
class MethodCallback : public iCallbackBase<R, A> {
public:
    using Method = R (Obj::*)(A const&);

    MethodCallback(Obj* object, Method method) : object_(object), method_(method) {}

    R execute(A const& argument) override { return (object_->*method_)(argument); }

private:
    Obj* object_;
    Method method_;
};

/// Calls a function object. An empty one is accepted, and throws `std::bad_function_call` when its turn comes.
template <class A, class R = int>
class FunctionCallback : public iCallbackBase<R, A> {
public:
    explicit FunctionCallback(std::function<R(A const&)> function) : function_(std::move(function)) {}

    R execute(A const& argument) override { return function_(argument); }

private:
    std::function<R(A const&)> function_;
};
