// The run encoder and decoder of chunk voxels.
#include "platform/voxel/world_file/detail/world_chunk_codec.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

namespace hm {

namespace {

// The scan reads a voxel's bytes as one little-endian number; these are the bytes it assumes.
static_assert(std::endian::native == std::endian::little, "the run scan reads voxels as words");
static_assert(offsetof(Voxel, Kind) == 0 && offsetof(Voxel, Flags) == 2 &&
              offsetof(Voxel, Light) == 3 && offsetof(Voxel, Water) == 4 &&
              offsetof(Voxel, Damage) == 5 && sizeof(Voxel) == 6);

// Kind, flags without the hidden bit, water and damage: everything saved, nothing derived.
// Eight bytes are read per slot, so the two of the next slot and the light byte are masked.
constexpr std::uint64_t CONTENT_MASK =
    0x0000'FFFF'00FF'FFFFull & ~(static_cast<std::uint64_t>(VOXEL_FLAG_HIDDEN) << 16);
constexpr std::uint64_t RUN_MASK = 0x00FF'FFFFull; // kind and flags

inline std::uint64_t ContentAt(const std::uint8_t* slot) {
    std::uint64_t word = 0;
    std::memcpy(&word, slot, sizeof word);
    return word & CONTENT_MASK;
}

inline std::uint64_t LastContent(const std::uint8_t* slot) {
    std::uint64_t word = 0;
    std::memcpy(&word, slot, sizeof(Voxel)); // the last slot has no neighbour to over-read
    return word & CONTENT_MASK;
}

bool IsSavedKey(std::span<const SavedKindInfo> kinds, std::uint64_t runKey) {
    const auto kind = static_cast<std::uint16_t>(runKey);
    const auto flags = static_cast<std::uint8_t>(runKey >> 16);
    return kind < kinds.size() && kinds[kind].IsSaved && (flags & VOXEL_FLAG_DYNAMIC) == 0;
}

// Whether the eight slots from `slot` equal the eight slots one slot earlier, that is, all
// repeat the slot before them: three 16-byte compares where the target has vector lanes.
inline bool RepeatsPrevious(const std::uint8_t* slot) {
    using Lane = std::uint8_t __attribute__((vector_size(16)));
    Lane difference{};
    for (int lane = 0; lane < 3; ++lane) {
        Lane here;
        Lane before;
        std::memcpy(&here, slot + lane * 16, sizeof here);
        std::memcpy(&before, slot + lane * 16 - sizeof(Voxel), sizeof before);
        difference |= here ^ before;
    }
    std::uint64_t words[2];
    std::memcpy(words, &difference, sizeof words);
    return (words[0] | words[1]) == 0;
}

// Walks the slots once, eight at a time: a block that repeats the slot before it costs one
// compare, and the work happens only where the content changes.
class RunScanner {
public:
    static constexpr int BLOCK = 8;

    RunScanner(VoxelNameList& names, std::vector<VoxelRun>& runs,
               std::vector<VoxelStateRun>& states)
        : _names(names), _kinds(names.Kinds()), _runs(runs), _states(states) {}

    void Scan(const ChunkVoxels& voxels) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(voxels.Voxels.data());
        std::uint64_t previous = ContentAt(bytes);
        Change(0, previous);
        int i = 1;
        // Blocks of eight slots while the block's last word read stays inside the array.
        while (i + BLOCK < CHUNK_VOLUME) {
            const std::uint8_t* slot = bytes + i * sizeof(Voxel);
            if (_endsRun) {
                Step(i, ContentAt(slot), previous);
                ++i;
                continue;
            }
            // Deep ground and open air repeat whole voxels, light included: a block that is
            // eight copies of the slot before it changes nothing.
            if (RepeatsPrevious(slot)) {
                i += BLOCK;
                continue;
            }
            // Otherwise find the slots whose content changes without a branch per slot.
            std::uint64_t content[BLOCK];
            unsigned changed = 0;
            for (int k = 0; k < BLOCK; ++k) {
                content[k] = ContentAt(slot + k * sizeof(Voxel));
                changed |= static_cast<unsigned>(content[k] != (k == 0 ? previous : content[k - 1]))
                           << k;
            }
            int next = i + BLOCK;
            while (changed != 0) {
                const int k = std::countr_zero(changed);
                Change(i + k, content[k]);
                previous = content[k];
                changed &= changed - 1;
                if (_endsRun) {
                    // Every following voxel of a custom-model kind starts a run: go slot by slot.
                    next = i + k + 1;
                    break;
                }
            }
            if (next == i + BLOCK)
                previous = content[BLOCK - 1];
            i = next;
        }
        for (; i < CHUNK_VOLUME - 1; ++i)
            Step(i, ContentAt(bytes + i * sizeof(Voxel)), previous);
        Step(CHUNK_VOLUME - 1, LastContent(bytes + (CHUNK_VOLUME - 1) * sizeof(Voxel)), previous);
        CloseRun(CHUNK_VOLUME);
        CloseState(CHUNK_VOLUME);
    }

private:
    void Step(int slot, std::uint64_t content, std::uint64_t& previous) {
        if (content != previous || _endsRun) {
            Change(slot, content);
            previous = content;
        }
    }

