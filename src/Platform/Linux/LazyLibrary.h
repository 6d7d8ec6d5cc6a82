#pragma once

#include <dlfcn.h>

// A library opened at its first use rather than with the program, so that the
// start loads and binds only what it needs before the tray icon. Given a list
// macro X(name) of the functions wanted, LARKSPIRE_LAZY_LIBRARY declares a
// struct `Type` holding one pointer per function and `loaded`, and a function
// `accessor()` that opens `soname` once, keeps it open for the process's life
// (GLib's types, for one, cannot be unloaded) and resolves every function;
// `loaded` is false when the library or one of the functions is missing.

#define LARKSPIRE_LAZY_DECLARE(name) decltype(&::name) name = nullptr;
#define LARKSPIRE_LAZY_RESOLVE(name)                                                                           \
    found.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                                   \
    all = all && found.name;

#define LARKSPIRE_LAZY_LIBRARY(Type, accessor, soname, FUNCTIONS)                                              \
    struct Type {                                                                                              \
        FUNCTIONS(LARKSPIRE_LAZY_DECLARE)                                                                      \
        bool loaded = false;                                                                                   \
    };                                                                                                         \
    const Type &accessor()                                                                                     \
    {                                                                                                          \
        static const Type symbols = [] {                                                                       \
            Type found;                                                                                        \
            void *handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);                                              \
            if (!handle)                                                                                       \
                return found;                                                                                  \
            bool all = true;                                                                                   \
            FUNCTIONS(LARKSPIRE_LAZY_RESOLVE)                                                                  \
            found.loaded = all;                                                                                \
            return found;                                                                                      \
        }();                                                                                                   \
        return symbols;                                                                                        \
    }
