#include "KxEncryption.h"

#include "KxObject.h"

namespace {

constexpr int64_t kModulus = 2147483647;  // 2^31 - 1
constexpr uint32_t kSeedMask = 0x5F3F3F5F;
constexpr uint32_t kSeedBits = 0x20404020;

// The seed that goes with a plain text: its hash with printable bytes.
uint32_t SeedOfPlainText(const KxString& plain)
{
    return (static_cast<uint32_t>(KxEncryption::CalcHashCode(plain)) & kSeedMask) | kSeedBits;
}

// Rotates a byte within its class: 0x80..0xFF by modulo 128, 0x20..0x7F by
// modulo 96; bytes below 0x20 stay. step is the modifier, added or taken.
unsigned char RotateInClass(unsigned char byte, int step)
{
    int base = 0;
    int span = 0;
    if (byte >= 0x80) {
        base = 0x80;
        span = 128;
    } else if (byte >= 0x20) {
        base = 0x20;
        span = 96;
    } else {
        return byte;
    }
    int value = (byte - base + step) % span;
    if (value < 0)
        value += span;
    return static_cast<unsigned char>(value + base);
}

}  // namespace

// ---------------------------------------------------------------- KxRandom

KxRandom::KxRandom(int32_t seed) : mSeed(seed) {}

void KxRandom::SetSeed(int32_t value)
{
    const int64_t magnitude = value < 0 ? -static_cast<int64_t>(value) : value;
    mSeed = static_cast<int32_t>(magnitude % kModulus);
}

int32_t KxRandom::GetSeed() const
{
    return mSeed;
}

int32_t KxRandom::NextSeed()
{
    // Schrage's method keeps 48271 * seed inside 32 bits; 64-bit arithmetic
    // keeps a negative seed given to the constructor well defined too.
    const int64_t seed = mSeed;
    int64_t t = 48271 * (seed % 44488) - 3399 * (seed / 44488);
    if (t <= 0)
        t += kModulus;
    mSeed = static_cast<int32_t>(t);
    return mSeed;
}

// ------------------------------------------------------------ KxEncryption

KxEncryption::KxEncryption() : mRandom(1), mMethod(1) {}

KxEncryption::~KxEncryption() = default;

void KxEncryption::SetMethod(int32_t method)
{
    mMethod = method;
}

int32_t KxEncryption::GetMethod() const
{
    return mMethod;
}

void KxEncryption::SetSeed(int32_t seed)
{
    mRandom.SetSeed(seed);
}

int32_t KxEncryption::GetSeed() const
{
    return mRandom.GetSeed();
}

unsigned char KxEncryption::NextModifier()
{
    int shift = 0;
    if (mMethod == 1)
        shift = 10;
    else if (mMethod == 2)
        shift = 8;
    else
        KX_THROW(KxErr::UndefProc);
    return static_cast<unsigned char>(static_cast<uint32_t>(mRandom.NextSeed()) >> shift);
}

void KxEncryption::Encrypt(void* data, int32_t n)
{
    if (data == nullptr || n <= 0)
        return;
    auto* bytes = static_cast<unsigned char*>(data);
    for (int32_t i = 0; i < n; ++i)
        bytes[i] = static_cast<unsigned char>(bytes[i] + NextModifier());
}

void KxEncryption::Decrypt(void* data, int32_t n)
{
    if (data == nullptr || n <= 0)
        return;
    auto* bytes = static_cast<unsigned char*>(data);
    for (int32_t i = 0; i < n; ++i)
        bytes[i] = static_cast<unsigned char>(bytes[i] - NextModifier());
}

template <class Transform>
void KxEncryption::ScrambleString(KxString& text, Transform transform)
{
    const int32_t n = text.length();
    if (n == 0)
        return;
    auto* bytes = reinterpret_cast<unsigned char*>(text.Get(nullptr));
    for (int32_t i = 0; i < n; ++i) bytes[i] = transform(bytes[i], NextModifier());
    // Keep the length: a zero byte inside the text stays a zero byte.
    text.Set(bytes, n);
}

void KxEncryption::Encrypt(KxString& text)
{
    ScrambleString(text, [](unsigned char byte, unsigned char modifier) {
        return RotateInClass(byte, modifier);
    });
}

void KxEncryption::Decrypt(KxString& text)
{
    ScrambleString(text, [](unsigned char byte, unsigned char modifier) {
        return RotateInClass(byte, -static_cast<int>(modifier));
    });
}

int32_t KxEncryption::CalcHashCode(const KxString& text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.c_str());
    const int32_t n = text.length();
    uint32_t hash = 0;
    for (int32_t i = 0; i < n; ++i) hash = hash * 37u + bytes[i];
    return static_cast<int32_t>(hash & 0x7FFFFFFFu);
}

bool KxEncryption::AutoDecrypt(KxString& text)
{
    const int32_t n = text.length();
    if (n < 4)
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.c_str());
    const uint32_t seed = (static_cast<uint32_t>(bytes[n - 4]) << 24) |
                          (static_cast<uint32_t>(bytes[n - 3]) << 16) |
                          (static_cast<uint32_t>(bytes[n - 2]) << 8) | bytes[n - 1];
    // Only a seed of the masked form can match; anything else (a text ending
    // in a line break, say) is plain without unscrambling it.
    if (((seed & kSeedMask) | kSeedBits) != seed)
        return false;

    KxString plain(text.c_str(), n - 4);
    KxEncryption scrambler;
    scrambler.SetMethod(1);
    scrambler.SetSeed(static_cast<int32_t>(seed));
    scrambler.Decrypt(plain);
    if (SeedOfPlainText(plain) != seed)
        return false;
    text = plain;
    return true;
}