    void Change(int slot, std::uint64_t content) {
        const std::uint64_t runKey = content & RUN_MASK;
        if (runKey != _runKey || _endsRun) {
            CloseRun(slot);
            _runKey = runKey;
            _runStart = slot;
            _isOpen = IsSavedKey(_kinds, runKey);
            _endsRun = _isOpen && _kinds[static_cast<std::uint16_t>(runKey)].EndsRun;
            // A voxel that is not written keeps no state either; empty slots may hold water.
            _keepsState = _isOpen || static_cast<std::uint16_t>(runKey) == EMPTY_VOXEL_KIND;
        }
        const std::uint32_t state = _keepsState ? static_cast<std::uint32_t>(content >> 32) : 0;
        if (state != _state) {
            CloseState(slot);
            _state = state;
            _stateStart = slot;
        }
    }

    void CloseRun(int end) {
        if (!_isOpen)
            return;
        VoxelRun& run = _runs.emplace_back();
        run.KindIndex = _names.IndexOf(static_cast<std::uint16_t>(_runKey));
        run.Start = static_cast<std::int16_t>(_runStart);
        run.Length = static_cast<std::int16_t>(end - _runStart);
        run.Flags = static_cast<std::uint8_t>(_runKey >> 16);
        _isOpen = false;
    }

    void CloseState(int end) {
        if (_state == 0)
            return;
        _states.push_back(
            {static_cast<std::int16_t>(_stateStart), static_cast<std::int16_t>(end - _stateStart),
             static_cast<std::uint8_t>(_state), static_cast<std::uint8_t>(_state >> 8)});
        _state = 0;
    }

    VoxelNameList& _names;
    std::span<const SavedKindInfo> _kinds;
    std::vector<VoxelRun>& _runs;
    std::vector<VoxelStateRun>& _states;
    std::uint64_t _runKey = ~0ull;
    int _runStart = 0;
    bool _isOpen = false;
    bool _endsRun = false;
    bool _keepsState = false;
    std::uint32_t _state = 0;
    int _stateStart = 0;
};

// Fills `count` slots with one voxel: slot by slot for the short runs of ores and plants,
// then in fixed blocks that the compiler turns into a few wide stores.
void FillSlots(Voxel* first, int count, const Voxel& value) {
    constexpr int PATTERN = 8;
    const int head = std::min(count, PATTERN);
    for (int i = 0; i < head; ++i)
        first[i] = value;
    int done = head;
    for (; done + PATTERN <= count; done += PATTERN)
        std::memcpy(static_cast<void*>(first + done), first, PATTERN * sizeof(Voxel));
    for (; done < count; ++done)
        first[done] = value;
}

} // namespace

void EncodeChunkVoxels(const ChunkVoxels& voxels, VoxelNameList& names, std::vector<VoxelRun>& runs,
                       std::vector<VoxelStateRun>& states) {
    runs.clear();
    states.clear();
    RunScanner(names, runs, states).Scan(voxels);
}

void DecodeChunkVoxels(const ChunkRecord& chunk, std::span<const std::uint16_t> kindOfFileIndex,
                       ChunkVoxels& out) {
    Voxel* v = out.Voxels.data();
    const auto clear = [&](int from, int to) {
        if (to > from)
            std::memset(static_cast<void*>(v + from), 0,
                        sizeof(Voxel) * static_cast<std::size_t>(to - from));
    };
    // Runs we write are in slot order and never overlap, so each slot is written once: the
    // gaps are cleared and the runs filled. Other files get a clear chunk and the runs in
    // file order.
    bool isOrdered = true;
    for (std::size_t r = 1; r < chunk.Runs.size() && isOrdered; ++r)
        isOrdered = chunk.Runs[r].Start >= chunk.Runs[r - 1].Start + chunk.Runs[r - 1].Length;
    if (!isOrdered)
        clear(0, CHUNK_VOLUME);
    int cleared = 0;
    for (const VoxelRun& run : chunk.Runs) {
        Voxel filled;
        filled.Kind = kindOfFileIndex[static_cast<std::size_t>(run.KindIndex)];
        filled.Flags = filled.Kind == EMPTY_VOXEL_KIND ? 0 : run.Flags;
        if (isOrdered) {
            clear(cleared, run.Start);
            cleared = run.Start + run.Length;
        } else if (filled.Kind == EMPTY_VOXEL_KIND) {
            continue;
        }
        FillSlots(v + run.Start, run.Length, filled);
    }
    if (isOrdered)
        clear(cleared, CHUNK_VOLUME);
    for (const VoxelStateRun& state : chunk.VoxelStates) {
        for (int i = state.Start; i < state.Start + state.Length; ++i) {
            v[i].Water = state.Water;
            v[i].Damage = state.Damage;
        }
    }
}

} // namespace hm
