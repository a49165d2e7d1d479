/*
 * Turns money into short text, builds random names, rolls percentage chances and answers touch and
 * layer questions for game code. The functions are static and independent of one another.
 * ConvertMoneyToText picks a suffix from the threshold table, then passes the scaled value through
 * RoundHalfToEven and ShortestText. GenerateName joins random entries of the two syllable tables.
 * CheckTouchUI depends on the shared touchHooks, which must be connected before it can report a
 * touch.
 */
#include "util/UtilGame.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <random>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace rd {

// clang-format off
const std::array<std::string_view, 257> UtilGame::NAMES = {
    // 141 boys' names
    "Jack", "Oliver", "James", "Charlie", "Harris", "Lewis", "Leo", "Noah", "Alfie", "Rory", "Alexander",
    "Max", "Logan", "Lucas", "Harry", "Theo", "Thomas", "Brodie", "Archie", "Jacob", "Finlay", "Finn",
    "Daniel", "Joshua", "Oscar", "Arthur", "Hunter", "Ethan", "Mason", "Harrison", "Freddie", "Ollie",
    "Adam", "Jaxon", "Aaron", "Reuben", "Luca", "Samuel", "Jamie", "Isaac", "Calum", "Cameron", "Matthew",
    "Ryan", "William", "Callum", "Benjamin", "Grayson", "Jude", "Liam", "Carter", "Arlo", "Sonny",
    "Muhammad", "Tommy", "Caleb", "Jayden", "Elijah", "Robert", "Michael", "Andrew", "David", "John",
    "Joseph", "Nathan", "Kai", "Blake", "Jasper", "Hamish", "Angus", "Euan", "Ewan", "Fraser", "Kyle",
    "Ross", "Murray", "Gregor", "Struan", "Ruaridh", "Calvin", "Dylan", "Jay", "Zach", "Ben", "Sam",
    "George", "Henry", "Edward", "Charles", "Louis", "Jackson", "Owen", "Evan", "Riley", "Jonah", "Ezra",
    "Rowan", "Reggie", "Ronnie", "Teddy", "Albie", "Frankie", "Stanley", "Alastair", "Douglas", "Duncan",
    "Graham", "Iain", "Keir", "Lachlan", "Malcolm", "Neil", "Niall", "Ruairi", "Scott", "Stuart", "Tristan",
    "Zane", "Rhys", "Kian", "Cole", "Jake", "Josh", "Kayden", "Luke", "Mark", "Paul", "Peter", "Sean",
    "Shay", "Tyler", "Xander", "Ellis", "Aiden", "Brian", "Innes", "Fergus", "Finley", "Patrick", "Cillian",
    "Conor",
    // 116 girls' names
    "Olivia", "Emily", "Isla", "Sophie", "Ella", "Ava", "Amelia", "Grace", "Freya", "Charlotte", "Lily",
    "Millie", "Evie", "Ellie", "Aria", "Mia", "Harper", "Isabella", "Ivy", "Rosie", "Sophia", "Jessica",
    "Ruby", "Orla", "Poppy", "Willow", "Eilidh", "Erin", "Daisy", "Chloe", "Hannah", "Lucy", "Anna", "Lilly",
    "Maisie", "Zara", "Layla", "Eva", "Hallie", "Thea", "Esme", "Sienna", "Skye", "Holly", "Emma", "Georgia",
    "Luna", "Mila", "Quinn", "Rose", "Robyn", "Ada", "Alice", "Amber", "Aurora", "Bonnie", "Callie", "Cara",
    "Clara", "Darcy", "Eden", "Eliza", "Elsie", "Eloise", "Faith", "Florence", "Gracie", "Hollie", "Iona",
    "Isabel", "Jasmine", "Kayla", "Katie", "Leah", "Lexi", "Lola", "Maya", "Megan", "Molly", "Morven",
    "Niamh", "Nina", "Paige", "Phoebe", "Rachel", "Rebecca", "Rowan", "Sadie", "Scarlett", "Sofia", "Summer",
    "Violet", "Zoe", "Abigail", "Aila", "Arya", "Beth", "Brooke", "Caitlin", "Elena", "Fiona", "Hazel",
    "Imogen", "Kirsty", "Lara", "Mhairi", "Naomi", "Zoey", "Matilda", "Lucia", "Penny", "Remi", "Flora",
    "Heidi", "Mollie", "Sarah",
};
// clang-format on

