// The slots behind handles: each world keeps one table for objects and one for
// components. A slot's generation rises when its target goes, so an old handle never
// reaches a newer target that reused the slot.
#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// Where a handle points: a slot index (0 is none) and the generation it was made in.
struct HandleId {
  uint32_t index = 0;
  uint32_t generation = 0;
};

template <class Target>
class SlotTable {
 public:
  SlotTable() : slots_(1) {}  // slot 0 stands for "no slot"
  // The slot of a target that has none yet.
  uint32_t acquire(Target& target) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    slots_[index].target = &target;
    return index;
  }
  HandleId id(uint32_t index) const { return {index, slots_[index].generation}; }
  Target* resolve(HandleId id) const {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.target : nullptr;
  }
  // The target is gone: every handle made so far reads as empty from now on.
  void release(uint32_t index) {
    Slot& s = slots_[index];
    s.target = nullptr;
    ++s.generation;
    free_.push_back(index);
  }
  size_t liveSlots() const { return slots_.size() - 1 - free_.size(); }

 private:
  struct Slot {
    Target* target = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

}  // namespace engine
