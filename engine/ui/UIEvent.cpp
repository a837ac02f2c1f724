/*
 * Logs the dropped-listener warning outside the UIEvent template, which only needs the
 * declaration.
 */
#include "engine/ui/UIEvent.h"

#include "engine/core/Log.h"

namespace gs {

void warnListenerOwnerGone(const char* eventName) {
  Log::warning(str(eventName, ": a listener's owner was destroyed without removing it; the listener is dropped"));
}

}  // namespace gs
