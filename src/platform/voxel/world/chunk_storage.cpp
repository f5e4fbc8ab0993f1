// ChunkStorage: splitting records into planes, joining them back, and the shared uniform planes.
#include "platform/voxel/world/chunk_storage.h"

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstring>
#include <mutex>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hm {

// Records are split and joined as bytes: the kind's low byte comes first in memory.
static_assert(std::endian::native == std::endian::little);

namespace {

// One read-only plane per byte value, made on first use and kept for the run: at most 1 MiB,
// and in practice a handful (zero, full sunlight, a kind of rock). Chunks are built on the main
// thread of several worlds and in tests on other threads, so making one is locked; reading one
// needs no lock since it never changes after it is published.
const std::uint8_t* UniformPlane(std::uint8_t value) {
    struct alignas(64) Buffer {
        std::uint8_t Bytes[CHUNK_VOLUME];
    };
    static std::array<std::atomic<const Buffer*>, 256> planes{};
    static std::mutex mutex;
    std::atomic<const Buffer*>& slot = planes[value];
    if (const Buffer* made = slot.load(std::memory_order_acquire))
        return made->Bytes;
    const std::lock_guard lock(mutex);
    if (const Buffer* made = slot.load(std::memory_order_relaxed))
        return made->Bytes;
    auto* buffer = new Buffer;
    std::memset(buffer->Bytes, value, CHUNK_VOLUME);
    slot.store(buffer, std::memory_order_release);
    return buffer->Bytes;
}

bool IsUniform(const std::uint8_t* bytes) {
    // Every byte equals the next exactly when the plane equals itself shifted by one.
    return std::memcmp(bytes, bytes + 1, CHUNK_VOLUME - 1) == 0;
}

} // namespace

ChunkStorage::ChunkStorage() {
    _read.fill(UniformPlane(0));
}

ChunkStorage::ChunkStorage(const ChunkVoxels& voxels) : ChunkStorage() {
    Assign(voxels);
}

ChunkStorage::~ChunkStorage() = default;

std::uint8_t* ChunkStorage::Own(int plane) {
    auto buffer = std::make_unique<PlaneBuffer>();
    std::memcpy(buffer->Bytes, _read[plane], CHUNK_VOLUME);
    _own[plane] = std::move(buffer);
    _read[plane] = _own[plane]->Bytes;
    return _own[plane]->Bytes;
}

void ChunkStorage::Set(int index, const Voxel& v) {
    SetKind(index, v.Kind);
    SetByte(VoxelPlane::Flags, index, v.Flags);
    SetByte(VoxelPlane::Light, index, v.Light);
    SetByte(VoxelPlane::Water, index, v.Water);
    SetByte(VoxelPlane::Damage, index, v.Damage);
}

#if defined(__SSE2__)
namespace {

// Eight records from eight kind words, eight flag-and-light words and eight water-and-damage
// words. Each record is built in a 64-bit lane (its six bytes and two of padding) and stored
// at its six-byte place, so every store but the last spills two bytes into the next record,
// which the next store writes over; the last is stored exactly, so nothing past `out` changes.
void JoinEight(__m128i kinds, __m128i flagLight, __m128i waterDamage, unsigned char* out) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i front = _mm_unpacklo_epi16(kinds, flagLight);
    const __m128i back = _mm_unpackhi_epi16(kinds, flagLight);
    const __m128i frontWater = _mm_unpacklo_epi16(waterDamage, zero);
    const __m128i backWater = _mm_unpackhi_epi16(waterDamage, zero);
    const __m128i lanes[4] = {
        _mm_unpacklo_epi32(front, frontWater), _mm_unpackhi_epi32(front, frontWater),
        _mm_unpacklo_epi32(back, backWater), _mm_unpackhi_epi32(back, backWater)};
    for (int pair = 0; pair < 4; ++pair) {
        unsigned char* at = out + pair * 2 * sizeof(Voxel);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(at), lanes[pair]);
        if (pair < 3) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(at + sizeof(Voxel)),
                             _mm_unpackhi_epi64(lanes[pair], lanes[pair]));
        } else {
            const __m128i last = _mm_srli_si128(lanes[pair], 8);
            const std::uint32_t head = static_cast<std::uint32_t>(_mm_cvtsi128_si32(last));
            const auto tail = static_cast<std::uint16_t>(_mm_extract_epi16(last, 2));
            std::memcpy(at + sizeof(Voxel), &head, sizeof(head));
            std::memcpy(at + sizeof(Voxel) + sizeof(head), &tail, sizeof(tail));
        }
    }
}

__m128i Load16(const std::uint8_t* bytes) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

} // namespace
#endif