namespace {

// "l" stands twice, so it is drawn twice as often.
constexpr std::array<std::string_view, 22> kConsonants = {"b",  "c",  "d", "f", "g", "h", "j", "k",
                                                          "l",  "m",  "l", "n", "p", "q", "r", "s",
                                                          "sh", "zh", "t", "v", "w", "x"};
// Entries have one or two letters, as do the consonants, so a consonant-vowel pair is two to four
// letters long.
constexpr std::array<std::string_view, 7> kVowels = {"a", "e", "i", "o", "u", "ae", "y"};

/// x rounded to a whole number, ties to the even one, whatever the floating-point rounding mode.
double RoundHalfToEven(double x) {
    // The fraction decides the direction, and on an exact half the parity of the lower neighbour
    // does: 12.5 stays at 12, while 13.5 goes up to 14.
    double down = std::floor(x);
    double rest = x - down;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0)) return down + 1.0;
    return down;
}

/// Shortest text that reads back as `value`, never in exponent form (values stay below 1e11).
std::string ShortestText(double value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    // to_chars writes no terminating zero, so the string is built from the range it reports.
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

std::string UtilGame::ConvertMoneyToText(int64_t val) {
    // Thresholds ascend, so the walk runs backwards and the first one not above `val` is the
    // largest that fits: 999 passes over B, M and K and takes the empty suffix.
    for (auto it = abbrevations.rbegin(); it != abbrevations.rend(); ++it) {
        if (int64_t(it->first) > val) continue;
        // The suffix is fixed before rounding, so 999999 becomes 999.999 and then "1000K", not
        // "1M". Single precision also decides near-ties: 1550 gives slightly less than 1.55 and
        // ends as "1.5K", while 1250 gives exactly 1.25, a true tie, and ends as "1.2K".
        float quotient = float(val) / float(it->first);
        double rounded = RoundHalfToEven(double(quotient) * 10.0) / 10.0;
        return ShortestText(rounded) + std::string(it->second);
    }
    // Reached only when `val` is below 1, the smallest threshold.
    return "0";
}

std::string UtilGame::GenerateName(int32_t len) {
    std::mt19937 generator(uint32_t(std::chrono::system_clock::now().time_since_epoch().count()));
    // The generator is captured by reference so that successive draws advance one sequence. The
    // distribution includes both bounds, hence size() - 1.
    auto draw = [&generator](const auto& table) {
        return table[std::uniform_int_distribution<size_t>(0, table.size() - 1)(generator)];
    };
    std::string name(draw(kConsonants));
    // Both letters of a two-letter consonant are raised, so "sh" opens the name as "SH". The cast
    // matters because toupper accepts no negative char values.
    for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
    name += draw(kVowels);
    if (len < 3) return name;
    // `len` is counted as two letters a pair: 5 runs the loop at 2 and 4, giving three pairs,
    // which is six letters or more.
    for (int32_t count = 2; count < len; count += 2) {
        name += draw(kConsonants);
        name += draw(kVowels);
    }
    return name;
}

bool UtilGame::GetRandom(int32_t valueCheck) {
    // The comparison is strict, so 30 accepts the draws 0 to 29.
    return Random::Range(0, 100) < valueCheck;
}

bool UtilGame::CheckTouchUI() {
    const TouchHooks& h = touchHooks;
    // Calling an empty std::function throws, so all three hooks must be set before one is used.
    if (!h.touchCount || !h.fingerId || !h.isOverUI) return false;
    const int count = h.touchCount();
    for (int i = 0; i < count; ++i)
        if (h.isOverUI(h.fingerId(i))) return true;
    return false;
}

// The object's layer must lie in 0 to 31 for the shift to be defined. Layer 5 gives bit 32, which
// a mask of 36 (layers 2 and 5) contains and a mask of 4 does not.
bool UtilGame::IsInLayerMask(const GameObject& obj, int32_t layerMask) {
    // Layer 31's bit is the sign bit: the masked value is negative, never greater than zero.
    const int32_t bit = int32_t(uint32_t(1) << uint32_t(obj.layer()));
    return (layerMask & bit) > 0;
}

}  // namespace rd
