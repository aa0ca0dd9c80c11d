#include "cli/JobProblem.h"

#include "cli/RenderOptions.h"

#include <ostream>

namespace kalvitone::cli {

void reportProblem(std::ostream& err, const JobProblem& problem)
{
    err << ProgramName << ": " << problem.file << ": " << problem.what << '\n';
}

} // namespace kalvitone::cli
