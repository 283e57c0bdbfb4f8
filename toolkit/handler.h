#pragma once

#include <QObject>

#include <functional>
#include <type_traits>
#include <utility>

// Runs an event handler. An error thrown in it ends the handler there, its message goes to
// the error box, and the program goes on. The error never travels through Qt's own frames,
// which are not built to be unwound.
void runHandler(const std::function<void()>& handler);

// Connects a handler to a signal through runHandler. The handler takes all of the signal's
// arguments or none of them.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection onSignal(Sender* sender, Signal signal, QObject* context, Handler handler)
{
    return QObject::connect(sender, signal, context, [handler = std::move(handler)](const auto&... arguments) {
        runHandler([&] {
            if constexpr (std::is_invocable_v<const Handler&, decltype(arguments)...>)
                handler(arguments...);
            else
                handler();
        });
    });
}
