#pragma once

#include <string>

namespace bench {

struct ProbeResult {
    double startupSeconds = -1;
    long rssKib = -1;
    long rssAfterKib = -1;
};

// Starts a program with the probe preloaded and reads its report.
// `presses` > 0: the steps come as drags, then as many presses of "Proveď", in a
// working folder of their own (the presses write its log).
ProbeResult RunProbed(const char* program, long steps, bool info = false, long presses = 0);

// One run of the registered benchmark `name`: its time a step, in its unit.
double RunOnce(const std::string& name);

} // namespace bench