void ChunkStorage::Read(int first, int count, Voxel* out) const {
    int i = 0;
#if defined(__SSE2__)
    static_assert(sizeof(Voxel) == 6 && offsetof(Voxel, Flags) == 2 &&
                      offsetof(Voxel, Light) == 3 && offsetof(Voxel, Water) == 4 &&
                      offsetof(Voxel, Damage) == 5,
                  "the vector join writes records byte by byte in this order");
    auto* bytes = reinterpret_cast<unsigned char*>(out);
    for (; i + 16 <= count; i += 16) {
        const int at = first + i;
        const __m128i low = Load16(_read[0] + at);
        const __m128i high = Load16(_read[1] + at);
        const __m128i flags = Load16(_read[2] + at);
        const __m128i light = Load16(_read[3] + at);
        const __m128i water = Load16(_read[4] + at);
        const __m128i damage = Load16(_read[5] + at);
        unsigned char* to = bytes + static_cast<std::size_t>(i) * sizeof(Voxel);
        JoinEight(_mm_unpacklo_epi8(low, high), _mm_unpacklo_epi8(flags, light),
                  _mm_unpacklo_epi8(water, damage), to);
        JoinEight(_mm_unpackhi_epi8(low, high), _mm_unpackhi_epi8(flags, light),
                  _mm_unpackhi_epi8(water, damage), to + 8 * sizeof(Voxel));
    }
#endif
    for (; i < count; ++i)
        ReadOne(first + i, out + i);
}

void ChunkStorage::CopyTo(ChunkVoxels& voxels) const {
    Read(0, CHUNK_VOLUME, voxels.Voxels.data());
}

namespace {

// The bytes of a record from its start, as many as asked (at most eight), little-endian.
std::uint64_t RecordBits(const unsigned char* record, std::size_t bytes) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, record, bytes);
    return bits;
}

// Byte PLANE of every record: a fixed stride the compiler turns into a tight loop.
template <int PLANE>
void GatherPlane(const unsigned char* records, std::uint8_t* out) {
    for (int i = 0; i < CHUNK_VOLUME; ++i)
        out[i] = records[static_cast<std::size_t>(i) * sizeof(Voxel) + PLANE];
}

using GatherFn = void (*)(const unsigned char*, std::uint8_t*);
constexpr GatherFn GATHER[VOXEL_PLANE_COUNT] = {GatherPlane<0>, GatherPlane<1>, GatherPlane<2>,
                                                GatherPlane<3>, GatherPlane<4>, GatherPlane<5>};

} // namespace

void ChunkStorage::Assign(const ChunkVoxels& voxels) {
    static_assert(sizeof(Voxel) == 6 && offsetof(Voxel, Flags) == 2 &&
                      offsetof(Voxel, Light) == 3 && offsetof(Voxel, Water) == 4 &&
                      offsetof(Voxel, Damage) == 5,
                  "plane p is byte p of a record: the kind's low byte first");
    const auto* records = reinterpret_cast<const unsigned char*>(voxels.Voxels.data());
    // Which bytes differ from the first record anywhere, found in one pass of 8-byte reads
    // (the two bytes past each record belong to the next one and are masked off at the end),
    // so a uniform plane is never allocated only to be freed again.
    const std::uint64_t first = RecordBits(records, sizeof(Voxel));
    std::uint64_t differs = 0;
    for (int i = 1; i < CHUNK_VOLUME - 1; ++i)
        differs |= RecordBits(records + static_cast<std::size_t>(i) * sizeof(Voxel), 8) ^ first;
    differs |=
        RecordBits(records + static_cast<std::size_t>(CHUNK_VOLUME - 1) * sizeof(Voxel), 6) ^ first;
    for (int p = 0; p < VOXEL_PLANE_COUNT; ++p) {
        if (((differs >> (8 * p)) & 0xFF) == 0) {
            _own[p].reset();
            _read[p] = UniformPlane(static_cast<std::uint8_t>(first >> (8 * p)));
            continue;
        }
        if (!_own[p])
            _own[p] = std::make_unique<PlaneBuffer>();
        GATHER[p](records, _own[p]->Bytes);
        _read[p] = _own[p]->Bytes;
    }
}

void ChunkStorage::Clear() {
    for (auto& own : _own)
        own.reset();
    _read.fill(UniformPlane(0));
}

bool ChunkStorage::ShareUniformPlanes() {
    for (int p = 0; p < VOXEL_PLANE_COUNT; ++p) {
        if (_own[p] && IsUniform(_own[p]->Bytes)) {
            _read[p] = UniformPlane(_own[p]->Bytes[0]);
            _own[p].reset();
        }
    }
    return IsShared();
}

bool ChunkStorage::IsShared() const {
    for (const auto& own : _own)
        if (own)
            return false;
    return true;
}

std::size_t ChunkStorage::OwnedBytes() const {
    std::size_t bytes = 0;
    for (const auto& own : _own)
        bytes += own ? sizeof(PlaneBuffer) : 0;
    return bytes;
}

} // namespace hm
