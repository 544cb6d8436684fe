#pragma once
// Where the weather particles take their random numbers: the runtime's generator in the game (seeded
// once at start-up), a fixed sequence in tests.
#include <cstdlib>

class IParticleRandom {
public:
    virtual ~IParticleRandom() = default;
    // 0 .. RAND_MAX, as rand() gives.
    virtual int Next() = 0;
    // Next() mod n for n >= 1; 0 for smaller n.
    int Below(int n) { return n > 0 ? Next() % n : 0; }
};

class CRuntimeRandom : public IParticleRandom {
public:
    int Next() override { return std::rand(); }
};
