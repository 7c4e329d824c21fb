/*
 * Passes the text and both numbers unchanged to the installed host bridge.
 */
#include "app/LocalNotification.h"

#include "engine/services/HostBridge.h"
#include "engine/services/Services.h"

void LocalNotification::show(const std::string& message, int first, int second) {
    engine::Services::host().showLocalNotification(message, first, second);
}
