/*
 * Keeps the program-wide globals and implements the random, bit, text, direction and slot helpers.
 * The globals are the base folder, the folder override, the arguments and the last file version.
 * Setup_Global_Vars reads the override, so Set_Program_Folder_Override must be called before it to
 * take effect. Random_Range draws from one lazily built generator that starts from a fixed seed
 * until Seed_Random or Seed_Random_From_Clock reseeds it. While a scripted source is installed,
 * that source answers instead of the generator.
 */
#include "core/data/GlobalFuncs.h"

#include "core/base/Clock.h"
#include "core/base/Profile.h"
#include "core/data/DataFileParser.h"
#include "core/data/MachineOptions.h"
#include "platform/PathLayer.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace {

std::string Base;
std::string Folder_Override;
std::vector<std::string> Arguments;
std::string File_Version;

// xoshiro256** seeded through splitmix64: fast, small and the same on every platform, so a seeded test
// sees the same numbers everywhere.
struct TGenerator {
    // The four state words; Seed fills them from successive splitmix64 outputs.
    uint64_t S[4];

    static uint64_t Split_Mix(uint64_t& x) {
        uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    void Seed(uint64_t seed) {
        // Split_Mix advances seed through its reference, so each word gets a different output.
        for (uint64_t& s : S) s = Split_Mix(seed);
    }
    // Callers pass only 7 and 45, so neither shift reaches 64.
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t Next() {
        const uint64_t result = Rotl(S[1] * 5, 7) * 9;
        const uint64_t t = S[1] << 17;
        S[2] ^= S[0];
        S[3] ^= S[1];
        S[1] ^= S[2];
        S[0] ^= S[3];
        S[2] ^= t;
        S[3] = Rotl(S[3], 45);
        return result;
    }
};

constexpr uint64_t Default_Seed = 0x4D75726B72756E00ull;

TGenerator& Generator() {
    // The lambda runs once, on the first call, so the generator is seeded before its first use
    // whatever the order of static initialisation.
    static TGenerator g = [] {
        TGenerator fresh;
        fresh.Seed(Default_Seed);
        return fresh;
    }();
    return g;
}

TRandom_Range_Source& Scripted_Source() {
    static TRandom_Range_Source source;
    return source;
}

} // namespace

const std::string& Base_Folder() {
    return Base;
}

void Set_Base_Folder(const std::string& folder) {
    Base = folder;
    // An empty folder stays empty rather than becoming "/".
    if (!Base.empty() && Base.back() != '/') Base += '/';
}

const std::string& Last_File_Version() {
    return File_Version;
}
void Set_Last_File_Version(const std::string& version) {
    File_Version = version;
}

void Set_Program_Folder_Override(const std::string& folder) {
    Folder_Override = folder;
}

const std::vector<std::string>& Program_Arguments() {
    return Arguments;
}

void Set_Program_Arguments(std::vector<std::string> arguments) {
    Arguments = std::move(arguments);
}

void Setup_Global_Vars() {
    Set_Base_Folder(Folder_Override.empty() ? plat::Executable_Folder() : Folder_Override);
    File_Version.clear();
    // Only the game records where it is installed; the tool reads that record to find the game.
    if (!Is_Tool_Profile()) Set_Game_Path(Base);
}

int32_t Random_Range(int32_t low, int32_t high) {
    // Returns before the source or the generator is touched, so no number is consumed.
    if (high <= low) return low;
    if (Scripted_Source()) return Scripted_Source()(low, high);
    // The span is computed in 64 bits: for INT32_MIN..INT32_MAX it is 4294967296, which does not
    // fit in 32 bits. For low 3 and high 5, span is 3, Next() % 3 gives 0..2, and the result is
    // 3..5.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - static_cast<int64_t>(low)) + 1;
    return static_cast<int32_t>(static_cast<int64_t>(low) + static_cast<int64_t>(Generator().Next() % span));
}

void Seed_Random(uint64_t seed) {
    Generator().Seed(seed);
}

void Install_Random_Range_Source(TRandom_Range_Source source) {
    Scripted_Source() = std::move(source);
}

void Seed_Random_From_Clock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    // Mixes wall-clock time with the tick counter.
    Generator().Seed(static_cast<uint64_t>(now) ^ Get_Ticks_64());
}

bool Bit_Is_Set(uint16_t flags, uint8_t n) {
    // Testing n first keeps the shift inside the 16-bit word.
    return n < 16 && ((flags >> n) & 1u) != 0;
}

void Set_Bit(uint16_t& flags, uint8_t n, bool on) {
    if (n >= 16) return;
    if (on)
        flags = static_cast<uint16_t>(flags | (1u << n));
    else
        flags = static_cast<uint16_t>(flags & ~(1u << n));
}

