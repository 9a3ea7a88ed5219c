// The small sorted map against std::map, whose meaning it keeps.
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/FlatMap.h"

namespace {

using Map = CFlatMap<std::string, int>;
using NameMap = CFlatMap<std::string, int, CNameOrder>;

template <class AnyMap>
std::vector<std::pair<std::string, int>> Entries(const AnyMap& map)
{
    return {map.begin(), map.end()};
}

// Random operations on both maps; after each one both hold the same entries
// in the same order and answered alike. The keys hold prefixes of each other
// and bytes above 127, where a signed comparison would sort differently.
template <class Flat>
class FlatMapLikeStdMap : public ::testing::Test {};
using FlatMapTypes = ::testing::Types<Map, NameMap>;
TYPED_TEST_SUITE(FlatMapLikeStdMap, FlatMapTypes);

TYPED_TEST(FlatMapLikeStdMap, BehavesLikeAnOrderedMap)
{
    std::mt19937 random(7);
    const std::vector<std::string> keys = {"", "a", "ab", "abc", "b", "B", "content", "id", "z", "\xe9t\xe9", "\x7f"};
    TypeParam flat;
    std::map<std::string, int> reference;
    for (int step = 0; step < 5000; ++step) {
        const std::string& key = keys[random() % keys.size()];
        const int value = static_cast<int>(random() % 100);
        const unsigned operation = random() % 6;
        switch (operation) {
        case 0:
            ASSERT_EQ(flat.emplace(key, value).second, reference.emplace(key, value).second);
            break;
        case 1:
            ASSERT_EQ(flat.insert_or_assign(key, value).second, reference.insert_or_assign(key, value).second);
            break;
        case 2:
            flat[key] += value;
            reference[key] += value;
            break;
        case 3:
            ASSERT_EQ(flat.erase(key), reference.erase(key));
            break;
        case 4:
            ASSERT_EQ(flat.count(std::string_view(key)), reference.count(key));
            ASSERT_EQ(flat.find(key) == flat.end(), reference.find(key) == reference.end());
            break;
        case 5:
            if (random() % 50 == 0) {
                flat.clear();
                reference.clear();
            }
            break;
        }
        ASSERT_EQ(Entries(flat), Entries(reference)) << "after step " << step << " (operation " << operation << ")";
        ASSERT_EQ(flat.size(), reference.size());
        ASSERT_EQ(flat.empty(), reference.empty());
    }
}

TEST(FlatMap, ListAndComparisonFollowTheKeys)
{
    // Of a repeated key the first value counts, as in a std::map list.
    const Map listed = {{"b", 1}, {"a", 2}, {"b", 3}};
    EXPECT_EQ(Entries(listed), (std::vector<std::pair<std::string, int>>{{"a", 2}, {"b", 1}}));

    Map built;
    built["b"] = 1;
    built["a"] = 2;
    EXPECT_EQ(built, listed);
    built["a"] = 5;
    EXPECT_FALSE(built == listed);

    const Map& constant = listed;
    ASSERT_NE(constant.find("a"), constant.end());
    EXPECT_EQ(constant.find("a")->second, 2);
    EXPECT_EQ(constant.find("c"), constant.end());
}

}  // namespace
