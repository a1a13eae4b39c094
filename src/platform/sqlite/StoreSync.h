#pragma once
// Where the database's folder is kept when the file system the store writes
// is only a copy in memory (the browser's): load brings the kept files into
// the copy before the database is opened, flush writes the copy back after a
// change. A change counts as stored only once its flush reported success.

#include <functional>
#include <string>

namespace vs {

class StoreSync {
public:
    virtual ~StoreSync() = default;
    // error: empty when the files are loaded or kept; else why not.
    using Done = std::function<void(const std::string& error)>;
    virtual void load(Done done) = 0;
    virtual void flush(Done done) = 0;
};

}  // namespace vs
