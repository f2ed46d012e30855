/*
 * Simulates particles in two parallel vectors, one for motion and one for what the renderer reads.
 * Each update first ages the living particles, then turns elapsed time into a fractional debt of
 * new ones and emits its whole part, up to the cap. A reset clears the particles and the debt and
 * reseeds the random state. Drawing hands the renderer a pointer into the drawn vector rather than
 * a copy.
 */
#include "engine/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/Create.h"

namespace engine {

namespace {
float finiteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// Rounds to the nearest byte: 255 to 0 at t 0.25 gives 191.25, hence 191. Callers keep t from 0 to
// below 1, so the result stays between the two ends.
uint8_t mixByte(uint8_t from, uint8_t to, float t) {
  const auto start = static_cast<float>(from);
  return static_cast<uint8_t>(std::lround(start + (static_cast<float>(to) - start) * t));
}
}  // namespace

ParticleEmitter::ParticleEmitter(const ParticleEmitterConfig& config) { setConfig(config); }

RefPtr<ParticleEmitter> ParticleEmitter::create(const ParticleEmitterConfig& config) {
  return createRef<ParticleEmitter>(config);
}

void ParticleEmitter::setConfig(const ParticleEmitterConfig& config) {
  config_ = config;
  resetSystem();
}

void ParticleEmitter::resetSystem() {
  randomState_ = config_.seed;
  active_ = true;
  elapsed_ = 0;
  emitDebt_ = 0;
  motion_.clear();
  drawn_.clear();
}

void ParticleEmitter::stopSystem() { active_ = false; }

void ParticleEmitter::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

// splitmix64: tiny, fast and the same on every platform, unlike the standard distributions.
float ParticleEmitter::randomMinusOneToOne() {
  uint64_t z = (randomState_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  // The top 24 bits fit a float exactly. Dividing by 2^24 gives 0 up to just below 1, so the
  // result can be -1 but not 1.
  return static_cast<float>(z >> 40) / static_cast<float>(1 << 24) * 2.0f - 1.0f;
}

// The random draws are taken in a fixed order: life, speed, angle, size, then position x and y.
// Reordering them, or adding one, changes the particles a given seed produces.
void ParticleEmitter::emitOne() {
  const ParticleEmitterConfig& c = config_;
  Motion motion;
  // The floor keeps life above zero, because age() divides by it.
  motion.life = std::max(0.001f, finiteOr(c.life + c.lifeVariance * randomMinusOneToOne(), 1));
  const float speed = finiteOr(c.speed + c.speedVariance * randomMinusOneToOne(), 0);
  const double radians = finiteOr(c.angle + c.angleVariance * randomMinusOneToOne(), 90) * M_PI / 180.0;
  motion.velocity = {static_cast<float>(std::cos(radians)) * speed,
                     static_cast<float>(std::sin(radians)) * speed};
  motion.startSize = std::max(0.0f, finiteOr(c.startSize + c.startSizeVariance * randomMinusOneToOne(), 0));

  Particle particle;
  particle.position = {finiteOr(c.positionVariance.x * randomMinusOneToOne(), 0),
                       finiteOr(c.positionVariance.y * randomMinusOneToOne(), 0)};
  particle.size = motion.startSize;
  particle.color = c.startColor;
  particle.opacity = c.startOpacity;
  motion_.push_back(motion);
  drawn_.push_back(particle);
}

void ParticleEmitter::age(float dt) {
  const ParticleEmitterConfig& c = config_;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < drawn_.size(); ++i) {
    Motion& motion = motion_[i];
    Particle& particle = drawn_[i];
    motion.age += dt;
    // A dead particle is skipped and later survivors move down over it. Both vectors are compacted
    // with the same index, so they stay parallel and in emission order.
    if (motion.age >= motion.life) continue;
    motion.velocity += c.gravity * dt;
    particle.position += motion.velocity * dt;
    const float t = motion.age / motion.life;
    particle.size = std::max(0.0f, motion.startSize + (c.endSize - motion.startSize) * t);
    particle.rotation += c.spin * dt;
    particle.color = {mixByte(c.startColor.r, c.endColor.r, t), mixByte(c.startColor.g, c.endColor.g, t),
                      mixByte(c.startColor.b, c.endColor.b, t)};
    particle.opacity = mixByte(c.startOpacity, c.endOpacity, t);
    motion_[kept] = motion;
    drawn_[kept] = particle;
    ++kept;
  }
  motion_.resize(kept);
  drawn_.resize(kept);
}

void ParticleEmitter::update(float dt) {
  if (!std::isfinite(dt) || dt <= 0) return;
  // Ageing comes before emitting, so new particles are first drawn in their starting state and the
  // dead ones have already made room under the cap.
  age(dt);
  if (!active_) return;
  // Emission stops exactly at the duration: only the part of the step before it counts.
  double emittingTime = dt;
  if (config_.duration >= 0 && elapsed_ + dt >= config_.duration) {
    // With duration 1, elapsed 0.9 and a step of 0.25, only 0.1 seconds still emit.
    emittingTime = std::max(0.0, config_.duration - elapsed_);
    active_ = false;
  }
  elapsed_ += dt;
  const double rate = std::isfinite(config_.emissionRate) ? std::max(0.0f, config_.emissionRate) : 0.0;
  // The fraction carries over between steps: at 10 per second and steps of 0.016 the debt grows by
  // 0.16, so the first particle comes on the seventh step.
  emitDebt_ += rate * emittingTime;
  // Particles due beyond the cap are dropped at once: counting them off one by one never
  // ends for a rate so high that the debt loses its units.
  const double due = std::floor(emitDebt_);
  emitDebt_ -= due;
  const std::size_t room = config_.maxParticles - std::min(drawn_.size(), config_.maxParticles);
  // The comparison is made in double because a due count too large for size_t must not be
  // converted.
  const std::size_t count = due < static_cast<double>(room) ? static_cast<std::size_t>(due) : room;
  for (std::size_t i = 0; i < count; ++i) emitOne();
}

void ParticleEmitter::draw(Renderer& renderer, const AffineTransform& toWorld) {
  if (drawn_.empty() || getOpacity() == 0) return;
  ParticleDraw batch;
  batch.image = config_.image;
  batch.particles = drawn_.data();
  batch.count = drawn_.size();
  batch.blend = config_.blend;
  renderer.drawParticles(batch, toWorld);
}

}  // namespace engine
