#include "tools/songgen/Mixer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

namespace Songgen {
namespace {

double FromDb(double db) {
    return std::pow(10.0, db / 20.0);
}

// A small stereo room (Schroeder-Moorer: eight damped combs and four all-passes per side), sized for
// 48 kHz from the classic 44.1 kHz delay lengths.
class Reverb {
public:
    Reverb() {
        static const int kComb[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static const int kAllPass[] = {556, 441, 341, 225};
        const double scale = kSampleRate / 44100.0;
        for (int side = 0; side < 2; ++side) {
            const int spread = side * 23;
            for (int i = 0; i < 8; ++i)
                combs_[side][i].line.assign(static_cast<std::size_t>((kComb[i] + spread) * scale), 0.0f);
            for (int i = 0; i < 4; ++i)
                allPasses_[side][i].line.assign(static_cast<std::size_t>((kAllPass[i] + spread) * scale),
                                                0.0f);
        }
    }

    void Run(float input, float& left, float& right) {
        float out[2] = {0, 0};
        for (int side = 0; side < 2; ++side) {
            for (Comb& c : combs_[side]) out[side] += c.Run(input * 0.015f);
            for (AllPass& a : allPasses_[side]) out[side] = a.Run(out[side]);
        }
        left = out[0];
        right = out[1];
    }

private:
    struct Comb {
        std::vector<float> line;
        std::size_t pos = 0;
        float store = 0;
        float Run(float x) {
            const float y = line[pos];
            store = y * 0.7f + store * 0.3f;  // damping 0.3
            line[pos] = x + store * 0.84f;    // room size: about 1.6 s of tail
            pos = (pos + 1) % line.size();
            return y;
        }
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t pos = 0;
        float Run(float x) {
            const float b = line[pos];
            line[pos] = x + b * 0.5f;
            pos = (pos + 1) % line.size();
            return b - x;
        }
    };
    std::array<std::array<Comb, 8>, 2> combs_;
    std::array<std::array<AllPass, 4>, 2> allPasses_;
};

// One-pole high-pass, to keep rumble out of the voices.
struct HighPass {
    double coeff, x1 = 0, y1 = 0;
    explicit HighPass(double hz) : coeff(std::exp(-2 * 3.14159265358979 * hz / kSampleRate)) {}
    double Run(double x) {
        const double y = coeff * (y1 + x - x1);
        x1 = x;
        y1 = y;
        return y;
    }
};

void Scale(StereoBuffer& b, double gain) {
    for (float& x : b.left) x = static_cast<float>(x * gain);
    for (float& x : b.right) x = static_cast<float>(x * gain);
}

// A loop's ring-out sounds over its start, as it does when the loop comes round, and the buffer ends at
// the loop's length.
void FoldTail(StereoBuffer& b, std::size_t loop) {
    for (std::size_t i = loop; i < b.Frames(); ++i) {
        b.left[(i - loop) % loop] += b.left[i];
        b.right[(i - loop) % loop] += b.right[i];
    }
    b.left.resize(loop);
    b.right.resize(loop);
}

}  // namespace

double GatedRmsDb(const std::vector<float>& left, const std::vector<float>& right) {
    const std::size_t block = kSampleRate / 20;
    std::vector<double> blocks;
    for (std::size_t start = 0; start + block <= left.size(); start += block) {
        double sum = 0;
        for (std::size_t i = start; i < start + block; ++i)
            sum += double(left[i]) * left[i] + double(right[i]) * right[i];
        blocks.push_back(sum / (2.0 * block));
    }
    if (blocks.empty()) return -120;
    const double loudest = *std::max_element(blocks.begin(), blocks.end());
    if (loudest <= 0) return -120;
    const double gate = loudest * FromDb(-45) * FromDb(-45);
    double sum = 0;
    int count = 0;
    for (double b : blocks)
        if (b >= gate) sum += b, ++count;
    return 10 * std::log10(sum / count);
}

void Limit(StereoBuffer& buffer, double ceiling, int lookaheadFrames, double releaseSeconds) {
    const std::size_t n = buffer.Frames();
    if (n == 0) return;
    const std::size_t look = static_cast<std::size_t>(std::max(1, lookaheadFrames));
    std::vector<float> need(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double peak = std::max(std::fabs(buffer.left[i]), std::fabs(buffer.right[i]));
        need[i] = static_cast<float>(peak > ceiling ? ceiling / peak : 1.0);
    }
    // Minimum of the needed gain over the next `look` frames (a monotonic queue keeps this linear).
    std::vector<float> ahead(n);
    std::deque<std::size_t> q;
    for (std::size_t i = n; i-- > 0;) {
        while (!q.empty() && need[q.back()] >= need[i]) q.pop_back();
        q.push_back(i);
        while (q.front() > i + look) q.pop_front();
        ahead[i] = need[q.front()];
    }
    const double release = 1 - std::exp(-1.0 / (releaseSeconds * kSampleRate));
    std::vector<float> gain(n);
    double g = 1;
    for (std::size_t i = 0; i < n; ++i) {
        g = std::min<double>(ahead[i], g + (1 - g) * release);
        gain[i] = static_cast<float>(g);
    }
    // Averaging over the look-ahead smooths the gain's corners; every average of a frame's window is at
    // or below what that frame needs, because each gain in it already looked ahead past the frame.
    double sum = 0;
    std::vector<float> smooth(n);
    for (std::size_t i = 0; i < n; ++i) {
        sum += gain[i];
        if (i >= look) sum -= gain[i - look];
        smooth[i] = static_cast<float>(sum / static_cast<double>(std::min(i + 1, look)));
    }
    for (std::size_t i = 0; i < n; ++i) {
        const float s = std::min(smooth[i], need[i]);
        buffer.left[i] =
            std::clamp(buffer.left[i] * s, static_cast<float>(-ceiling), static_cast<float>(ceiling));
        buffer.right[i] =
            std::clamp(buffer.right[i] * s, static_cast<float>(-ceiling), static_cast<float>(ceiling));
    }
}

// The limiter over a loop as it is heard, round and round: it runs over the loop with a second of its end
// before it and its look-ahead of its start after it, so the gain on either side of the seam is the same.
// The limiter's memory is its 80 ms release, far less than that second.
void LimitRound(StereoBuffer& buffer, double ceiling, int lookaheadFrames, double releaseSeconds) {
    const std::size_t n = buffer.Frames();
    const std::size_t before = std::min<std::size_t>(n, kSampleRate);
    const std::size_t after =
        std::min<std::size_t>(n, static_cast<std::size_t>(std::max(1, lookaheadFrames)));
    StereoBuffer round;
    for (auto [from, to] : {std::pair{&buffer.left, &round.left}, std::pair{&buffer.right, &round.right}}) {
        to->insert(to->end(), from->end() - static_cast<std::ptrdiff_t>(before), from->end());
        to->insert(to->end(), from->begin(), from->end());
        to->insert(to->end(), from->begin(), from->begin() + static_cast<std::ptrdiff_t>(after));
    }
    Limit(round, ceiling, lookaheadFrames, releaseSeconds);
    const auto at = static_cast<std::ptrdiff_t>(before);
    std::copy(round.left.begin() + at, round.left.begin() + at + static_cast<std::ptrdiff_t>(n),
              buffer.left.begin());
    std::copy(round.right.begin() + at, round.right.begin() + at + static_cast<std::ptrdiff_t>(n),
              buffer.right.begin());
}

StereoBuffer Mix(const StereoBuffer& band, const std::vector<float>& boss, const std::vector<float>& player,
                 const MixSettings& settings) {
    const std::size_t n = band.Frames();
    StereoBuffer out;
    out.Resize(n);
    const double bandGain = FromDb(settings.bandRmsDb - GatedRmsDb(band.left, band.right));
    auto voiceGain = [&](const std::vector<float>& v) {
        const double db = GatedRmsDb(v, v);
        return db < -100 ? 0.0 : FromDb(settings.voiceRmsDb - db);
    };
    const double bossGain = voiceGain(boss), playerGain = voiceGain(player);
    // Constant-power pan.
    auto panL = [](double p) { return std::cos((p + 1) * 3.14159265358979 / 4); };
    auto panR = [](double p) { return std::sin((p + 1) * 3.14159265358979 / 4); };
    Reverb reverb;
    HighPass bossHp(70), playerHp(110);
    const double duckFloor = FromDb(-settings.duckDb);
    const double attack = 1 - std::exp(-1.0 / (0.01 * kSampleRate));
    const double release = 1 - std::exp(-1.0 / (0.25 * kSampleRate));
    double duck = 1;
    for (std::size_t i = 0; i < n; ++i) {
        const double b = bossHp.Run(i < boss.size() ? boss[i] * bossGain : 0.0);
        const double p = playerHp.Run(i < player.size() ? player[i] * playerGain : 0.0);
        const bool singing = std::fabs(b) + std::fabs(p) > 1e-4;
        const double target = singing ? duckFloor : 1.0;
        duck += (target - duck) * (target < duck ? attack : release);
        float wetL = 0, wetR = 0;
        reverb.Run(static_cast<float>(b + p), wetL, wetR);
        out.left[i] = static_cast<float>(band.left[i] * bandGain * duck + b * panL(settings.bossPan) +
                                         p * panL(settings.playerPan) + wetL * settings.voiceReverb);
        out.right[i] = static_cast<float>(band.right[i] * bandGain * duck + b * panR(settings.bossPan) +
                                          p * panR(settings.playerPan) + wetR * settings.voiceReverb);
    }
    const std::size_t loop = settings.loopFrames;
    if (loop > 0 && loop < n) {
        FoldTail(out, loop);
        Scale(out, FromDb(settings.masterRmsDb - GatedRmsDb(out.left, out.right)));
        LimitRound(out, FromDb(settings.ceilingDb), kSampleRate / 200, 0.08);
        return out;
    }
    Scale(out, FromDb(settings.masterRmsDb - GatedRmsDb(out.left, out.right)));
    // Five milliseconds of look-ahead and an 80 ms release: fast enough for drum peaks, slow enough not to
    // pump on sustained chords.
    Limit(out, FromDb(settings.ceilingDb), kSampleRate / 200, 0.08);
    const std::size_t fade = std::min(n, static_cast<std::size_t>(settings.fadeOutSeconds * kSampleRate));
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        out.left[n - 1 - i] *= g;
        out.right[n - 1 - i] *= g;
    }
    return out;
}

}  // namespace Songgen
