// kalvitone-render: renders sound documents (or the default sound) to Wave files without a
// window. Parsing is in RenderOptions, the work in RenderJob.

#include "cli/RenderJob.h"
#include "cli/RenderOptions.h"

#include <iostream>

int main(int argc, char** argv)
{
    using namespace kalvitone::cli;
    RenderOptions options;
    const ParseOutcome parsed = parseRenderOptions(argc, argv, options, std::cout, std::cerr);
    if (!parsed.run)
        return parsed.exitStatus;
    return runRenderJob(options, std::cout, std::cerr);
}