// The text is not trimmed first, so the first piece keeps its leading blanks. For example, "a,,b"
// gives "a", "" and "b", and "a," gives only "a".
void Split_Comma_List(const std::string& text, TString_List& list, bool lower) {
    std::string rest = text;
    size_t comma;
    while ((comma = rest.find(',')) != std::string::npos) {
        std::string piece = rest.substr(0, comma);
        list.push_back(lower ? Ascii_Lower(piece) : piece);
        rest = Trim_Data(rest.substr(comma + 1));
    }
    if (!Trim_Data(rest).empty()) list.push_back(lower ? Ascii_Lower(rest) : rest);
}

uint8_t Opposite_Direction(uint8_t direction) {
    // Codes 1..4 map to 5..8 and 5..8 map back. For example, East 3 becomes West 7. Direction_None
    // and unknown codes give Direction_None.
    if (direction >= Direction_North && direction <= Direction_South_East)
        return static_cast<uint8_t>(direction + 4);
    if (direction >= Direction_South && direction <= Direction_North_West)
        return static_cast<uint8_t>(direction - 4);
    return Direction_None;
}

uint8_t Direction_To(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // The differences are taken in 64 bits so that extreme coordinates cannot overflow.
    const int64_t dx = static_cast<int64_t>(x2) - x1;
    const int64_t dy = static_cast<int64_t>(y2) - y1;
    if (dx > 0) return dy < 0 ? Direction_North_East : (dy == 0 ? Direction_East : Direction_South_East);
    if (dx < 0) return dy > 0 ? Direction_South_West : (dy == 0 ? Direction_West : Direction_North_West);
    if (dy > 0) return Direction_South;
    if (dy < 0) return Direction_North;
    return Direction_None;
}

int32_t Angle_Between(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const double dx = static_cast<double>(x2) - x1;
    const double ady = std::fabs(static_cast<double>(y2) - y1);
    int32_t angle;
    if (ady == 0) {
        angle = dx > 0 ? 90 : (dx < 0 ? 270 : 0);
    } else {
        // Halves round to even, as the bearing always has.
        angle = static_cast<int32_t>(std::nearbyint(std::atan(std::fabs(dx) / ady) * 180.0 / M_PI));
    }
    // At this point angle is the offset from the vertical axis, 0..90, and y2 > y1 means the
    // target lies south. From (0,0) to (1,1), atan gives 45, this branch applies and the result is
    // 135. From (0,0) to (-1,-1), the result is 360 - 45 = 315. A north-east target such as (1,-1)
    // matches no branch and stays at 45.
    if (x2 >= x1 && y1 < y2)
        angle = 180 - angle;
    else if (x2 < x1 && y1 < y2)
        angle = angle + 180;
    else if (x2 < x1 && y2 < y1)
        angle = 360 - angle;
    // Reached when a tiny offset rounds to 0. For example, dx -1 with dy -1000 gives 0.057°, which
    // rounds to 0, and 360 - 0 becomes 0.
    if (angle == 360) angle = 0;
    return angle;
}

std::string Int_To_Str_Grouped(int64_t n) {
    // The sign is removed as text, so INT64_MIN is never negated.
    std::string digits = std::to_string(n);
    std::string sign;
    if (!digits.empty() && digits[0] == '-') {
        sign = "-";
        digits.erase(0, 1);
    }
    std::string out;
    const size_t len = digits.size();
    for (size_t i = 0; i < len; ++i) {
        const size_t from_right = len - i;
        // For 1234567 (len 7), commas go before i = 1 and i = 4, giving "1,234,567".
        if (i > 0 && from_right % 3 == 0) out += ',';
        out += digits[i];
    }
    return sign + out;
}

std::string Spaces(int32_t n) {
    return n <= 0 ? std::string() : std::string(static_cast<size_t>(n), ' ');
}

// Codes 1..5 fit only the position of the same number, 6 fits either hand, 8 fits either ring, 9
// fits any position above 10 and 10 fits the gloves. Code 7 and any other code give false.
bool Slot_Accepts_Kind(uint8_t equip_code, int32_t position) {
    switch (equip_code) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5: return position == equip_code;
    case 6: return position == First_Hand_Slot || position == Second_Hand_Slot;
    case 8: return position == First_Ring_Slot || position == Second_Ring_Slot;
    case 9: return position > Last_Equipment_Slot;
    case 10: return position == Gloves_Slot;
    default: return false;
    }
}

bool Slot_Accepts_Kind_Ex(uint8_t equip_code, int32_t position) {
    // The pack accepts every code, even one such as 7 that no worn position takes.
    if (position >= First_Backpack_Slot && position <= Last_Backpack_Slot) return true;
    return Slot_Accepts_Kind(equip_code, position);
}
