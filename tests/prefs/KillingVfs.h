#pragma once
// A SQLite file layer for child processes of the tests: it forwards everything to the real one
// and kills the process (SIGKILL, no clean-up) right before the Nth change it would make to a
// file (a write, truncate, sync or delete), so a test can stop a save at every point of its
// work. Install() makes it the default layer; it stays for the rest of the (child) process.
#include <signal.h>
#include <sqlite3.h>

namespace killing_vfs {

inline sqlite3_vfs* g_real = nullptr;
inline long g_changes = 0;   // changes seen so far
inline long g_kill_at = -1;  // the change that is not made: the process dies first; -1 never
inline bool g_kill_on_delete = false;  // die instead of deleting a file (a journal's commit)

inline void Change() {
  if (g_kill_at >= 0 && g_changes == g_kill_at) raise(SIGKILL);
  ++g_changes;
}

struct File {
  sqlite3_file base;
  sqlite3_file* real;
};
inline sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

inline int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
inline int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
  return Real(f)->pMethods->xRead(Real(f), b, n, o);
}
inline int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  Change();
  return Real(f)->pMethods->xWrite(Real(f), b, n, o);
}
inline int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  Change();
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
inline int Sync(sqlite3_file* f, int flags) {
  Change();
  return Real(f)->pMethods->xSync(Real(f), flags);
}
inline int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return Real(f)->pMethods->xFileSize(Real(f), size);
}
inline int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
inline int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
inline int CheckReserved(sqlite3_file* f, int* out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
inline int FileControl(sqlite3_file* f, int op, void* arg) {
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
inline int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
inline int Characteristics(sqlite3_file* f) {
  return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
inline int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
inline int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
inline void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
inline int ShmUnmap(sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); }

// Version 2 of the methods: no memory-mapped reads, so every change goes through Write.
inline const sqlite3_io_methods kMethods = {
    2,        Close,         Read,        Write,      Truncate,        Sync,   FileSize, Lock,
    Unlock,   CheckReserved, FileControl, SectorSize, Characteristics, ShmMap, ShmLock,  ShmBarrier,
    ShmUnmap, nullptr,       nullptr};

inline int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = reinterpret_cast<File*>(f);
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  file->base.pMethods = nullptr;
  int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
  if (file->real->pMethods) file->base.pMethods = &kMethods;
  return rc;
}
inline int Delete(sqlite3_vfs*, const char* name, int sync) {
  if (g_kill_on_delete) raise(SIGKILL);
  Change();
  return g_real->xDelete(g_real, name, sync);
}
inline int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return g_real->xAccess(g_real, name, flags, out);
}
inline int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return g_real->xFullPathname(g_real, name, n, out);
}
inline void* DlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
inline void DlError(sqlite3_vfs*, int n, char* out) { g_real->xDlError(g_real, n, out); }
inline void (*DlSym(sqlite3_vfs*, void* h, const char* sym))(void) {
  return g_real->xDlSym(g_real, h, sym);
}
inline void DlClose(sqlite3_vfs*, void* h) { g_real->xDlClose(g_real, h); }
inline int Randomness(sqlite3_vfs*, int n, char* out) {
  return g_real->xRandomness(g_real, n, out);
}
inline int Sleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
inline int CurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
inline int LastError(sqlite3_vfs*, int n, char* out) {
  return g_real->xGetLastError(g_real, n, out);
}
inline int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
  return g_real->xCurrentTimeInt64(g_real, out);
}

// Kills the process before change number killAt (0 is the first); -1 only counts.
inline void Install(long killAt) {
  static sqlite3_vfs vfs;
  g_real = sqlite3_vfs_find("unix");
  vfs = sqlite3_vfs{2,
                    static_cast<int>(sizeof(File)) + g_real->szOsFile,
                    g_real->mxPathname,
                    nullptr,
                    "killing",
                    nullptr,
                    Open,
                    Delete,
                    Access,
                    FullPathname,
                    DlOpen,
                    DlError,
                    DlSym,
                    DlClose,
                    Randomness,
                    Sleep,
                    CurrentTime,
                    LastError,
                    CurrentTimeInt64,
                    nullptr,
                    nullptr,
                    nullptr};
  g_kill_at = killAt;
  g_changes = 0;
  sqlite3_vfs_register(&vfs, 1);
}

}  // namespace killing_vfs
