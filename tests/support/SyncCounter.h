/*
 * Puts a changed copy of SQLite's default file system in front of the real one. Its open has the
 * real file system open the file in the memory behind a wrapper, then gives SQLite a method table
 * that forwards each call to that real file. The sync entry raises syncs_ on the way, reaching the
 * counter through instance(), since these callbacks get no pointer to it. That makes one counter
 * at a time the rule. Databases opened meanwhile must be closed before it is destroyed, because
 * their connections still point at vfs_.
 */
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstddef>
#include <cstring>

// While one lives, every SQLite file opened through the default file system counts its disk syncs here:
// how many times a piece of code made the disk write through, which is what a player waits for.
class SyncCounter {
  public:
    SyncCounter() {
        real_ = sqlite3_vfs_find(nullptr);
        // The copy keeps the real file system's other functions, such as deleting files and making
        // paths absolute; just opening is replaced.
        std::memcpy(&vfs_, real_, sizeof vfs_);
        vfs_.zName = "pawnloom-sync-counter";
        // SQLite allocates this many bytes per file, so it must cover our header and the real
        // object behind it: a header of 170 and a real size of 120 would ask for 290.
        vfs_.szOsFile = static_cast<int>(sizeof(File) + static_cast<size_t>(real_->szOsFile));
        vfs_.pAppData = this;
        vfs_.xOpen = &SyncCounter::open;
        instance() = this;
        // The 1 makes this the default, so code that names no file system comes through here
        // unchanged.
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~SyncCounter() {
        // The real one becomes the default again first; unregistering the current default would
        // leave the choice of the next to SQLite.
        sqlite3_vfs_register(real_, 1);
        sqlite3_vfs_unregister(&vfs_);
        instance() = nullptr;
    }
    SyncCounter(const SyncCounter&) = delete;
    SyncCounter& operator=(const SyncCounter&) = delete;

    long syncs() const { return syncs_; }
    void reset() { syncs_ = 0; }

  private:
    // Our header, followed by the real file system's own file object.
    struct File {
        // Must stay the first member, because SQLite's file pointer is cast to File and back.
        sqlite3_file base;
        // Each file has its own table, as the real file system may choose different methods for
        // different files.
        sqlite3_io_methods methods;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    // Returned by reference, so the constructor and destructor can assign the one shared pointer.
    static SyncCounter*& instance() {
        static SyncCounter* current = nullptr;
        return current;
    }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<SyncCounter*>(vfs->pAppData);
        auto* wrapped = reinterpret_cast<File*>(file);
        // The real function gets real_, not vfs, whose pAppData has been replaced by ours.
        const int code = self->real_->xOpen(self->real_, name, wrapped->real(), flags, outFlags);
        if (code != SQLITE_OK || !wrapped->real()->pMethods) {
            // Null methods tell SQLite that there is nothing to close.
            file->pMethods = nullptr;
            return code;
        }
        // The wrapper's methods pass every call to the real file; only sync is counted on its way.
        wrapped->methods = *wrapped->real()->pMethods;
        // These lambdas capture nothing, which lets them convert to the plain function pointers of
        // the table.
        wrapped->methods.xClose = [](sqlite3_file* f) { return forward(f)->pMethods->xClose(forward(f)); };
        wrapped->methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return forward(f)->pMethods->xRead(forward(f), b, n, o);
        };
        wrapped->methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            return forward(f)->pMethods->xWrite(forward(f), b, n, o);
        };
        wrapped->methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) {
            return forward(f)->pMethods->xTruncate(forward(f), s);
        };
        wrapped->methods.xSync = [](sqlite3_file* f, int how) {
            // Counted before the real sync runs, so one that fails counts too.
            if (instance()) ++instance()->syncs_;
            return forward(f)->pMethods->xSync(forward(f), how);
        };
        wrapped->methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) {
            return forward(f)->pMethods->xFileSize(forward(f), s);
        };
        wrapped->methods.xLock = [](sqlite3_file* f, int l) {
            return forward(f)->pMethods->xLock(forward(f), l);
        };
        wrapped->methods.xUnlock = [](sqlite3_file* f, int l) {
            return forward(f)->pMethods->xUnlock(forward(f), l);
        };
        wrapped->methods.xCheckReservedLock = [](sqlite3_file* f, int* r) {
            return forward(f)->pMethods->xCheckReservedLock(forward(f), r);
        };
        wrapped->methods.xFileControl = [](sqlite3_file* f, int op, void* a) {
            return forward(f)->pMethods->xFileControl(forward(f), op, a);
        };
        wrapped->methods.xSectorSize = [](sqlite3_file* f) {
            return forward(f)->pMethods->xSectorSize(forward(f));
        };
        wrapped->methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return forward(f)->pMethods->xDeviceCharacteristics(forward(f));
        };
        // The iVersion copied from the real table still decides what SQLite uses: shared memory
        // from 2, fetching from 3.
        wrapped->methods.xShmMap = [](sqlite3_file* f, int p, int s, int e, void volatile** m) {
            return forward(f)->pMethods->xShmMap(forward(f), p, s, e, m);
        };
        wrapped->methods.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
            return forward(f)->pMethods->xShmLock(forward(f), o, n, fl);
        };
        wrapped->methods.xShmBarrier = [](sqlite3_file* f) { forward(f)->pMethods->xShmBarrier(forward(f)); };
        wrapped->methods.xShmUnmap = [](sqlite3_file* f, int d) {
            return forward(f)->pMethods->xShmUnmap(forward(f), d);
        };
        wrapped->methods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
            return forward(f)->pMethods->xFetch(forward(f), o, n, p);
        };
        wrapped->methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return forward(f)->pMethods->xUnfetch(forward(f), o, p);
        };
        file->pMethods = &wrapped->methods;
        return SQLITE_OK;
    }

    static sqlite3_file* forward(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real(); }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    // Atomic, since connections on several threads may sync at once.
    std::atomic<long> syncs_{0};
};
