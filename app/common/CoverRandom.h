#pragma once

#include <QtGlobal>

// The draws of random cover: a small, fast generator (SplitMix64) that is cheap to seed, so
// every field of a card can have a stream of its own.
class CoverRandom {
public:
    explicit CoverRandom(quint64 seed)
        : m_state(seed)
    {
    }

    // A number in [0, bound); bound is small and positive.
    int bounded(int bound) { return int((quint64(quint32(next() >> 32)) * quint32(bound)) >> 32); }

    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

private:
    quint64 m_state;
};
