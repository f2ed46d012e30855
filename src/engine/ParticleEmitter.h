#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace engine {

// What an emitter makes. Angles are degrees anticlockwise from the +x axis (90 is up);
// every "variance" spreads its value evenly by up to that much either way.
struct ParticleEmitterConfig {
  std::string image;  // empty: filled squares
  BlendMode blend = BlendMode::Additive;
  float duration = -1;      // seconds of emission; negative emits until stopped
  float emissionRate = 10;  // particles per second
  std::size_t maxParticles = 100;
  float life = 1;
  float lifeVariance = 0;
  float speed = 50;
  float speedVariance = 0;
  float angle = 90;
  float angleVariance = 0;
  Vec2 gravity;  // points per second per second
  Vec2 positionVariance;
  float startSize = 8;
  float startSizeVariance = 0;
  float endSize = 8;
  float spin = 0;  // degrees per second, clockwise
  Color3B startColor;
  uint8_t startOpacity = 255;
  Color3B endColor;
  uint8_t endOpacity = 0;
  uint32_t seed = 1;
};

// A simple particle system stepped by the scheduler every frame while the emitter runs.
// The same configuration (seed included) and the same time steps give the same particles,
// so tests and screenshots are repeatable. Particles live in the emitter's coordinates.
class ParticleEmitter : public Node {
 public:
  static RefPtr<ParticleEmitter> create(const ParticleEmitterConfig& config = {});

  const ParticleEmitterConfig& getConfig() const { return config_; }
  // Takes the configuration and starts over.
  void setConfig(const ParticleEmitterConfig& config);
  // Drops every particle, rewinds the random sequence to the seed and emits anew.
  void resetSystem();
  // Emits no more; the living particles play out.
  void stopSystem();
  bool isActive() const { return active_; }
  std::size_t getParticleCount() const { return drawn_.size(); }
  const std::vector<Particle>& getParticles() const { return drawn_; }
  double getElapsed() const { return elapsed_; }

  void onEnter() override;
  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& toWorld) override;

 protected:
  explicit ParticleEmitter(const ParticleEmitterConfig& config);

 private:
  struct Motion {
    Vec2 velocity;
    float age = 0;
    float life = 1;
    float startSize = 0;
  };

  float randomMinusOneToOne();
  void emitOne();
  void age(float dt);

  ParticleEmitterConfig config_;
  uint64_t randomState_ = 0;
  bool active_ = true;
  double elapsed_ = 0;
  double emitDebt_ = 0;
  std::vector<Motion> motion_;  // parallel to drawn_
  std::vector<Particle> drawn_;
};

}  // namespace engine
