#pragma once

namespace Engine {

// Counts the times a callback-driven output ran dry, judged from when its callbacks come. Between
// callbacks the driver plays what it holds at the sample rate; SDL's drivers hold about two buffers,
// so a callback that comes more than two and a half buffers after the queue was last full means a
// gap was heard. Early callbacks (SDL's dummy driver runs ~6% fast) only fill the queue up to those
// two buffers and are never counted.
class UnderrunMeter {
public:
    explicit UnderrunMeter(int sampleRate) : rate_(sampleRate) {}

    // A buffer of `frames` was handed to the driver at `nowSeconds` (any monotonic clock).
    void OnBuffer(double nowSeconds, int frames) {
        if (queued_ < 0) {
            queued_ = kHeldBuffers * frames;  // drivers fill their queue before they start playing
            last_ = nowSeconds;
            return;
        }
        queued_ -= (nowSeconds - last_) * rate_;
        last_ = nowSeconds;
        // A small shortfall is kept as a debt: callbacks that stay slow add up to a gap.
        if (queued_ < -kSlackBuffers * frames) {
            ++count_;
            queued_ = 0;
        }
        queued_ += frames;
        if (queued_ > kHeldBuffers * frames) queued_ = kHeldBuffers * frames;
    }
    int count() const { return count_; }

private:
    static constexpr double kHeldBuffers = 2.0;
    static constexpr double kSlackBuffers = 0.5;  // scheduling jitter that is not a gap
    int rate_;
    double queued_ = -1;  // frames the driver is thought to hold; negative before the first buffer
    double last_ = 0;
    int count_ = 0;
};

}  // namespace Engine
