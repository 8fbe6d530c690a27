/*
 * Simulates and draws the particles of one emitter, all held in a single vector. Update moves and
 * expires the living ones, then spawns from bursts and rate, then recomputes the box that
 * WorldBounds reports; Draw turns each visible particle into one quad and submits them together.
 * Positions are in world or local space according to `space`, so spawning, bounds and drawing all
 * branch on it.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/TextureCache.h"

namespace Engine {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

void ParticleSystem::Play() {
    told_ = true;
    // A call while playing keeps the cycle's time and the owed fraction instead of restarting.
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0;
    pending_ = 0;
}

void ParticleSystem::Stop() {
    told_ = true;
    playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
    bounds_ = {};
}

void ParticleSystem::Start() {
    if (playOnStart && !told_) Play();
}

void ParticleSystem::Emit(int count) {
    Random& random = world().visualRandom();
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) Spawn(random);
    // The box must cover the new particles even if they are drawn before the next Update.
    RefreshBounds();
}

void ParticleSystem::RefreshBounds() {
    bounds_ = {};
    // One margin serves all particles: the largest start size, enlarged when endSize exceeds 1.
    // Size 0.2 with endSize 2 gives 0.2 * 2 * 0.71 = 0.284 on each side.
    float biggest = 0;
    for (const Particle& p : particles_) {
        bounds_.Add(p.position);
        biggest = std::max(biggest, p.size);
    }
    // A rotated square reaches 0.71 of its side from the centre.
    bounds_.Expand(biggest * std::max(1.0f, endSize) * 0.71f);
}

void ParticleSystem::Spawn(Random& random) {
    Particle p;
    Vec2 offset;
    if (emitterRadius > 0) {
        // The square root spreads points evenly over the disc's area: a pick of 0.25 lands at half
        // the radius, which encloses a quarter of the area.
        const float a = random.Range(0.0f, 360.0f) * kDegToRad,
                    r = emitterRadius * std::sqrt(random.Value01());
        offset = {std::cos(a) * r, std::sin(a) * r};
    }
    float angle = direction + random.Range(-spread * 0.5f, spread * 0.5f);
    if (space == Space::World) {
        // In world space the object's matrix is applied once, at birth; speed and size are not
        // scaled by it.
        p.position = transform().WorldMatrix().Apply(offset);
        angle += transform().rotation();
    } else {
        p.position = offset;
    }
    const float speed = startSpeed.Pick(random);
    p.velocity = Vec2{std::cos(angle * kDegToRad), std::sin(angle * kDegToRad)} * speed;
    // The floor keeps age / lifetime defined in Draw.
    p.lifetime = std::max(1e-3f, startLifetime.Pick(random));
    p.size = std::max(0.0f, startSize.Pick(random));
    p.rotation = startRotation.Pick(random);
    p.rotationSpeed = rotationSpeed.Pick(random);
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    std::erase_if(particles_, [dt](Particle& p) { return (p.age += dt) >= p.lifetime; });
    for (Particle& p : particles_) {
        // Velocity changes before position, so this step's gravity already affects this step's
        // movement.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
    }
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime;
    if (dt <= 0) return;
    // Runs before spawning, so new particles stay at age 0 and unmoved until the next Update.
    Simulate(dt);

    if (playing_) {
        Random& random = world().visualRandom();
        auto fire = [&](float from, float to) {  // bursts in [from, to) of the cycle
            for (const Burst& b : bursts)
                if (b.time >= from && b.time < to)
                    for (int i = 0; i < b.count && particleCount() < maxParticles; ++i) Spawn(random);
        };
        const float cycle = std::max(duration, 1e-3f);
        float from = cycleTime_, left = dt;
        // Splits the frame at cycle ends. With duration 5, cycleTime_ 4.9 and dt 0.3, a looping
        // system fires bursts in [4.9, 5), then in [0, 0.2).
        while (left > 0 && playing_) {
            const float step = std::min(left, cycle - from);
            fire(from, from + step);
            from += step;
            left -= step;
            if (from >= cycle) {
                if (looping)
                    from = 0;
                else
                    playing_ = false;
            }
        }
        cycleTime_ = from;

        // The fraction carries over: rate 10 at dt 0.016 adds 0.16 a frame, so the seventh reaches
        // 1.12, spawns one and keeps 0.12. Whole particles refused by maxParticles are dropped,
        // not owed.
        pending_ += std::max(0.0f, rateOverTime) * dt;
        const int owed = static_cast<int>(pending_);
        pending_ -= owed;
        for (int i = 0; i < owed && particleCount() < maxParticles; ++i) Spawn(random);
    }

    RefreshBounds();
}

Bounds ParticleSystem::WorldBounds() const {
    if (particles_.empty() || bounds_.empty()) return {};
    if (space == Space::World) return bounds_;
    return Bounds::Transformed(transform().WorldMatrix(), bounds_.min, bounds_.max);
}

void ParticleSystem::Draw(DrawContext& ctx) {
    if (particles_.empty()) return;
    const Affine m = space == Space::World ? ctx.view : ctx.view * transform().WorldMatrix();
    // Square root of the matrix's area scale: axes scaled by 2 and 8 give 4.
    const float pixelsPerUnit = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));

    const Texture* tex = look == Look::Circle ? ctx.circle : nullptr;
    if (!texture.empty()) {
        float biggest = 0;
        for (const Particle& p : particles_)
            biggest = std::max(biggest, p.size * Lerp(1.0f, endSize, p.age / p.lifetime));
        const float pixels = std::max(1.0f, biggest * pixelsPerUnit);
        const int step = TextureCache::Bucket(pixels);
        if (step != textureStep_ || textureFor_ != texture || !textureExact_) {
            // A null result that is not exact leaves the previous image in use, and the next Draw
            // asks again.
            if (auto got = ctx.textures.Get(texture, pixels, pixels, &textureExact_); got || textureExact_)
                image_ = std::move(got);
            textureStep_ = step;
            textureFor_ = texture;
        }
        if (image_) tex = image_.get();
    }

    ctx.vertices.reserve(particles_.size() * 4);
    ctx.indices.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        const float t = Clamp01(p.age / p.lifetime);
        const Color c = Color::Lerp(startColor, endColor, t);
        if (c.a <= 0) continue;
        const float half = p.size * Lerp(1.0f, endSize, t) * 0.5f;
        if (half <= 0) continue;
        const float r = p.rotation * kDegToRad;
        // dy is dx turned a quarter circle, so the corners are the centre plus or minus both.
        const Vec2 dx = Vec2{std::cos(r), std::sin(r)} * half, dy{-dx.y, dx.x};
        const int base = static_cast<int>(ctx.vertices.size());
        ctx.vertices.push_back({m.Apply(p.position - dx + dy), c, {0, 0}});
        ctx.vertices.push_back({m.Apply(p.position + dx + dy), c, {1, 0}});
        ctx.vertices.push_back({m.Apply(p.position + dx - dy), c, {1, 1}});
        ctx.vertices.push_back({m.Apply(p.position - dx - dy), c, {0, 1}});
        ctx.indices.insert(ctx.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (!ctx.indices.empty()) ctx.device.DrawTriangles(tex, ctx.vertices, ctx.indices);
}

}  // namespace Engine
