/*
 * Simulates particles in a pool that create sizes from the descriptor, with the live ones packed
 * at the front and live_ marking where they end. A scheduler entry bound to the node calls tick,
 * which emits, ages and moves particles; draw just hands them to the renderer. resetSystem starts
 * that entry, didEnter starts it if work is left and none is scheduled, and tick ends it once
 * emission has stopped and no particle is left.
 */
#include "platform/engine/ParticleSystem.h"

#include "platform/engine/Director.h"
#include "platform/engine/Renderer.h"
#include "platform/host/core/Log.h"
#include "platform/host/files/FileUtils.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

namespace engine {
namespace {

// More than this many particles in one system is a broken descriptor, not an effect.
constexpr double kParticleCap = 10000;

// A missing key, a value that is not a number and a non-finite one all give the fallback, so the
// clamps in create never meet NaN.
double number(const nlohmann::json& j, const char* key, double fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() && std::isfinite(it->get<double>()) ? it->get<double>()
                                                                                : fallback;
}

} // namespace

ParticleSystem::ParticleSystem() {
    setAnchorPoint({0.5, 0.5});
}

ParticleSystemPtr ParticleSystem::create(std::string_view descriptorPath) {
    auto system = std::make_shared<ParticleSystem>();
    system->path_ = descriptorPath;
    const std::optional<std::string> bytes = host::fileUtils().getFileData(descriptorPath);
    const nlohmann::json doc = bytes ? nlohmann::json::parse(*bytes, nullptr, false) : nlohmann::json();
    if (!doc.is_object()) {
        host::logOnce(std::string(bytes ? "particle file does not parse: " : "particle file not found: ") +
                      std::string(descriptorPath));
        return system;
    }
    Config& c = system->config_;
    c.maxParticles = static_cast<std::size_t>(std::clamp(number(doc, "maxParticles", 0), 0.0, kParticleCap));
    c.duration = number(doc, "duration", -1);
    c.life = std::max(number(doc, "life", 1), 0.0);
    c.lifeVar = std::max(number(doc, "lifeVar", 0), 0.0);
    // With maxParticles 100 and life 2 this gives 50 per second, about enough to keep the pool
    // full; the test avoids dividing by a zero life.
    const double defaultRate = c.life > 0 ? static_cast<double>(c.maxParticles) / c.life : 0;
    c.emissionRate = std::max(number(doc, "emissionRate", defaultRate), 0.0);
    c.speed = number(doc, "speed", 0);
    c.speedVar = number(doc, "speedVar", 0);
    c.angle = number(doc, "angle", 90);
    c.angleVar = number(doc, "angleVar", 0);
    c.gravity = {number(doc, "gravityX", 0), number(doc, "gravityY", 0)};
    c.startSize = number(doc, "startSize", 0);
    c.endSize = number(doc, "endSize", c.startSize);
    system->particles_.resize(c.maxParticles);
    system->resetSystem();
    return system;
}

void ParticleSystem::resetSystem() {
    live_ = 0;
    elapsed_ = 0;
    emitDebt_ = 0;
    active_ = config_.maxParticles > 0;
    // An entry still scheduled is kept, so repeated resets never lead to two ticks per step.
    if (active_ && !director().scheduler().isScheduled(tickEntry_) && !weak_from_this().expired()) {
        tickEntry_ = schedule([this](double dt) { tick(dt); }, 0);
    }
}

void ParticleSystem::stopSystem() {
    active_ = false;
}

void ParticleSystem::didEnter() {
    if ((active_ || live_ > 0) && !director().scheduler().isScheduled(tickEntry_)) {
        tickEntry_ = schedule([this](double dt) { tick(dt); }, 0);
    }
}

// A small generator of our own, so every run of an effect looks the same: -1..1.
double ParticleSystem::spread() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<double>(seed_) / 4294967295.0 * 2 - 1;
}

void ParticleSystem::emit() {
    // The caller must have checked that live_ is below the pool size.
    Particle& p = particles_[live_++];
    const double angle = (config_.angle + config_.angleVar * spread()) * std::numbers::pi / 180;
    const double speed = config_.speed + config_.speedVar * spread();
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.position = positionType_ == ParticlePositionType::Free ? convertToWorldSpace({0, 0}) : Vec2{};
    p.age = 0;
    p.life = std::max(config_.life + config_.lifeVar * spread(), 0.0);
    p.size = config_.startSize;
}

void ParticleSystem::tick(double dt) {
    if (active_) {
        elapsed_ += dt;
        // Fractions carry over between steps: at 50 per second and steps of 0.01 the debt grows by
        // 0.5, so one particle leaves every second step.
        emitDebt_ += dt * config_.emissionRate;
        while (emitDebt_ >= 1 && live_ < particles_.size()) {
            emit();
            emitDebt_ -= 1;
        }
        // A full system does not save up emissions for later.
        emitDebt_ = std::min(emitDebt_, 1.0);
        if (config_.duration >= 0 && elapsed_ >= config_.duration) {
            active_ = false;
        }
    }
    for (std::size_t i = 0; i < live_;) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            // The last live particle fills the gap and i stays put, so the moved one is still aged
            // in this step.
            p = particles_[--live_];
            continue;
        }
        p.velocity = p.velocity + config_.gravity * dt;
        p.position = p.position + p.velocity * dt;
        const double t = p.life > 0 ? p.age / p.life : 1;
        p.size = config_.startSize + (config_.endSize - config_.startSize) * t;
        ++i;
    }
    if (!active_ && live_ == 0) {
        // This runs inside the entry's own callback; the scheduler only marks the entry dead
        // during an update, so the running lambda stays alive until the pass ends.
        unschedule(tickEntry_);
        tickEntry_ = 0;
        if (autoRemove_) {
            removeFromParent();
        }
    }
}

void ParticleSystem::draw(Renderer& renderer, const DrawState& state) const {
    renderer.drawParticles(*this, state);
}

} // namespace engine
