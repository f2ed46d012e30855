#include "protocol/QenNJResponse.h"

#include "ui/events/EventProcessor.h"

void QenNJResponse::CallWorkers() {
  QenNJResponse* self = this;
  tavlo2::dispatchFN(GetName(), self);
}
