// The build identifier of a build from other simulation sources. Linked into a program
// before the libraries, it takes the place of the identifier the build computed, so that
// the program meets the others as another build would.
#include "replay/build_id.h"

std::uint64_t SimulationBuildId() { return 0x0bad0bad0bad0badull; }
