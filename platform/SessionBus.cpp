/*
 * Opens Qt's shared session bus connection on a forced new thread, so nothing is deferred until
 * the destructor's wait().
 */
#include "platform/SessionBus.h"

#include <QDBusConnection>

namespace orv {

SessionBusAhead::SessionBusAhead()
    : connecting_(std::async(std::launch::async, [] { QDBusConnection::sessionBus(); })) {}

SessionBusAhead::~SessionBusAhead() { connecting_.wait(); }

}  // namespace orv
