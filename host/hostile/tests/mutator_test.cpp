// The hostile data mutation: reproducible from its seed, each object's changes its own.
#include "../src/Mutator.h"

#include <gtest/gtest.h>

namespace {

// Runs hostile::mutate on one small walk text: equal seeds must give equal output, and sparing an
// object must keep its text without moving the changes of the others. The sample mixes scalars, a
// table and two values that run over a line break.
const char kData[] = R"(# a table and scalars
@table ifTable ifIndex ifDescr
sysName.0 = STRING: unit
sysUpTime.0 = Timeticks: (100) 0:00:01.00
ifIndex.1 = INTEGER: 1
ifIndex.2 = INTEGER: 2
ifDescr.1 = STRING: "port
one"
ifDescr.2 = Hex-STRING: 41 42
43 44
ifType.1 = OID: .1.3.6.1
)";

// Joins one object's recorded changes in list order, so two runs compare as one string and an
// untouched object gives "".
std::string changesOf(const hostile::MutatedData& m, const std::string& object) {
    std::string out;
    for (const hostile::Mutation& c : m.mutations)
        if (c.object == object) out += c.what + ":" + c.before + "->" + c.after + "\n";
    return out;
}

TEST(Mutator, TheSameSeedGivesTheSameData) {
    for (uint64_t seed : {1u, 2u, 77u}) {
        hostile::MutatedData a = hostile::mutate({{"a.walk", kData}}, seed, {});
        hostile::MutatedData b = hostile::mutate({{"a.walk", kData}}, seed, {});
        EXPECT_EQ(a.files[0].text, b.files[0].text);
        EXPECT_EQ(a.mutations.size(), b.mutations.size());
        // The text carries one lineObjects entry per newline.
        EXPECT_EQ(a.lineObjects[0].size(), size_t(std::count(a.files[0].text.begin(), a.files[0].text.end(), '\n')));
    }
}

TEST(Mutator, SeedsChangeTheDataAndSparedObjectsStay) {
    size_t changed = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        hostile::MutatedData all = hostile::mutate({{"a.walk", kData}}, seed, {});
        hostile::MutatedData some = hostile::mutate({{"a.walk", kData}}, seed, {"ifDescr"});
        if (!all.mutations.empty()) ++changed;
        EXPECT_EQ(changesOf(some, "ifDescr"), "");
        EXPECT_NE(some.files[0].text.find("ifDescr.1 = STRING: \"port\none\""), std::string::npos);
        EXPECT_NE(some.files[0].text.find("ifDescr.2 = Hex-STRING: 41 42\n43 44"), std::string::npos);
        // Sparing ifDescr must not shift what the same seed does to the others, as one random
        // sequence shared by all objects would.
        for (const char* other : {"sysName", "ifIndex", "ifType", "sysUpTime"}) EXPECT_EQ(changesOf(all, other), changesOf(some, other));
    }
    EXPECT_GT(changed, 30u);
}

} // namespace
