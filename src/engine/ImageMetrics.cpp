/*
 * Holds one process-wide pointer to the image size source; installing another replaces it without
 * deleting the old.
 */
#include "engine/ImageMetrics.h"

#include "engine/ProcessSlot.h"

namespace engine {

namespace {
ProcessSlot<const ImageMetrics*> installed(nullptr);
}  // namespace

const ImageMetrics* ImageMetrics::current() { return *installed; }

void ImageMetrics::install(const ImageMetrics* metrics) { installed = metrics; }

}  // namespace engine
