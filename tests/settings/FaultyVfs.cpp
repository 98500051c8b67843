/*
 * Puts a SQLite VFS in front of the default one, so that chosen operations on files under a path
 * prefix can fail while the rest reach the real VFS. Opening fills our record at the front of the
 * block SQLite allocates, opens the real file behind it and installs our method table. SQLite then
 * calls that table, whose functions either return an error set in the owner's switches or forward
 * to the real file. Each record keeps a plain pointer to its owner, so the owner must outlive its
 * open files.
 */
#include "settings/FaultyVfs.h"

#include <cstring>
#include <stdexcept>

namespace brenko::settings_test {

// Our file, with the real VFS's file right behind it.
struct FaultyVfs::File {
    // Must stay the first member: SQLite only knows the sqlite3_file at the front, and Of() casts
    // that pointer back to the whole record.
    sqlite3_file base;
    FaultyVfs* owner;
    bool watched;
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

namespace {

using File = FaultyVfs::File;

File* Of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
sqlite3_file* Real(sqlite3_file* file) { return Of(file)->Real(); }
const sqlite3_io_methods& Methods(sqlite3_file* file) { return *Real(file)->pMethods; }

}  // namespace

// Every method but the writing ones passes straight to the real file.
struct FaultyIo {
    static int Refusal(sqlite3_file* file);

    static int Close(sqlite3_file* f) { return Methods(f).xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return Methods(f).xRead(Real(f), p, n, o); }
    static int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
        if (int rc = Refusal(f)) return rc;
        return Methods(f).xWrite(Real(f), p, n, o);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        if (int rc = Refusal(f)) return rc;
        return Methods(f).xTruncate(Real(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) { return Methods(f).xSync(Real(f), flags); }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Methods(f).xFileSize(Real(f), size); }
    static int Lock(sqlite3_file* f, int level) { return Methods(f).xLock(Real(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return Methods(f).xUnlock(Real(f), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) { return Methods(f).xCheckReservedLock(Real(f), out); }
    static int FileControl(sqlite3_file* f, int op, void* arg) { return Methods(f).xFileControl(Real(f), op, arg); }
    static int SectorSize(sqlite3_file* f) { return Methods(f).xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) { return Methods(f).xDeviceCharacteristics(Real(f)); }
    static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        // Only mapping the index can fail here; locks, barriers and unmapping still reach the real
        // file.
        if (Of(f)->watched && Of(f)->owner->shmError_ != SQLITE_OK) return Of(f)->owner->shmError_;
        return Methods(f).xShmMap(Real(f), region, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Methods(f).xShmLock(Real(f), offset, n, flags); }
    static void ShmBarrier(sqlite3_file* f) { Methods(f).xShmBarrier(Real(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Methods(f).xShmUnmap(Real(f), deleteFlag); }
    static int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** out) { return Methods(f).xFetch(Real(f), o, n, out); }
    static int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return Methods(f).xUnfetch(Real(f), o, p); }

    static constexpr sqlite3_io_methods kMethods = {
        3, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl, SectorSize,
        DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch};
};

namespace {
thread_local int sleepsOnThisThread = 0;
}  // namespace

int FaultyVfs::SleepsOnThisThread() { return sleepsOnThisThread; }

int FaultyVfs::Sleep(sqlite3_vfs* vfs, int microseconds) {
    ++sleepsOnThisThread;
    auto* real = static_cast<FaultyVfs*>(vfs->pAppData)->real_;
    return real->xSleep(real, microseconds);
}

// The default is looked up before ours is registered; afterwards the same lookup would find this
// object and calls would forward to themselves.
FaultyVfs::FaultyVfs(std::string pathPrefix) : prefix_(std::move(pathPrefix)), real_(sqlite3_vfs_find(nullptr)) {
    if (real_ == nullptr) throw std::runtime_error("no default VFS");
    vfs_ = *real_;
    vfs_.zName = "brenko-faulty";
    // SQLite allocates this many bytes per file, room for our record and the real file that Real()
    // finds at this + 1.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &FaultyVfs::Open;
    vfs_.xSleep = &FaultyVfs::Sleep;
    vfs_.pNext = nullptr;
    if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) throw std::runtime_error("cannot register the faulty VFS");
}

FaultyVfs::~FaultyVfs() {
    // Ours leaves the list before the real VFS is made the default again, as vfs_ is about to be
    // destroyed.
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
}

bool FaultyVfs::Watches(const char* name) const {
    // A plain prefix test with no regard for separators: "/tmp/a" also matches "/tmp/ab/x". SQLite
    // passes a null name for temporary files, which are never watched.
    return name != nullptr && std::strncmp(name, prefix_.c_str(), prefix_.size()) == 0;
}

int FaultyIo::Refusal(sqlite3_file* file) {
    File* ours = Of(file);
    if (!ours->watched) return SQLITE_OK;
    // Read once, so that the count and the returned code agree even if another thread flips the
    // switch in between.
    const int rc = ours->owner->writeError_;
    if (rc != SQLITE_OK) ++ours->owner->refused_;
    return rc;
}

int FaultyVfs::Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* self = static_cast<FaultyVfs*>(vfs->pAppData);
    File* ours = Of(file);
    ours->owner = self;
    ours->watched = self->Watches(name);
    // Applies only to main databases and only at open: a file already open keeps its access when
    // the switch changes. CREATE goes too, since SQLite does not combine it with READONLY.
    if (ours->watched && self->readOnly_ && (flags & SQLITE_OPEN_MAIN_DB) != 0) {
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = self->real_->xOpen(self->real_, name, ours->Real(), flags, outFlags);
    // Without methods SQLite never calls ours, close included.
    ours->base.pMethods = ours->Real()->pMethods != nullptr ? &FaultyIo::kMethods : nullptr;
    return rc;
}

}  // namespace brenko::settings_test
