#pragma once

#include <sqlite3.h>

// What the program's file accesses over the engine's own share: each is the engine's default
// access with a few calls of its own. Its file is a `File` followed by the default access's
// file; every call it does not make its own goes to the default access as it is.
class VfsShim final
{
public:
    VfsShim() = delete;

    struct alignas(8) File {
        sqlite3_file base;
        void *state; // the shim's own, per file (nullptr where it has none)
    };

    static sqlite3_file *real(sqlite3_file *file)
    {
        return reinterpret_cast<sqlite3_file *>(reinterpret_cast<File *>(file) + 1);
    }
    static const sqlite3_io_methods *realMethods(sqlite3_file *file)
    {
        return real(file)->pMethods;
    }
    template <typename State> static State *state(sqlite3_file *file)
    {
        return static_cast<State *>(reinterpret_cast<File *>(file)->state);
    }
    // The default access under `vfs`.
    static sqlite3_vfs *base(sqlite3_vfs *vfs) { return static_cast<sqlite3_vfs *>(vfs->pAppData); }

    // A file access named `name` over the present default, every call passed on but `open`.
    static void makeVfs(sqlite3_vfs *vfs, const char *name,
                        int (*open)(sqlite3_vfs *, sqlite3_filename, sqlite3_file *, int, int *));
    // Methods that pass every call on; a shim replaces those it makes its own.
    static sqlite3_io_methods passingMethods();
    // Opens the default access's file under `file`; false where it gave no file (its methods
    // are then none, so the engine does not close it).
    static bool openReal(sqlite3_vfs *vfs, sqlite3_filename name, sqlite3_file *file, int flags,
                         int *outFlags, int *rc);
};
