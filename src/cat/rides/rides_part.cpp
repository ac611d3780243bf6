// The play room's rides, which the rides feature fills.
#include "cat/rides/rides_part.h"

#include "core/game_root.h"

namespace mp {

void RidesPart::bindRidesOperations() {
  GameRoot& r = root();
  r.bind("TrampolineShow", [this] { TrampolineShow(); });
  r.bind("EndSwingBtn", [this] { EndSwingBtn(); });
  r.bind("SwingReturn", [this] { SwingReturn(); });
  r.bind("SliderReturn", [this] { SliderReturn(); });
}

// Rides: the trampoline shows with its bounce buttons.
void RidesPart::TrampolineShow() {}
// Rides: the swing lets go of its loop.
void RidesPart::EndSwingBtn() {}
// Rides: the swing puts the kitten back on the floor.
void RidesPart::SwingReturn() {}
// Rides: the slide puts the kitten back on the floor.
void RidesPart::SliderReturn() {}

}  // namespace mp
