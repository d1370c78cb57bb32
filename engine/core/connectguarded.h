#pragma once
// The one way a plain signal reaches a handler: the slot runs inside
// ErrorReportingProperties::guarded, so a failure in it ends in the error
// report (under the module text, or as unhandled) and never crosses Qt's
// event loop. Form controls get the same through their rows' bindings.

#include "engine/core/errorreporting.h"

#include <QObject>
#include <QString>
#include <type_traits>
#include <utility>

namespace ErrorReportingProperties {

// Connects signal of sender to slot, with context as the receiver whose
// deletion ends the connection. The slot takes the signal's arguments or
// none. A failure is reported under module (FailurePolicy::Report) or as
// an unhandled exception (FailurePolicy::Unhandled).
template <typename Sender, typename Signal, typename Slot>
QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, const QObject* context,
                                       const QString& module, Slot slot, FailurePolicy policy = FailurePolicy::Report)
{
    return QObject::connect(sender, signal, context,
                            [module, policy, slot = std::move(slot)](const auto&... args) mutable {
                                guarded(policy, module, false, [&](std::int64_t&) {
                                    // Qt probes the wrapper with shorter argument lists;
                                    // a probe that fits neither form compiles to nothing.
                                    if constexpr (std::is_invocable_v<Slot&, decltype(args)...>)
                                        slot(args...);
                                    else if constexpr (std::is_invocable_v<Slot&>)
                                        slot();
                                    return false;
                                });
                            });
}

} // namespace ErrorReportingProperties

using ErrorReportingProperties::connectGuarded;
