#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Where the Content folder is: given on the command line, else next to the executable (built tree),
// else in the installed layout (<prefix>/bin/pizzeria with <prefix>/share/pizzeria/Content).
class ContentLocator {
public:
    using IsFolder = std::function<bool(const std::string&)>;

    // Candidate folders in the order they are tried, for an executable in exeDir.
    static std::vector<std::string> Candidates(const std::string& exeDir);
    // The explicit folder when given (whether or not it exists: the caller reports a missing one),
    // else the first candidate that is a folder; empty when none is.
    static std::string Resolve(const std::string& explicitDir, const std::string& exeDir,
                               const IsFolder& isFolder);
    // Resolve() for this process: SDL's base path as exeDir and the real file system.
    static std::string Find(const std::string& explicitDir = {});
    static std::string ExecutableDir();
};

} // namespace engine
