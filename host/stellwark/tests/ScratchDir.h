// A folder of a test's own under /tmp, removed with all it holds when the test ends.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace stwtest {

class ScratchDir {
public:
    // The folder is /tmp/stw-NAME-XXXXXX.
    explicit ScratchDir(const std::string& name) {
        std::string tmpl = "/tmp/stw-" + name + "-XXXXXX";
        path_ = mkdtemp(tmpl.data());
    }
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes `text` to the file `name` in the folder and answers its path.
    std::string write(const std::string& name, const std::string& text) const {
        std::string file = (path_ / name).string();
        std::ofstream(file) << text;
        return file;
    }

private:
    std::filesystem::path path_;
};

} // namespace stwtest
