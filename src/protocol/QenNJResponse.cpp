/*
 * Emits the event looked up under a response's GetName(), passing the response itself, or does
 * nothing when the lookup finds none.
 */
#include "protocol/QenNJResponse.h"

#include "ui/events/Events.h"

void QenNJResponse::CallWorkers() {
  if (const auto* event = tavlo2::ev::response(GetName())) tavlo2::emit(*event, this);
}
