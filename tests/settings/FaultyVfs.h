#pragma once

#include <sqlite3.h>

#include <atomic>
#include <string>

namespace brenko::settings_test {

struct FaultyIo;

// The disk at its worst, for the store's tests: a VFS over the default one
// that can make every write to the files under a path fail with an error
// (SQLITE_FULL for a full disk, SQLITE_IOERR_WRITE for a failing one), and
// open the databases there as the system opens a file it may only read. It
// is the default VFS while it lives, so it must be made before the stores it
// is to reach are opened and outlive them. Its switches may be flipped while
// the store's checkpoint thread writes.
class FaultyVfs {
public:
    explicit FaultyVfs(std::string pathPrefix);
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // SQLITE_OK lets writes through again.
    void FailWrites(int code) { writeError_ = code; }
    void OpenReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // SQLITE_OK lets the shared-memory index (the -shm file) be made again;
    // an error is what a full disk (SQLITE_IOERR_SHMSIZE) or a read-only
    // file system (SQLITE_CANTOPEN) gives when it cannot be.
    void FailSharedMemory(int code) { shmError_ = code; }
    // Writes refused so far.
    int RefusedWrites() const { return refused_; }
    // How often SQLite has slept on the calling thread, through this VFS,
    // while it waited for a lock.
    static int SleepsOnThisThread();

    // An open file of ours (FaultyVfs.cpp).
    struct File;

private:
    friend struct FaultyIo;

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);
    static int Sleep(sqlite3_vfs* vfs, int microseconds);
    bool Watches(const char* name) const;

    std::string prefix_;
    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
    std::atomic<int> writeError_{SQLITE_OK};
    std::atomic<bool> readOnly_{false};
    std::atomic<int> shmError_{SQLITE_OK};
    std::atomic<int> refused_{0};
};

}  // namespace brenko::settings_test
