// Events.h: event slots. A slot holds one object and one of its methods; it is empty until
// assigned, assigning replaces the previous handler, and calling an empty slot does nothing.
#pragma once

#include <functional>
#include <utility>

class TObject;

template <class Signature>
class TEvent;

template <class Result, class... Args>
class TEvent<Result(Args...)> {
public:
    TEvent() = default;

    template <class Object, class Method>
    TEvent(Object* Instance, Method Member)
        : FData(Instance), FCall([Instance, Member](Args... A) -> Result {
              return (Instance->*Member)(std::forward<Args>(A)...);
          })
    {
    }

    // A free callable, for tests and for glue that has no object of its own.
    template <class Callable>
    static TEvent FromCallable(Callable Function)
    {
        TEvent Event;
        Event.FCall = std::move(Function);
        return Event;
    }

    explicit operator bool() const { return bool(FCall); }
    bool Assigned() const { return bool(FCall); }
    const void* Data() const { return FData; }
    void Clear() { *this = TEvent(); }

    Result operator()(Args... A) const
    {
        if (!FCall)
            return Result();
        // Copy first: a handler may reassign the slot it was called through.
        auto Call = FCall;
        return Call(std::forward<Args>(A)...);
    }

private:
    const void* FData{nullptr};
    std::function<Result(Args...)> FCall;
};

using TNotifyEvent = TEvent<void(TObject* Sender)>;
using TKeyPressEvent = TEvent<void(TObject* Sender, char& Key)>;
