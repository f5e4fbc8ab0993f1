// The error that stops start-up when a data file is damaged: which file, and what is wrong.
#pragma once

#include <stdexcept>
#include <string>

namespace hm {

class DataError : public std::runtime_error {
public:
    // `path` is the file on disk when it exists, else the resource path that was looked for.
    DataError(std::string path, std::string reason);

    const std::string& Path() const { return _path; }
    const std::string& Reason() const { return _reason; }

private:
    std::string _path;
    std::string _reason;
};

} // namespace hm
