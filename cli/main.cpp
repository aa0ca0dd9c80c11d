// kalvitone-render: renders sound documents (or the default sound) to Wave files without a
// window. Parsing is in RenderOptions, the work in RenderJob, the process's signal handling and
// standard descriptors in ProcessSetup.

#include "cli/ProcessSetup.h"
#include "cli/RenderJob.h"
#include "cli/RenderOptions.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    using namespace kalvitone::cli;
    setUpProcess();
    RenderOptions options;
    const ParseOutcome parsed = parseRenderOptions(argc, argv, options, std::cout, std::cerr);
    int status = parsed.exitStatus;
    try {
        if (parsed.run)
            status = runRenderJob(options, std::cout, std::cerr);
    } catch (const std::exception& e) {
        // What no step caught (a batch's documents each catch their own): the run fails with
        // the reason instead of ending in std::terminate.
        std::cerr << ProgramName << ": " << e.what() << '\n';
        status = ExitStatus::Failure;
    }
    // --help and --version write here too; a failure may show only once the stream is flushed.
    if (std::optional<JobProblem> problem = flushOutput(std::cout);
        problem && status == ExitStatus::Success) {
        reportProblem(std::cerr, *problem);
        status = ExitStatus::Failure;
    }
    return status;
}
