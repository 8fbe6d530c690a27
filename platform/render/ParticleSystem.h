#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/render/Renderer.h"

namespace Engine {

// A value picked uniformly in [min, max] for each particle.
struct ParticleRange {
    float min = 0, max = 0;
    constexpr ParticleRange() = default;
    constexpr ParticleRange(float both) : min(both), max(both) {}
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
    float Pick(Random& random) const { return random.Range(min, max); }
};

// Short-lived squares, discs or images thrown out by an emitter: hit sparks, confetti, dust. Simulated in
// Update in scaled time (a paused game freezes them), with every random pick from world.visualRandom(),
// so decoration never shifts the rules' random source.
class ParticleSystem : public Renderer {
public:
    enum class Look { Square, Circle };
    // World: particles stay where they were emitted; Local: they move with the object.
    enum class Space { World, Local };
    struct Burst {
        float time = 0;  // seconds into the cycle
        int count = 0;
    };
    struct Particle {
        Vec2 position;       // in the simulation space, world units
        Vec2 velocity;       // units per second
        float age = 0;       // seconds
        float lifetime = 1;  // seconds
        float size = 0.1f;   // side of the square, diameter of the disc, world units
        float rotation = 0;  // degrees
        float rotationSpeed = 0;
    };

    // Emission.
    bool playOnStart = true;  // plays from its first frame unless Play or Stop was called first
    bool looping = true;
    float duration = 5;       // seconds of one cycle; bursts repeat every cycle while looping
    float rateOverTime = 10;  // particles per second while playing
    std::vector<Burst> bursts;
    int maxParticles = 1000;  // emission pauses while this many are alive
    float emitterRadius = 0;  // particles start anywhere inside this disc round the object, local units

    // Each particle's start.
    ParticleRange startLifetime{1};
    ParticleRange startSpeed{1};  // world units per second
    float direction = 90;         // degrees counter-clockwise from +x, turned with the object
    float spread = 0;             // total angle of the cone around the direction, degrees
    ParticleRange startSize{0.1f};
    ParticleRange startRotation{0};  // degrees
    ParticleRange rotationSpeed{0};  // degrees per second

    // Over each particle's life.
    Vec2 gravity{0, 0};                 // world units per second squared, in the simulation space
    float endSize = 1;                  // size at the end of life as a multiple of the start size
    Color startColor = Color::White();  // colour at birth, lerped to endColor at death (alpha too)
    Color endColor = Color::White();

    // Look.
    std::string texture;  // image under the asset folder; empty: plain `look`
    Look look = Look::Square;
    Space space = Space::World;

    void Play();           // starts a cycle unless playing; bursts at time 0 fire at the next Update
    void Stop();           // no new particles; the living ones play out
    void Clear();          // removes every living particle
    void Emit(int count);  // this many at once, now (within maxParticles)
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void Start() override;
    void Update() override;
    Bounds WorldBounds() const override;
    void Draw(DrawContext& ctx) override;

private:
    void Spawn(Random& random);
    void Simulate(float dt);
    void RefreshBounds();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float pending_ = 0;  // fraction of a particle owed to the rate
    bool told_ = false;  // Play or Stop was called, so Start leaves it alone
    Bounds bounds_;      // in the simulation space, refreshed each Update
    std::string textureFor_;
    int textureStep_ = -1;
    bool textureExact_ = true;
    std::shared_ptr<Texture> image_;
};

}  // namespace Engine
