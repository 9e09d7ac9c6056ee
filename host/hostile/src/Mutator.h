// Hostile agent data: a deterministic mutation of snmpwalk-format agent data files, as real agents answer
// (wrong types, integers at their limits, octet strings of odd lengths, over-long strings and printf
// directives, rows missing, extra rows at odd indexes).
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace hostile {

// A small deterministic generator (splitmix64), the same on every build.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next();
    uint32_t below(uint32_t n) { return n ? uint32_t(next() % n) : 0; }
    bool chance(uint32_t perThousand) { return below(1000) < perThousand; }

private:
    uint64_t state_;
};

uint64_t mix(uint64_t seed, const std::string& text);

struct DataFile {
    std::string name; // for messages
    std::string text;
};

struct Mutation {
    size_t file = 0;     // index into the files
    int line = 0;        // 1-based line of the mutated text the change is at
    std::string object;  // the object it belongs to
    std::string what;    // "type", "value", "missing", "extra"
    std::string before;  // the original line ("" for an extra row)
    std::string after;   // the line now ("" for a missing row)
};

struct MutatedData {
    std::vector<DataFile> files;
    std::vector<Mutation> mutations;
    std::vector<std::vector<std::string>> lineObjects; // per file, per line (0-based): the object it names
};

// Mutates the data files of one agent from the seed. Objects in `spared` are left as they are (used when a
// mutation makes a file the loader refuses). Per object, the choices depend only on the seed and the
// object's name, so sparing one object changes nothing else.
MutatedData mutate(const std::vector<DataFile>& files, uint64_t seed, const std::set<std::string>& spared);

} // namespace hostile
