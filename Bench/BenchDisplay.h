// The toolkit for the benchmarks that paint into memory DCs: started once,
// on first use, when a display is there (memory DCs need it).
#pragma once

// Whether the toolkit is running; false without a display.
bool BenchDisplayReady();
