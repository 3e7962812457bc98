#pragma once

// Particle systems from our own descriptor (".plist" by name, JSON inside):
//   {"maxParticles", "duration" (seconds, -1 for ever), "emissionRate" (per second; default
//    maxParticles / life), "life", "lifeVar", "speed", "speedVar", "angle", "angleVar"
//    (degrees, 90 = up), "gravityX", "gravityY", "startSize", "endSize", "texture"}
// The simulation is deterministic (its own fixed-seed generator) and allocates nothing per
// step. A system is not removed when its emission ends unless told to.

#include "platform/engine/Node.h"

#include <span>
#include <string_view>
#include <vector>

namespace engine {

enum class ParticlePositionType {
    // Emitted particles stay where they are in the world when the system moves.
    Free,
    // Particles follow the system.
    Relative,
};

struct Particle {
    // World position for Free systems, position in the system's space for Relative ones.
    Vec2 position;
    Vec2 velocity;
    double age = 0;
    double life = 0;
    double size = 0;
};

class ParticleSystem : public Node {
public:
    // A missing or unreadable descriptor gives an inactive, empty system and a log line.
    static std::shared_ptr<ParticleSystem> create(std::string_view descriptorPath);

    ParticleSystem();

    const std::string& descriptorPath() const { return path_; }
    ParticlePositionType positionType() const { return positionType_; }
    void setPositionType(ParticlePositionType t) { positionType_ = t; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }

    // Emitting (false once its duration has passed or after stopSystem).
    bool isActive() const { return active_; }
    void stopSystem();
    // Empties the system and starts emitting again from the beginning.
    void resetSystem();
    std::size_t particleCount() const { return live_; }
    // The live particles.
    std::span<const Particle> particles() const { return {particles_.data(), live_}; }

    void draw(Renderer& renderer, const DrawState& state) const override;

protected:
    void didEnter() override;

private:
    struct Config {
        std::size_t maxParticles = 0;
        double duration = -1;
        double emissionRate = 0;
        double life = 1;
        double lifeVar = 0;
        double speed = 0;
        double speedVar = 0;
        double angle = 90;
        double angleVar = 0;
        Vec2 gravity;
        double startSize = 0;
        double endSize = 0;
    };

    void tick(double dt);
    void emit();
    double spread();

    std::string path_;
    Config config_;
    std::vector<Particle> particles_;
    std::size_t live_ = 0;
    ParticlePositionType positionType_ = ParticlePositionType::Free;
    bool autoRemove_ = false;
    bool active_ = false;
    double elapsed_ = 0;
    double emitDebt_ = 0;
    std::uint32_t seed_ = 0x9E3779B9U;
    EntryHandle tickEntry_ = 0;
};

using ParticleSystemPtr = std::shared_ptr<ParticleSystem>;

} // namespace engine
