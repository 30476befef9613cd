#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

/// Up to 256 colours, indexed in the order they were added, found by their pixel. Pixels are
/// compared without their top byte, which a surface does not use.
class Palette {
public:
    static constexpr std::size_t kMaxColours = 256;

    Palette() { slots_.fill(kEmpty); }

    /// The index of `pixel`'s colour, added if new; nothing once 256 colours are taken.
    std::optional<std::uint8_t> IndexOf(std::uint32_t pixel) {
        const std::size_t slot = SlotOf(pixel);
        if (slots_[slot] == kEmpty) {
            if (count_ == kMaxColours) return std::nullopt;
            slots_[slot] = static_cast<std::uint16_t>(count_);
            colours_[count_++] = pixel & 0xFFFFFF;
        }
        return static_cast<std::uint8_t>(slots_[slot]);
    }

    /// The index of `pixel`'s colour, if it is one of the palette's.
    std::optional<std::uint8_t> Find(std::uint32_t pixel) const {
        const std::size_t slot = SlotOf(pixel);
        if (slots_[slot] == kEmpty) return std::nullopt;
        return static_cast<std::uint8_t>(slots_[slot]);
    }

    std::size_t Size() const { return count_; }

    /// The red, green and blue bytes of each colour, in index order: a PNG's PLTE, a GIF's colour
    /// table.
    std::vector<std::uint8_t> Entries() const;

private:
    // The slot that holds `pixel`'s colour, or the empty one where it would go.
    std::size_t SlotOf(std::uint32_t pixel) const {
        const std::uint32_t rgb = pixel & 0xFFFFFF;
        std::size_t slot = (rgb * 2654435761u) >> (32 - kSlotBits);
        while (slots_[slot] != kEmpty && colours_[slots_[slot]] != rgb) {
            slot = (slot + 1) % slots_.size();
        }
        return slot;
    }

    static constexpr int kSlotBits = 9;  // twice the colours, so that probes stay short
    static constexpr std::uint16_t kEmpty = 0xFFFF;
    std::array<std::uint16_t, 1 << kSlotBits> slots_;
    std::array<std::uint32_t, kMaxColours> colours_{};
    std::size_t count_ = 0;
};
