// A part of a component that is assembled from several: each part keeps its own state and
// operations, and reaches the whole (and through it the other parts) with root().
#pragma once

namespace engine {

// Root derives from Self, and Self from PartOf<Root, Self>; Self makes every part's base
// distinct, so the cast to the root is never ambiguous. Call root() only where Root is a
// complete type (the part's .cpp).
template <class Root, class Self>
class PartOf {
 protected:
  PartOf() = default;
  ~PartOf() = default;
  Root& root() { return static_cast<Root&>(static_cast<Self&>(*this)); }
  const Root& root() const { return static_cast<const Root&>(static_cast<const Self&>(*this)); }
};

}  // namespace engine
